// The report of a check: one static HTML page with a row per program (the reference, its
// picture, the difference, the verdict, exit status, time, the beginning of its output, its
// recording) and the pictures as PNG files beside it. Every file is written atomically.
#pragma once

#include <string>
#include <vector>

#include "tools/check/CheckProgram.h"

// The pictures of the references, written once. Empty, or the reason.
std::string WriteReferences(const std::string& folder, const TCheckedScript& script);
// The pictures of one program (the index-th, from 0) and its recording. Empty, or the reason.
std::string WriteProgramFiles(const std::string& folder, std::size_t index, std::size_t count,
                              const TProgramResult& result);
// The page. Empty, or the reason.
std::string WriteReportPage(const std::string& folder, const TCheckedScript& script,
                            const std::vector<TProgramResult>& results, const std::string& summary);
