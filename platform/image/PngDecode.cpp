// The PNG decoder: chunks with their CRCs, the image data inflated to exactly the size the
// header promises, the five row filters, Adam7's seven passes, and every colour type and bit
// depth turned into 8-bit RGBA (16-bit samples keep their high byte; tRNS gives the alpha).
#include <array>
#include <cstring>

#include "Checksums.h"
#include "ImageDecode.h"
#include "Inflate.h"

namespace {
// Turns a PNG file's bytes into rows of 32-bit pixels. DecodePng tests the signature; Decode then
// lets ReadChunks gather header, palette, transparency and joined image data, works out how many
// bytes the passes need and inflates exactly that many. For each pass Unfilter restores the rows
// in place, and TPixelWriter spreads their samples to their places in the image, so the rows must
// be unfiltered first. A TPngError thrown on the way becomes the returned reason, and the image is
// emptied.
struct TPngError {
  std::string Reason;
};

std::uint32_t BigEndian32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

enum TColorType : std::uint8_t {
  ctGrey = 0,
  ctRgb = 2,
  ctPalette = 3,
  ctGreyAlpha = 4,
  ctRgba = 6
};

struct THeader {
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
  int Depth = 0;
  int ColorType = 0;
  bool Interlaced = false;

  int Channels() const {
    switch (ColorType) {
      case ctRgb:
        return 3;
      case ctGreyAlpha:
        return 2;
      case ctRgba:
        return 4;
      default:
        return 1;
    }
  }
  int BitsPerPixel() const { return Channels() * Depth; }
  // The bytes of one filtered row of 'width' pixels, its filter byte left out.
  std::uint64_t RowBytes(std::uint64_t width) const { return (width * BitsPerPixel() + 7) / 8; }
};

// The rest of the decoder relies on what is settled here: a known colour type, a depth that goes
// with it, and a size within the bound, so later steps need not test them again.
THeader ReadHeader(const std::uint8_t* data, std::uint32_t length) {
  if (length != 13) throw TPngError{"the header chunk (IHDR) is damaged"};
  THeader header;
  header.Width = BigEndian32(data);
  header.Height = BigEndian32(data + 4);
  header.Depth = data[8];
  header.ColorType = data[9];
  const int d = header.Depth;
  bool valid = false;
  switch (header.ColorType) {
    case ctGrey:
      valid = d == 1 || d == 2 || d == 4 || d == 8 || d == 16;
      break;
    case ctPalette:
      valid = d == 1 || d == 2 || d == 4 || d == 8;
      break;
    case ctRgb:
    case ctGreyAlpha:
    case ctRgba:
      valid = d == 8 || d == 16;
      break;
    default:
      break;
  }
  if (!valid) {
    throw TPngError{"the colour type " + std::to_string(header.ColorType) + " with " +
                    std::to_string(d) + " bits per sample does not exist in PNG"};
  }
  if (data[10] != 0 || data[11] != 0 || data[12] > 1) {
    throw TPngError{"the header asks for an unknown compression, filter or interlace method"};
  }
  header.Interlaced = data[12] == 1;
  // Widths and heights beyond 2^31 are invalid PNG anyway; the bound refuses them with the rest.
  std::string tooLarge = CheckImageSize(header.Width, header.Height);
  if (!tooLarge.empty()) throw TPngError{tooLarge};
  return header;
}

// The chunks that shape the pixels; the others are skipped.
struct TChunks {
  THeader Header;
  std::vector<std::uint8_t> Palette;  // R, G, B per entry
  // For a palette picture, one alpha per entry from the first on; for grey or RGB, the one
  // transparent colour as two bytes per channel, high byte first.
  std::vector<std::uint8_t> Transparency;
  std::vector<std::uint8_t> Data;  // every IDAT, joined
};

// Walks the chunks up to IEND, which is the only way out without an error. IHDR must come first,
// because the check of tRNS needs the colour type; that check also needs the palette, so PLTE has
// to stand before tRNS.
TChunks ReadChunks(std::span<const std::uint8_t> bytes) {
  TChunks chunks;
  bool seenHeader = false;
  std::size_t pos = 8;
  for (;;) {
    // Length, type and CRC take four bytes each, so even an empty chunk has 12. pos never passes
    // the end, because a chunk is stepped over only after it was found to fit.
    if (bytes.size() - pos < 12) throw TPngError{"the file ends early (it is cut off)"};
    const std::uint32_t length = BigEndian32(&bytes[pos]);
    if (length > 0x7FFFFFFFu) throw TPngError{"a chunk's length is invalid"};
    if (bytes.size() - pos - 12 < length) throw TPngError{"the file ends early (it is cut off)"};
    const std::uint8_t* type = &bytes[pos + 4];
    const std::uint8_t* data = type + 4;
    const std::string name(reinterpret_cast<const char*>(type), 4);
    // The CRC covers the type and the data but not the length. The bound on length above keeps
    // length + 4 from wrapping.
    if (Crc32(type, length + 4) != BigEndian32(data + length)) {
      throw TPngError{"the checksum (CRC) of the chunk \"" + name +
                      "\" is wrong: the file is damaged"};
    }
    pos += 12 + std::size_t{length};
    if (!seenHeader) {
      if (name != "IHDR") throw TPngError{"the file does not begin with a header chunk (IHDR)"};
      chunks.Header = ReadHeader(data, length);
      seenHeader = true;
    } else if (name == "PLTE") {
      if (length % 3 != 0 || length == 0 || length > 3 * 256) {
        throw TPngError{"the palette chunk (PLTE) is damaged"};
      }
      chunks.Palette.assign(data, data + length);
    } else if (name == "tRNS") {
      const int colorType = chunks.Header.ColorType;
      const bool fits = colorType == ctPalette ? length <= chunks.Palette.size() / 3
                        : colorType == ctGrey  ? length == 2
                        : colorType == ctRgb   ? length == 6
                                               : true;
      if (!fits) throw TPngError{"the transparency chunk (tRNS) is damaged"};
      // Colour types with an alpha channel have no use for it.
      if (colorType != ctGreyAlpha && colorType != ctRgba)
        chunks.Transparency.assign(data, data + length);
    } else if (name == "IDAT") {
      // The compressed stream may be cut between chunks at any byte, so it is inflated only after
      // the parts are joined.
      chunks.Data.insert(chunks.Data.end(), data, data + length);
    } else if (name == "IEND") {
      return chunks;
    } else if (name == "IHDR" || (type[0] & 0x20) == 0) {
      // Bit 0x20 of the first letter is set in lower case, which marks a chunk that may be
      // skipped, such as tEXt. Unknown chunks with a capital first letter are refused, and so is a
      // second IHDR.
      throw TPngError{"the file holds a chunk \"" + name + "\" that must be understood to read it"};
    }
  }
}

// Predicts a byte from its left, upper and upper-left neighbours by taking the one nearest to a +
// b - c. For 10, 20 and 12 that is 18, with distances 8, 2 and 6, so 20 is chosen. Ties go to a,
// then b; the order must stay, as the encoder predicted the same way.
int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// One pass's or the whole image's rows of filter byte + samples, undone in place. The bytes
// before a row's first pixel, and the row above the first, count as zeros.
void Unfilter(std::uint8_t* rows, std::uint64_t rowBytes, std::uint64_t rowCount, int pixelBytes) {
  const std::vector<std::uint8_t> zero(rowBytes, 0);
  const std::uint8_t* up = zero.data();
  // The left neighbour is the same byte of the previous pixel, not the previous byte: 3 back for
  // 8-bit RGB.
  const std::uint64_t n = static_cast<std::uint64_t>(pixelBytes);
  for (std::uint64_t y = 0; y < rowCount; ++y) {
    std::uint8_t* row = rows + y * (rowBytes + 1);
    std::uint8_t* line = row + 1;
    const auto left = [&](std::uint64_t i) { return i >= n ? line[i - n] : 0; };
    const auto upLeft = [&](std::uint64_t i) { return i >= n ? up[i - n] : 0; };
    switch (row[0]) {
      case 0:
        break;
      case 1:
        // The first pixel has zeros to its left and so stays as it is.
        for (std::uint64_t i = n; i < rowBytes; ++i) line[i] += line[i - n];
        break;
      case 2:
        for (std::uint64_t i = 0; i < rowBytes; ++i) line[i] += up[i];
        break;
      case 3:
        for (std::uint64_t i = 0; i < rowBytes; ++i) {
          // The sum is made in int, so 200 + 100 halves to 150; in eight bits it would wrap before
          // the division.
          line[i] = static_cast<std::uint8_t>(line[i] + (left(i) + up[i]) / 2);
        }
        break;
      case 4:
        for (std::uint64_t i = 0; i < rowBytes; ++i) {
          line[i] = static_cast<std::uint8_t>(line[i] + Paeth(left(i), up[i], upLeft(i)));
        }
        break;
      default:
        throw TPngError{"a row of the image data has an unknown filter"};
    }
    // The next row's filter refers to this row as restored, so the rows must be done from top to
    // bottom.
    up = line;
  }
}

// Turns the samples of unfiltered rows into pixels at their place in the image.
class TPixelWriter {
 public:
  TPixelWriter(const TChunks& chunks, TDecodedImage& image) : chunks_(chunks), image_(image) {
    const THeader& h = chunks.Header;
    maxSample_ = (1u << h.Depth) - 1;
    if (h.ColorType == ctPalette && chunks.Palette.empty()) {
      throw TPngError{"the image has no palette chunk (PLTE)"};
    }
  }

  // Writes count pixels of one row, the first at x0 and the others dx apart, which is how a pass
  // leaves gaps for later ones. Nothing is checked against the width here: the caller's count from
  // PassSize keeps x0 + i * dx inside it.
  void Row(const std::uint8_t* line, std::uint32_t count, std::uint32_t x0, std::uint32_t dx,
           std::uint32_t y) {
    const THeader& h = chunks_.Header;
    std::uint32_t* out = image_.Pixels.data() + std::size_t{y} * h.Width;
    const int channels = h.Channels();
    // The common pictures, 8-bit RGB and RGBA without a transparent colour, the direct way.
    if (h.Depth == 8 &&
        (h.ColorType == ctRgba || (h.ColorType == ctRgb && chunks_.Transparency.empty()))) {
      for (std::uint32_t i = 0; i < count; ++i, line += channels) {
        const std::uint32_t alpha = channels == 4 ? line[3] : 255;
        out[x0 + i * dx] = Rgba(line[0], line[1], line[2], alpha);
      }
      return;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
      std::array<std::uint32_t, 4> s{};
      for (int c = 0; c < channels; ++c) s[c] = Sample(line, std::uint64_t{i} * channels + c);
      out[x0 + i * dx] = Pixel(s);
    }
  }

 private:
  std::uint32_t Sample(const std::uint8_t* line, std::uint64_t index) const {
    const int depth = chunks_.Header.Depth;
    if (depth == 8) return line[index];
    if (depth == 16) return std::uint32_t{line[2 * index]} << 8 | line[2 * index + 1];
    const std::uint64_t bit = index * depth;
    // Samples are packed from the high bits down. At depth 2, sample 5 starts at bit 10, in byte 1
    // at bit 2, and is shifted down by 8 - 2 - 2 = 4.
    return (line[bit / 8] >> (8 - depth - bit % 8)) & maxSample_;
  }

  // The sample as 8 bits: the high byte of 16, the low depths spread over 0 to 255.
  std::uint32_t Eight(std::uint32_t sample) const {
    const int depth = chunks_.Header.Depth;
    // At depth 4 the sample 9 becomes 9 * 255 / 15 = 153, and the highest sample of a depth always
    // becomes 255.
    return depth == 16 ? sample >> 8 : sample * 255 / maxSample_;
  }

  std::uint32_t Pixel(const std::array<std::uint32_t, 4>& s) const {
    const std::vector<std::uint8_t>& trns = chunks_.Transparency;
    switch (chunks_.Header.ColorType) {
      case ctGrey: {
        // Compared at the full depth, before Eight shortens it: a 16-bit grey that differs from
        // the transparent one only in its low byte stays opaque.
        const bool clear = trns.size() == 2 && s[0] == (std::uint32_t{trns[0]} << 8 | trns[1]);
        return Rgba(Eight(s[0]), Eight(s[0]), Eight(s[0]), clear ? 0 : 255);
      }
      case ctRgb: {
        bool clear = trns.size() == 6;
        for (int c = 0; c < 3 && clear; ++c) {
          clear = s[c] == (std::uint32_t{trns[2 * c]} << 8 | trns[2 * c + 1]);
        }
        return Rgba(Eight(s[0]), Eight(s[1]), Eight(s[2]), clear ? 0 : 255);
      }
      case ctPalette: {
        const std::vector<std::uint8_t>& palette = chunks_.Palette;
        if (s[0] >= palette.size() / 3) {
          throw TPngError{"a pixel names colour " + std::to_string(s[0]) +
                          " of a palette that has only " + std::to_string(palette.size() / 3)};
        }
        // tRNS may be shorter than the palette; the entries it leaves out are opaque.
        const std::uint32_t alpha = s[0] < trns.size() ? trns[s[0]] : 255;
        return Rgba(palette[3 * s[0]], palette[3 * s[0] + 1], palette[3 * s[0] + 2], alpha);
      }
      case ctGreyAlpha:
        return Rgba(Eight(s[0]), Eight(s[0]), Eight(s[0]), Eight(s[1]));
      default:
        return Rgba(Eight(s[0]), Eight(s[1]), Eight(s[2]), Eight(s[3]));
    }
  }

  static std::uint32_t Rgba(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return a << 24 | b << 16 | g << 8 | r;
  }

  const TChunks& chunks_;
  TDecodedImage& image_;
  std::uint32_t maxSample_;
};

struct TPass {
  std::uint32_t X0, Y0, Dx, Dy;
};
// Start and step of each pass in x and y. Together the seven touch each pixel of an 8 by 8 tile
// exactly once.
constexpr std::array<TPass, 7> kAdam7 = {{{0, 0, 8, 8},
                                          {4, 0, 8, 8},
                                          {0, 4, 4, 8},
                                          {2, 0, 4, 4},
                                          {0, 2, 2, 4},
                                          {1, 0, 2, 2},
                                          {0, 1, 1, 2}}};
constexpr TPass kWhole = {0, 0, 1, 1};

// Counts the places start, start + step and so on that lie below size. For start 4 and step 8, a
// size of 10 gives (10 - 4 + 7) / 8 = 1 and a size of 3 gives 0.
std::uint32_t PassSize(std::uint32_t size, std::uint32_t start, std::uint32_t step) {
  return size > start ? (size - start + step - 1) / step : 0;
}

void Decode(std::span<const std::uint8_t> bytes, TDecodedImage& image) {
  const TChunks chunks = ReadChunks(bytes);
  const THeader& h = chunks.Header;
  const std::span<const TPass> passes =
      h.Interlaced ? std::span<const TPass>(kAdam7) : std::span<const TPass>(&kWhole, 1);
  std::uint64_t expected = 0;
  for (const TPass& pass : passes) {
    const std::uint32_t width = PassSize(h.Width, pass.X0, pass.Dx);
    const std::uint32_t height = PassSize(h.Height, pass.Y0, pass.Dy);
    // A pass without columns has no bytes at all, not even filter bytes. The loop below skips the
    // same passes; if the two differed, rows would point at the wrong data.
    if (width != 0) expected += height * (h.RowBytes(width) + 1);
  }
  // The data may not inflate beyond what the header promises: a bomb stops there.
  std::vector<std::uint8_t> raw;
  // Success means raw holds exactly expected bytes, which is why Unfilter and Row can walk it
  // without bounds checks of their own.
  const std::string inflateError = InflateZlib(chunks.Data, expected, raw);
  if (!inflateError.empty()) throw TPngError{inflateError};

  TPixelWriter writer(chunks, image);
  image.Pixels.assign(std::size_t{h.Width} * h.Height, 0);
  image.Width = static_cast<std::int32_t>(h.Width);
  image.Height = static_cast<std::int32_t>(h.Height);
  // Pixels smaller than a byte are filtered against the byte before: a 4-bit grey gives 4 / 8 = 0,
  // raised to 1.
  const int pixelBytes = std::max(1, h.BitsPerPixel() / 8);
  std::uint8_t* rows = raw.data();
  for (const TPass& pass : passes) {
    const std::uint32_t width = PassSize(h.Width, pass.X0, pass.Dx);
    const std::uint32_t height = PassSize(h.Height, pass.Y0, pass.Dy);
    if (width == 0 || height == 0) continue;
    const std::uint64_t rowBytes = h.RowBytes(width);
    Unfilter(rows, rowBytes, height, pixelBytes);
    for (std::uint32_t y = 0; y < height; ++y) {
      writer.Row(rows + y * (rowBytes + 1) + 1, width, pass.X0, pass.Dx, pass.Y0 + y * pass.Dy);
    }
    // The passes lie one after another in raw, so the next one starts behind this one's rows and
    // their filter bytes.
    rows += height * (rowBytes + 1);
  }
}
}  // namespace

std::string DecodePng(std::span<const std::uint8_t> bytes, TDecodedImage& image) {
  image = {};
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // ReadChunks starts at byte 8 and subtracts that from the size, so the signature must be known
  // to be there first.
  if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, 8) != 0) {
    return "the file is not a PNG picture";
  }
  try {
    Decode(bytes, image);
  } catch (const TPngError& error) {
    // A bad filter or palette index is found only after the picture was allocated and partly
    // filled, so it is dropped here.
    image = {};
    return error.Reason;
  }
  return "";
}
