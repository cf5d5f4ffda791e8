// raster-cases CASES OUTDIR: draws each case of a cases file with our canvas and writes
// OUTDIR/NAME.ppm. Bad lines are reported with their line number and skipped; the exit code is 1
// when any line failed or any picture could not be written.
#include <cstdio>
#include <filesystem>

#include "RasterCase.h"
#include "platform/ErrorReport.h"
#include "platform/EscapedText.h"
#include "platform/OutOfMemory.h"

namespace {

void PrintUsage(const char* program) {
  std::fprintf(stderr,
               "usage: %s CASES OUTDIR\n"
               "Draws each case of the cases file CASES and writes it to OUTDIR/NAME.ppm.\n"
               "A case is one line: NAME WxH ROP PENWIDTH PENCOLOUR BRUSH OP...\n"
               "Limits: a NAME is a plain file name of at most %zu bytes, unique in its file;\n"
               "a picture has at most %lld pixels. Lines may end in LF, CR LF or CR. Only the\n"
               "first %zu errors are shown, the rest counted.\n"
               "Exit code 0 when every case was written, 1 otherwise, 2 for wrong usage.\n",
               program, MaxCaseName, static_cast<long long>(MaxCasePixels), MaxKeptErrors);
}

int RasterCases(int argc, char** argv) {
  if (argc != 3) {
    PrintUsage(Escaped(argc > 0 && argv[0] ? argv[0] : "raster-cases").c_str());
    return 2;
  }
  const std::string folder = argv[2];
  TRasterCases read = ReadRasterCases(argv[1]);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    AddError(read.Errors, read.MoreErrors,
             Escaped(folder) + ": cannot be created: " + ec.message());
    read.Cases.clear();
  }
  for (const TRasterCase& c : read.Cases) {
    const std::string path = folder + "/" + c.Name + ".ppm";
    const std::string error = WritePpm(path, DrawRasterCase(c));
    if (!error.empty())
      AddError(read.Errors, read.MoreErrors, Escaped(path) + ": cannot be written: " + error);
  }
  PrintErrors(read.Errors, read.MoreErrors);
  return read.Errors.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  return RunOutOfMemoryGuarded([&] { return RasterCases(argc, argv); });
}
