// Drawing cases: parsing, drawing with the canvas, PPM files.
#include "RasterCase.h"

#include <charconv>
#include <fstream>
#include <limits>
#include <unordered_map>

#include "platform/AtomicFile.h"
#include "platform/Canvas.h"
#include "platform/ErrorReport.h"
#include "platform/EscapedText.h"
#include "platform/TextFile.h"

namespace {

// The whole text has to be one decimal number: from_chars takes no leading blank or '+', and the
// test on ptr rejects a tail as in "12a". Empty and out-of-range text fail through ec. After a
// failure value may already have been overwritten.
bool ParseInt(const std::string& text, std::int32_t& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

// "RRGGBB", red first, to a TColor (0x00BBGGRR).
bool ParseHexColor(const std::string& text, TColor& color) {
  // from_chars stops quietly at the first character that is no hex digit, so both the length and
  // the end pointer are checked; "0x12AB" ends at the 'x' and fails.
  if (text.size() != 6) return false;
  std::uint32_t rgb = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + 6, rgb, 16);
  if (ec != std::errc() || ptr != text.data() + 6) return false;
  // Swaps the outer bytes and leaves green in place: "FF8000" is read as 0xFF8000 and becomes
  // 0x0080FF.
  color = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
  return true;
}

// Writes the style before the colour has been checked, so c can be half changed when this returns
// false; ParseRasterCase then drops the case.
bool ParseBrush(const std::string& text, TRasterCase& c) {
  static const struct {
    const char* name;
    TBrushStyle style;
  } hatches[] = {{"HORIZONTAL", bsHorizontal}, {"VERTICAL", bsVertical},
                 {"FDIAGONAL", bsFDiagonal},   {"BDIAGONAL", bsBDiagonal},
                 {"CROSS", bsCross},           {"DIAGCROSS", bsDiagCross}};
  if (text == "null") {
    c.BrushStyle = bsClear;
    return true;
  }
  if (text.rfind("solid:", 0) == 0) {
    c.BrushStyle = bsSolid;
    return ParseHexColor(text.substr(6), c.BrushColor);
  }
  if (text.rfind("hatch:", 0) == 0) {
    // In "hatch:CROSS:FF0000" the search starts at 6, behind the first colon, and finds the second
    // at 11, which leaves five characters for the name. An unknown name falls through to the final
    // return false.
    const std::size_t colon = text.find(':', 6);
    if (colon == std::string::npos) return false;
    const std::string name = text.substr(6, colon - 6);
    for (const auto& h : hatches) {
      if (name == h.name) {
        c.BrushStyle = h.style;
        return ParseHexColor(text.substr(colon + 1), c.BrushColor);
      }
    }
  }
  return false;
}

// A piece of the line as a message shows it: quoted, escaped, and cut after 40 bytes.
std::string Shown(std::string_view text) {
  std::string shown = "'";
  if (!AppendEscaped(shown, text, '\'', 40)) shown += "...";
  return shown + "'";
}

// A name that is one plain file name (with .ppm appended) in any folder.
bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.size() > MaxCaseName) return false;
  // The cast matters where char is signed: bytes from 0x80 up would be negative there, count as
  // control characters and rule out UTF-8 names.
  for (const char c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

}  // namespace

// Splits the line at blanks, then checks the tokens from left to right and stops at the first bad
// one, so a line yields at most one message.
std::optional<TRasterCase> ParseRasterCase(std::string_view line, std::string& error) {
  std::vector<std::string> tokens;
  for (std::size_t at = 0; at < line.size();) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
    while (at < line.size() && blank(line[at])) ++at;
    const std::size_t start = at;
    while (at < line.size() && !blank(line[at])) ++at;
    // Trailing blanks leave start at the end of the line, and no empty token is stored; later code
    // can therefore read tokens[i][0] freely.
    if (at > start) tokens.emplace_back(line.substr(start, at - start));
  }
  error.clear();
  if (tokens.empty() || tokens[0][0] == '#') return std::nullopt;
  TRasterCase c;
  c.Name = tokens[0];
  // A failure returns an engaged optional holding an empty case, unlike the nullopt of a blank
  // line. Callers must look at error before they use the case.
  auto fail = [&](const std::string& why) {
    error = Shown(c.Name) + ": " + why;
    return std::optional<TRasterCase>(TRasterCase{});
  };
  if (!IsPlainFileName(c.Name))
    return fail(
        "a case's name is a plain file name: no '/', '\\' or control characters, not '.' "
        "or '..', at most " +
        std::to_string(MaxCaseName) + " bytes");
  if (tokens.size() < 6) return fail("expected NAME WxH ROP PENWIDTH PENCOLOUR BRUSH OP...");
  const std::size_t x = tokens[1].find('x');
  // "640x480" splits at index 3. The product is taken in 64 bits because 65536x65536 would
  // overflow 32; 8192x8192 is exactly the limit and passes.
  if (x == std::string::npos || !ParseInt(tokens[1].substr(0, x), c.Width) ||
      !ParseInt(tokens[1].substr(x + 1), c.Height) || c.Width <= 0 || c.Height <= 0 ||
      static_cast<std::int64_t>(c.Width) * c.Height > MaxCasePixels)
    return fail("bad picture size " + Shown(tokens[1]) + " (WIDTHxHEIGHT, at most " +
                std::to_string(MaxCasePixels) + " pixels)");
  if (tokens[2] == "copy") {
    c.Mode = pmCopy;
  } else if (tokens[2] == "notxor") {
    c.Mode = pmNotXor;
  } else {
    return fail("bad raster operation " + Shown(tokens[2]) + " (copy or notxor)");
  }
  if (!ParseInt(tokens[3], c.PenWidth)) return fail("bad pen width " + Shown(tokens[3]));
  if (!ParseHexColor(tokens[4], c.PenColor))
    return fail("bad pen colour " + Shown(tokens[4]) + " (RRGGBB)");
  if (!ParseBrush(tokens[5], c))
    return fail("bad brush " + Shown(tokens[5]) + " (null, solid:RRGGBB or hatch:NAME:RRGGBB)");
  // The body advances i itself, past the letter and then each argument. With just six tokens it
  // never runs, and the case has no operations.
  for (std::size_t i = 6; i < tokens.size();) {
    TRasterOp op;
    if (tokens[i].size() != 1 || std::string("MLPRE").find(tokens[i][0]) == std::string::npos)
      return fail("bad operation " + Shown(tokens[i]) + " (M, L, P, R or E)");
    op.Kind = tokens[i++][0];
    const int count = (op.Kind == 'R' || op.Kind == 'E') ? 4 : 2;
    for (int k = 0; k < count; ++k, ++i) {
      // The bounds test comes first, so a line that ends early, such as "R 1 2 3", gives the
      // message instead of a read past the tokens.
      if (i >= tokens.size() || !ParseInt(tokens[i], op.Args[k]))
        return fail(std::string("operation ") + op.Kind + " needs " + std::to_string(count) +
                    " integers");
    }
    c.Ops.push_back(op);
  }
  return c;
}

TRasterCases ParseRasterCases(std::string_view text, const std::string& fileName) {
  TRasterCases result;
  std::unordered_map<std::string, int> lineOfName;
  std::string error;
  // NextLine has to take the line off the front of text, or the loop would not end. Blank and
  // comment lines are counted too, which keeps the numbers equal to those of the file.
  for (int number = 1; !text.empty(); ++number) {
    const std::string where = fileName + ":" + std::to_string(number) + ": ";
    // Stops before ++number could overflow.
    if (number == std::numeric_limits<int>::max()) {
      AddError(result.Errors, result.MoreErrors, where + "too many lines");
      break;
    }
    auto parsed = ParseRasterCase(NextLine(text), error);
    if (error.empty() && parsed) {
      // Only lines that parsed claim a name, and a later duplicate does not replace the entry, so
      // messages point to the first use. The key is a copy, which leaves the case intact for the
      // move below.
      const auto [known, added] = lineOfName.try_emplace(parsed->Name, number);
      if (!added)
        error =
            Shown(parsed->Name) + ": the name is taken by line " + std::to_string(known->second);
    }
    if (!error.empty())
      AddError(result.Errors, result.MoreErrors, where + error);
    else if (parsed)
      result.Cases.push_back(std::move(*parsed));
  }
  return result;
}

TRasterCases ReadRasterCases(const std::string& path) {
  std::string text;
  const std::string problem = ReadTextFile(path, text);
  // The path is escaped here once; ParseRasterCases puts fileName into its messages as it gets it.
  if (problem.empty()) return ParseRasterCases(text, Escaped(path));
  TRasterCases result;
  result.Errors.push_back(Escaped(path) + ": cannot be read: " + problem);
  return result;
}

TSurface DrawRasterCase(const TRasterCase& c) {
  // Declared before the canvas that draws on it, so it outlives the canvas.
  TSurface surface(c.Width, c.Height, clWhite);
  TCanvas canvas(surface);
  DrawRasterOps(canvas, c);
  return surface;
}

void DrawRasterOps(TCanvas& canvas, const TRasterCase& c) {
  canvas.Pen().SetColor(c.PenColor);
  canvas.Pen().SetWidth(c.PenWidth);
  canvas.Pen().SetMode(c.Mode);
  canvas.Brush().SetStyle(c.BrushStyle);
  // Setting the style again after the colour makes the case's style the final one, whatever
  // SetColor does to it. A clear brush gets no colour at all.
  if (c.BrushStyle != bsClear) {
    canvas.Brush().SetColor(c.BrushColor);
    canvas.Brush().SetStyle(c.BrushStyle);
  }
  for (const TRasterOp& op : c.Ops) {
    const auto* a = op.Args;
    switch (op.Kind) {
      case 'M':
        canvas.MoveTo(a[0], a[1]);
        break;
      case 'L':
        canvas.LineTo(a[0], a[1]);
        break;
      case 'P':
        // The operation carries no colour of its own, so the pen's is used.
        canvas.SetPixel(a[0], a[1], c.PenColor);
        break;
      case 'R':
        canvas.Rectangle(a[0], a[1], a[2], a[3]);
        break;
      case 'E':
        canvas.Ellipse(a[0], a[1], a[2], a[3]);
        break;
    }
  }
}

std::string WritePpm(const std::string& path, const TSurface& surface) {
  TAtomicFile file(path);
  const std::string header =
      "P6\n" + std::to_string(surface.Width()) + ' ' + std::to_string(surface.Height()) + "\n255\n";
  file.Write(header.data(), header.size());
  std::vector<char> rgb(static_cast<std::size_t>(surface.Width()) * 3);
  // An error ends the loop at the next row, and Commit is then not reached.
  for (std::int32_t y = 0; y < surface.Height() && file.Error().empty(); ++y) {
    for (std::int32_t x = 0; x < surface.Width(); ++x) {
      const TColor c = surface.Row(y)[x];
      // TColor keeps red in the low byte, while PPM wants red first.
      rgb[3 * x] = static_cast<char>(c & 0xFF);
      rgb[3 * x + 1] = static_cast<char>((c >> 8) & 0xFF);
      rgb[3 * x + 2] = static_cast<char>((c >> 16) & 0xFF);
    }
    file.Write(rgb.data(), rgb.size());
  }
  return file.Error().empty() ? file.Commit() : file.Error();
}

std::optional<TSurface> ReadPpm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  std::int32_t width = 0, height = 0, depth = 0;
  // The operands run in order, so the numbers are tested only after all four fields were read. A
  // '#' comment in the header makes the extraction fail and gives nullopt.
  if (!(in >> magic >> width >> height >> depth) || magic != "P6" || depth != 255 || width <= 0 ||
      height <= 0 || static_cast<std::int64_t>(width) * height > (1 << 26))
    return std::nullopt;
  // Skips the single whitespace byte after the depth. From here on reads are unformatted, since >>
  // would swallow pixel bytes that look like whitespace.
  in.get();
  TSurface surface(width, height, clWhite);
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
  for (std::int32_t y = 0; y < height; ++y) {
    // A file with too few pixel bytes gives nullopt, not a partly filled picture; bytes after the
    // last row are ignored.
    if (!in.read(reinterpret_cast<char*>(row.data()), static_cast<std::streamsize>(row.size())))
      return std::nullopt;
    // The inverse of the packing in WritePpm: bytes FF 80 00 become 0x0080FF. The row is unsigned
    // char so that high bytes are not sign-extended into the other channels.
    for (std::int32_t x = 0; x < width; ++x)
      surface.Row(y)[x] = row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16);
  }
  return surface;
}
