// The BMP decoder on files written here byte by byte: 8-bit palette, 24 and 32 bits, plain and
// with bit fields, bottom-up and top-down, rows padded to four bytes; and damaged ones.
#include <gtest/gtest.h>

#include <string>

#include "platform/image/ImageDecode.h"

namespace {
using TBytes = std::vector<std::uint8_t>;

void Put(TBytes& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

struct TBmpSpec {
  std::int32_t Width;
  std::int32_t Height;  // negative: top-down
  int Bits;
  std::uint32_t HeaderSize = 40;
  std::uint32_t Compression = 0;
  std::vector<std::uint32_t> Masks = {};    // R, G, B, A
  std::vector<std::uint32_t> Palette = {};  // 0x00RRGGBB, as stored
};

// The file, with the pixels given top row first as the stored words or palette indices; no
// pixels at all for a file that ends after its headers.
TBytes Bmp(const TBmpSpec& shape, const std::vector<std::uint32_t>& pixels) {
  const std::uint32_t rows =
      static_cast<std::uint32_t>(shape.Height < 0 ? -shape.Height : shape.Height);
  const std::uint32_t rowBytes =
      (static_cast<std::uint32_t>(shape.Width) * shape.Bits + 31) / 32 * 4;
  const bool masksAfter = shape.HeaderSize == 40 && !shape.Masks.empty();
  const std::uint32_t offset =
      14 + shape.HeaderSize +
      (masksAfter ? 4 * static_cast<std::uint32_t>(shape.Masks.size()) : 0) +
      4 * static_cast<std::uint32_t>(shape.Palette.size());
  TBytes out = {'B', 'M'};
  Put(out, offset + rowBytes * rows, 4);
  Put(out, 0, 4);
  Put(out, offset, 4);
  Put(out, shape.HeaderSize, 4);
  Put(out, static_cast<std::uint32_t>(shape.Width), 4);
  Put(out, static_cast<std::uint32_t>(shape.Height), 4);
  Put(out, 1, 2);
  Put(out, shape.Bits, 2);
  Put(out, shape.Compression, 4);
  Put(out, rowBytes * rows, 4);
  Put(out, 2835, 4);
  Put(out, 2835, 4);
  Put(out, static_cast<std::uint32_t>(shape.Palette.size()), 4);
  Put(out, 0, 4);
  TBytes rest(shape.HeaderSize - 40, 0);
  for (std::size_t i = 0; i < shape.Masks.size() && !masksAfter; ++i) {
    for (int b = 0; b < 4; ++b)
      rest[4 * i + b] = static_cast<std::uint8_t>(shape.Masks[i] >> (8 * b));
  }
  out.insert(out.end(), rest.begin(), rest.end());
  if (masksAfter) {
    for (std::uint32_t mask : shape.Masks) Put(out, mask, 4);
  }
  for (std::uint32_t entry : shape.Palette) Put(out, entry, 4);
  for (std::uint32_t r = 0; r < rows && !pixels.empty(); ++r) {
    const std::uint32_t y = shape.Height < 0 ? r : rows - 1 - r;
    TBytes row;
    for (std::int32_t x = 0; x < shape.Width; ++x)
      Put(row, pixels[y * shape.Width + x], shape.Bits / 8);
    row.resize(rowBytes, 0xEE);  // padding the decoder must skip
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

std::vector<std::uint32_t> Decoded(const TBytes& file) {
  TDecodedImage image;
  const std::string reason = DecodeImage(file, image);
  EXPECT_EQ(reason, "");
  return image.Pixels;
}

// Three by two pixels: odd rows need padding at every depth.
TEST(BmpDecode, EachLayoutGivesTheSamePixels) {
  // As 0xAABBGGRR: blue, green, red, and three more, all opaque.
  const std::vector<std::uint32_t> rgba = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                           0xFF563412, 0xFFFFFFFF, 0xFF000000};
  EXPECT_EQ(Decoded(Bmp({3, 2, 24}, {0x0000FF, 0x00FF00, 0xFF0000, 0x123456, 0xFFFFFF, 0})), rgba);
  EXPECT_EQ(Decoded(Bmp({3, -2, 24}, {0x0000FF, 0x00FF00, 0xFF0000, 0x123456, 0xFFFFFF, 0})), rgba);
  // 32 bits, plain: the fourth byte is unused, the pixels opaque.
  std::vector<std::uint32_t> withJunk = {0xAB0000FF, 0x0000FF00, 0x00FF0000,
                                         0x00123456, 0x00FFFFFF, 0};
  EXPECT_EQ(Decoded(Bmp({3, 2, 32}, withJunk)), rgba);
  EXPECT_EQ(Decoded(Bmp({3, -2, 32, 124}, withJunk)), rgba);
  // 8 bits: indices into a palette of 0x00RRGGBB entries.
  EXPECT_EQ(Decoded(Bmp({3, 2, 8, 40, 0, {}, {0x0000FF, 0x00FF00, 0xFF0000, 0x123456, 0xFFFFFF, 0}},
                        {0, 1, 2, 3, 4, 5})),
            rgba);
  EXPECT_EQ(
      Decoded(Bmp({3, -2, 8, 108, 0, {}, {0x0000FF, 0x00FF00, 0xFF0000, 0x123456, 0xFFFFFF, 0}},
                  {0, 1, 2, 3, 4, 5})),
      rgba);
}

TEST(BmpDecode, BitFieldsGiveAlphaWhereAMaskDoes) {
  // A V5 header with an alpha mask, as image editors write 32-bit pictures with transparency.
  const TBmpSpec v5{2, 1, 32, 124, 3, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}};
  EXPECT_EQ(Decoded(Bmp(v5, {0x80102030, 0x00FFFFFF})),
            (std::vector<std::uint32_t>{0x80302010, 0x00FFFFFF}));
  // Masks after a 40-byte header, in another order and without alpha: opaque.
  const TBmpSpec swapped{1, 1, 32, 40, 3, {0x000000FF, 0x0000FF00, 0x00FF0000}};
  EXPECT_EQ(Decoded(Bmp(swapped, {0x00332211})), (std::vector<std::uint32_t>{0xFF332211}));
}

TEST(BmpDecode, DamagedAndUnreadFilesAreRefusedWithTheirReason) {
  const TBytes good = Bmp({3, 2, 24}, std::vector<std::uint32_t>(6, 0x808080));
  TBytes rle = Bmp({3, 2, 8, 40, 1, {}, {0}}, std::vector<std::uint32_t>(6, 0));
  const struct {
    const char* Case;
    TBytes File;
    const char* Reason;
  } cases[] = {
      {"cut off in the pixels", TBytes(good.begin(), good.end() - 1), "ends early"},
      {"cut off in the header", TBytes(good.begin(), good.begin() + 30), "ends early"},
      {"20000 x 20000", Bmp({20000, 20000, 24}, {}), "20000 x 20000 pixels"},
      {"top-down beyond the bound", Bmp({1, -20000, 24}, {}), "1 x 20000 pixels"},
      {"no width", Bmp({0, 2, 24}, {}), "no pixels"},
      {"16 bits", Bmp({1, 1, 16}, {0}), "16 bits per pixel are not read"},
      {"RLE", rle, "compressed BMP"},
      {"an index beyond the palette", Bmp({2, 1, 8, 40, 0, {}, {0, 0xFFFFFF}}, {1, 2}),
       "names colour 2 of a palette that has only 2"},
      {"an unknown header", Bmp({1, 1, 24, 64}, {0}), "64 bytes"},
  };
  for (const auto& c : cases) {
    TDecodedImage image;
    const std::string reason = DecodeImage(c.File, image);
    EXPECT_NE(reason.find(c.Reason), std::string::npos) << c.Case << ": " << reason;
    EXPECT_TRUE(image.Pixels.empty()) << c.Case;
  }
}
}  // namespace
