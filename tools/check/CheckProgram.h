// One program checked: run bounded in its own folder, then each picture it left compared with
// its reference, and all of it summed up in one verdict.
#pragma once

#include <string>
#include <vector>

#include "tools/check/BoundedRun.h"
#include "tools/check/CheckedScript.h"
#include "tools/check/Compare.h"

enum TVerdictKind { vkSame, vkDiffers, vkFailed };

struct TPictureResult {
  // Empty when the program wrote no such picture.
  std::string Missing;
  TPicture Picture;
  TComparison Comparison;
};

struct TProgramResult {
  // The program as given on the command line.
  std::string Name;
  TRunOutcome Run;
  TVerdictKind Kind = vkFailed;
  std::string Verdict;
  // One per expected picture, in their order; empty when the run failed.
  std::vector<TPictureResult> Pictures;
  // The beginnings of its stdout and stderr.
  std::string Out;
  std::string Err;
  // The recording's path in the program's folder, when it made one.
  std::string Recording;
};

struct TCheckSettings {
  TRunLimits Limits;
  std::int32_t Tolerance = 0;
  // The checked script as written for the programs, with the checker's own line.
  std::string ScriptPath;
};

// Runs the program in folder/run (made and empty), its output in folder, and judges what it
// left.
TProgramResult CheckProgram(const std::string& program, const std::string& folder,
                            const TCheckedScript& script, const TCheckSettings& settings);
