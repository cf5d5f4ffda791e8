// Drawing cases: parsing, drawing with the canvas, PPM files.
#include "RasterCase.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/AtomicFile.h"
#include "platform/Canvas.h"

namespace {

bool ParseInt(const std::string& text, std::int32_t& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

// "RRGGBB", red first, to a TColor (0x00BBGGRR).
bool ParseHexColor(const std::string& text, TColor& color) {
  if (text.size() != 6) return false;
  std::uint32_t rgb = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + 6, rgb, 16);
  if (ec != std::errc() || ptr != text.data() + 6) return false;
  color = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
  return true;
}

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

}  // namespace

std::optional<TRasterCase> ParseRasterCase(const std::string& line, std::string& error) {
  std::istringstream in(line);
  std::vector<std::string> tokens;
  for (std::string t; in >> t;) tokens.push_back(t);
  error.clear();
  if (tokens.empty() || tokens[0][0] == '#') return std::nullopt;
  TRasterCase c;
  c.Name = tokens[0];
  auto fail = [&](const std::string& why) {
    error = c.Name + ": " + why;
    return std::optional<TRasterCase>(TRasterCase{});
  };
  if (tokens.size() < 6) return fail("expected NAME WxH ROP PENWIDTH PENCOLOUR BRUSH OP...");
  const std::size_t x = tokens[1].find('x');
  if (x == std::string::npos || !ParseInt(tokens[1].substr(0, x), c.Width) ||
      !ParseInt(tokens[1].substr(x + 1), c.Height) || c.Width <= 0 || c.Height <= 0 ||
      static_cast<std::int64_t>(c.Width) * c.Height > (1 << 26))
    return fail("bad picture size '" + tokens[1] + "'");
  if (tokens[2] == "copy") {
    c.Mode = pmCopy;
  } else if (tokens[2] == "notxor") {
    c.Mode = pmNotXor;
  } else {
    return fail("bad raster operation '" + tokens[2] + "'");
  }
  if (!ParseInt(tokens[3], c.PenWidth)) return fail("bad pen width '" + tokens[3] + "'");
  if (!ParseHexColor(tokens[4], c.PenColor)) return fail("bad pen colour '" + tokens[4] + "'");
  if (!ParseBrush(tokens[5], c)) return fail("bad brush '" + tokens[5] + "'");
  for (std::size_t i = 6; i < tokens.size();) {
    TRasterOp op;
    if (tokens[i].size() != 1 || std::string("MLPRE").find(tokens[i][0]) == std::string::npos)
      return fail("bad operation '" + tokens[i] + "'");
    op.Kind = tokens[i++][0];
    const int count = (op.Kind == 'R' || op.Kind == 'E') ? 4 : 2;
    for (int k = 0; k < count; ++k, ++i) {
      if (i >= tokens.size() || !ParseInt(tokens[i], op.Args[k]))
        return fail(std::string("operation ") + op.Kind + " needs " + std::to_string(count) +
                    " integers");
    }
    c.Ops.push_back(op);
  }
  return c;
}

std::vector<TRasterCase> ReadRasterCases(const std::string& path,
                                         std::vector<std::string>& errors) {
  std::vector<TRasterCase> cases;
  std::ifstream in(path);
  if (!in) {
    errors.push_back(path + ": cannot be read");
    return cases;
  }
  std::string line, error;
  for (int number = 1; std::getline(in, line); ++number) {
    auto parsed = ParseRasterCase(line, error);
    if (!error.empty()) {
      errors.push_back(path + ":" + std::to_string(number) + ": " + error);
    } else if (parsed) {
      cases.push_back(std::move(*parsed));
    }
  }
  return cases;
}

TSurface DrawRasterCase(const TRasterCase& c) {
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
  for (std::int32_t y = 0; y < surface.Height() && file.Error().empty(); ++y) {
    for (std::int32_t x = 0; x < surface.Width(); ++x) {
      const TColor c = surface.Row(y)[x];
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
  if (!(in >> magic >> width >> height >> depth) || magic != "P6" || depth != 255 || width <= 0 ||
      height <= 0 || static_cast<std::int64_t>(width) * height > (1 << 26))
    return std::nullopt;
  in.get();
  TSurface surface(width, height, clWhite);
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
  for (std::int32_t y = 0; y < height; ++y) {
    if (!in.read(reinterpret_cast<char*>(row.data()), static_cast<std::streamsize>(row.size())))
      return std::nullopt;
    for (std::int32_t x = 0; x < width; ++x)
      surface.Row(y)[x] = row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16);
  }
  return surface;
}
