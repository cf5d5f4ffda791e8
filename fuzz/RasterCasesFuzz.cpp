// Fuzz target for raster-cases' case-file parser: any bytes as a cases file. For every input:
//  - every message reads "FILE:LINE: reason", names a line of the file and holds no raw control
//    bytes; only the first errors are kept, and no line gives more than one case or message;
//  - every case has a plain file name, unique in the file, a picture size within the limit and
//    only known operations.
// Cases with small pictures are then drawn, as the tool does.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "FuzzMessages.h"
#include "platform/ErrorReport.h"
#include "rastercases/RasterCase.h"

namespace {
const std::string FileName = "fuzz.cases";
constexpr std::int64_t MaxDrawnPixels = 4096;

void CheckCase(const TRasterCase& c, std::set<std::string>& names) {
  const std::string& name = c.Name;
  Expect(!name.empty() && name != "." && name != ".." && name.size() <= MaxCaseName &&
             name.find_first_of("/\\") == std::string::npos && IsPrintable(name),
         "a case's name is no plain file name", name);
  Expect(names.insert(name).second, "a name is given twice", name);
  Expect(c.Width >= 1 && c.Height >= 1 &&
             static_cast<std::int64_t>(c.Width) * c.Height <= MaxCasePixels,
         "a picture size is out of range", name);
  for (const TRasterOp& op : c.Ops)
    Expect(std::string_view("MLPRE").find(op.Kind) != std::string_view::npos,
           "an unknown operation", name);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t lines = LineCount(text);
  const TRasterCases read = ParseRasterCases(text, FileName);
  Expect(read.Errors.size() <= MaxKeptErrors, "too many messages kept", text);
  Expect(read.Cases.size() + read.Errors.size() + read.MoreErrors <= lines,
         "more cases and messages than lines", text);
  for (const std::string& error : read.Errors) CheckLineMessage(error, FileName, lines);
  std::set<std::string> names;
  for (const TRasterCase& c : read.Cases) {
    CheckCase(c, names);
    if (static_cast<std::int64_t>(c.Width) * c.Height <= MaxDrawnPixels) DrawRasterCase(c);
  }
  return 0;
}
