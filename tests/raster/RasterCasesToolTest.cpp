// raster-cases as a process, on cases files of bad lines, a folder, garbage and a hostile
// system: each gives its message and exit code, and writes exactly the pictures it should,
// whole, and only inside OUTDIR.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "tests/support/ScriptedProcess.h"

namespace {

namespace fs = std::filesystem;

// One run of the tool: the bytes of cases.txt, the limits it runs under, and what must come out.
// Err is compared whole, so one extra message fails the run.
struct TToolRun {
  const char* What;
  std::string Cases;
  TProcessSetup Setup;
  std::string Err;
  int ExitCode;
  std::vector<std::string> Pictures;  // in out/, sorted
};

class RasterCasesToolTest : public ScriptedProcess {
 protected:
  RasterCasesToolTest() : ScriptedProcess("raster_cases_tool") {}

  TProcessRun Run(const std::string& cases, const TProcessSetup& setup = {}) {
    // Binary mode keeps CR, NUL and other bytes as given. The temporary stream closes at the end
    // of this statement, so the file is complete before the tool starts.
    std::ofstream(Folder() + "cases.txt", std::ios::binary) << cases;
    return Execute(RASTER_CASES, {"raster-cases", "cases.txt", "out"}, setup);
  }
};

TEST_F(RasterCasesToolTest, BadCasesAreNamedAndNothingIsLeftHalfWritten) {
  const std::string plain = " 4x4 copy 1 000000 null L 3 3\n";
  const std::string nameRule =
      ": a case's name is a plain file name: no '/', '\\' or control characters, not '.' or "
      "'..', at most 251 bytes\n";
  const TToolRun runs[] = {
      {"good cases, lines ending in CR alone",
       "a" + plain + "b 2x2 notxor 1 FF0000 null\r" +
           "c 2x2 copy 1 000000 solid:00FF00 R 0 0 2 2\r",
       {},
       "",
       0,
       {"a.ppm", "b.ppm", "c.ppm"}},
      {"a name given twice",
       "a" + plain + "# comment\na" + plain,
       {},
       "cases.txt:3: 'a': the name is taken by line 1\n",
       1,
       {"a.ppm"}},
      {"names that leave OUTDIR or are no file name",
       "../escaped" + plain + "sub/x" + plain + ".." + plain + std::string(252, 'n') + plain,
       {},
       "cases.txt:1: '../escaped'" + nameRule + "cases.txt:2: 'sub/x'" + nameRule +
           "cases.txt:3: '..'" + nameRule + "cases.txt:4: '" + std::string(40, 'n') + "...'" +
           nameRule,
       1,
       {}},
      {"NUL and terminal commands in a name",
       std::string("nul\0name", 8) + plain + "\x1B[2J" + plain,
       {},
       "cases.txt:1: 'nul\\x00name'" + nameRule + "cases.txt:2: '\\x1B[2J'" + nameRule,
       1,
       {}},
      {"limits named",
       "big 8193x8193 copy 1 000000 null\npen 2x2 copy 1 0000 null\n",
       {},
       "cases.txt:1: 'big': bad picture size '8193x8193' (WIDTHxHEIGHT, at most 67108864 "
       "pixels)\ncases.txt:2: 'pen': bad pen colour '0000' (RRGGBB)\n",
       1,
       {}},
      {"a full disk",
       "small" + plain + "large 100x100 copy 1 000000 null\n",
       TProcessSetup{TProcessSetup::TStdout::File, 1000, 0},
       "out/large.ppm: cannot be written: File too large\n",
       1,
       {"small.ppm"}},
      {"out of memory",
       "small" + plain + "huge 8192x8192 copy 1 000000 null\n",
       TProcessSetup{TProcessSetup::TStdout::File, 0, 100 << 20},
       "out of memory\n",
       1,
       {"small.ppm"}},
  };
  for (const TToolRun& run : runs) {
    SCOPED_TRACE(run.What);
#ifdef __SANITIZE_ADDRESS__
    // The sanitizer needs far more address space than any limit here allows.
    if (run.Setup.AddressSpaceLimit > 0) continue;
#endif
    // The runs share one folder, so an earlier run's pictures would be counted as this one's.
    fs::remove_all(Folder() + "out");
    const TProcessRun result = Run(run.Cases, run.Setup);
    EXPECT_EQ(result.Out, "");
    EXPECT_EQ(result.Err, run.Err);
    EXPECT_EQ(result.ExitCode, run.ExitCode);
    EXPECT_EQ(FileNames("out"), run.Pictures);
    // A picture written through '../escaped' would land here, beside cases.txt. The list also
    // requires out to exist when no picture was written.
    EXPECT_EQ(FileNames(""), (std::vector<std::string>{"cases.txt", "err.txt", "out", "out.txt"}));
  }
}

TEST_F(RasterCasesToolTest, AFolderOrAFileInOutdirsPlaceIsAnError) {
  fs::create_directory(Folder() + "folder");
  const TProcessRun folder = Execute(RASTER_CASES, {"raster-cases", "folder", "out"});
  EXPECT_EQ(folder.Err, "folder: cannot be read: Is a directory\n");
  EXPECT_EQ(folder.ExitCode, 1);
  std::ofstream(Folder() + "file") << "in the way";
  std::ofstream(Folder() + "cases.txt") << "a 2x2 copy 1 000000 null\n";
  const TProcessRun file = Execute(RASTER_CASES, {"raster-cases", "cases.txt", "file"});
  // rfind from position 0 matches only at the start, so the message must begin this way while the
  // system's reason after it is left open.
  EXPECT_EQ(file.Err.rfind("file: cannot be created: ", 0), 0u) << file.Err;
  EXPECT_EQ(file.ExitCode, 1);
}

// The names of the cases file, of the output folder and of the program itself are printed with
// what a terminal would obey escaped.
TEST_F(RasterCasesToolTest, NamesFromTheCommandLineArePrintedEscaped) {
  const TProcessRun cases = Execute(RASTER_CASES, {"raster-cases", "\x1B]0;x\x07.txt", "out"});
  EXPECT_EQ(cases.Err, "\\x1B]0;x\\x07.txt: cannot be read: No such file or directory\n");
  std::ofstream(Folder() + "cases.txt") << "a 2x2 copy 1 000000 null\n";
  // The file in the way makes the tool print this name; its bytes above 0x7F must come out escaped
  // one by one.
  std::ofstream(Folder() + "\xE2\x80\xAE") << "in the way";
  const TProcessRun folder = Execute(RASTER_CASES, {"raster-cases", "cases.txt", "\xE2\x80\xAE"});
  EXPECT_EQ(folder.Err.rfind("\\xE2\\x80\\xAE: cannot be created: ", 0), 0u) << folder.Err;
  // The first argument is the name the program is given for itself. With no others it prints its
  // usage, which must escape that name too.
  const TProcessRun usage = Execute(RASTER_CASES, {"\x1B[2Jcases"});
  EXPECT_EQ(usage.Err.rfind("usage: \\x1B[2Jcases CASES OUTDIR\n", 0), 0u) << usage.Err;
}

// Random bytes: a screenful of messages, each printable, then how many more there were.
TEST_F(RasterCasesToolTest, GarbageGivesAScreenfulOfPrintableMessages) {
  std::mt19937 random(17);
  std::string garbage;
  // The cast keeps the low eight bits, and the fixed seed gives the same bytes on every run.
  for (int i = 0; i < 20000; ++i) garbage += static_cast<char>(random());
  const TProcessRun run = Run(garbage);
  EXPECT_EQ(run.ExitCode, 1);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < run.Err.size();) {
    const std::size_t end = run.Err.find('\n', at);
    lines.push_back(run.Err.substr(at, end - at));
    at = end + 1;
  }
  // Thirty messages and the closing count of the rest.
  ASSERT_EQ(lines.size(), 31u);
  EXPECT_EQ(lines.back().rfind("... and ", 0), 0u) << lines.back();
  for (const std::string& line : lines) {
    // Comparing addresses singles out the last line: each earlier one must begin with the cases
    // file's name, and the last must not.
    EXPECT_EQ(line.rfind("cases.txt:", 0) == 0, &line != &lines.back()) << line;
    for (const char c : line)
      ASSERT_TRUE(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) << line;
  }
}

}  // namespace
