// raster-cases CASES OUTDIR: draws each case of a cases file with our canvas and writes
// OUTDIR/NAME.ppm. Bad lines are reported with their line number and skipped; the exit code is 1
// when any line failed.
#include <cstdio>
#include <filesystem>

#include "RasterCase.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s CASES OUTDIR\n", argv[0]);
    return 2;
  }
  std::vector<std::string> errors;
  const auto cases = ReadRasterCases(argv[1], errors);
  std::error_code ec;
  std::filesystem::create_directories(argv[2], ec);
  for (const TRasterCase& c : cases) {
    const std::string path = std::string(argv[2]) + "/" + c.Name + ".ppm";
    const std::string error = WritePpm(path, DrawRasterCase(c));
    if (!error.empty()) errors.push_back(path + ": cannot be written: " + error);
  }
  for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
  return errors.empty() ? 0 : 1;
}
