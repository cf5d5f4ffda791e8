// The kit's PNG decoder against libpng's: PNG files written by libpng in every colour type, bit
// depth, interlacing, transparency, filter and compression kind, decoded by both, pixel by pixel.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <random>

#include "PngWriter.h"
#include "platform/image/ImageDecode.h"

namespace {
// libpng's own reading, turned into 8-bit RGBA as the kit's decoder gives it.
std::vector<std::uint32_t> LibpngPixels(const std::vector<std::uint8_t>& file, png_uint_32& width,
                                        png_uint_32& height) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<std::uint32_t> pixels;
  struct TSource {
    const std::vector<std::uint8_t>* Bytes;
    std::size_t At;
  } source{&file, 0};
  // An error in any later libpng call jumps back to this point with a non-zero value, so it has to
  // be set up before the first of them. The test is then marked as failed and the caller gets an
  // empty vector.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    ADD_FAILURE() << "libpng refused the file";
    return {};
  }
  // libpng pulls the file through this callback in pieces. At holds how far the earlier pieces
  // reached, so source has to stay alive until the reading is done.
  png_set_read_fn(png, &source, [](png_structp p, png_bytep out, png_size_t size) {
    auto* s = static_cast<TSource*>(png_get_io_ptr(p));
    std::memcpy(out, s->Bytes->data() + s->At, size);
    s->At += size;
  });
  png_read_info(png, info);
  // These four requests bring every colour type to four bytes per pixel, in the order R, G, B, A.
  // Palette entries and small greys widen to 8 bits and a tRNS chunk becomes alpha; 16-bit samples
  // keep just their high byte, 0xABCD becoming 0xAB; grey is repeated in three channels; and 0xFF
  // is added where there is still no alpha. A 1-bit grey sample of 1 ends as FF FF FF FF.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Puts the requests above into effect, so it has to follow them and come before any row is read.
  png_read_update_info(png, info);
  width = png_get_image_width(png, info);
  height = png_get_image_height(png, info);
  // One 32-bit word per pixel matches the four bytes that the transformations leave. Widening
  // first keeps the product out of 32-bit arithmetic.
  pixels.resize(std::size_t{width} * height);
  std::vector<png_bytep> rows(height);
  for (png_uint_32 y = 0; y < height; ++y) {
    // The row pointers lead straight into pixels, so libpng fills the result in place; resizing
    // pixels from here on would leave them dangling.
    rows[y] = reinterpret_cast<png_bytep>(pixels.data() + std::size_t{y} * width);
  }
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  return pixels;
}

struct TFormat {
  int ColorType;
  int Depth;
};
// The fifteen pairs of colour type and bits per sample that PNG permits.
constexpr TFormat kFormats[] = {
    {PNG_COLOR_TYPE_GRAY, 1},        {PNG_COLOR_TYPE_GRAY, 2},    {PNG_COLOR_TYPE_GRAY, 4},
    {PNG_COLOR_TYPE_GRAY, 8},        {PNG_COLOR_TYPE_GRAY, 16},   {PNG_COLOR_TYPE_RGB, 8},
    {PNG_COLOR_TYPE_RGB, 16},        {PNG_COLOR_TYPE_PALETTE, 1}, {PNG_COLOR_TYPE_PALETTE, 2},
    {PNG_COLOR_TYPE_PALETTE, 4},     {PNG_COLOR_TYPE_PALETTE, 8}, {PNG_COLOR_TYPE_GRAY_ALPHA, 8},
    {PNG_COLOR_TYPE_GRAY_ALPHA, 16}, {PNG_COLOR_TYPE_RGBA, 8},    {PNG_COLOR_TYPE_RGBA, 16},
};

// Sizes around Adam7's 8 x 8 blocks: passes empty, one pixel wide, and ragged.
constexpr std::pair<int, int> kSizes[] = {{1, 1}, {2, 3},   {5, 1}, {7, 9},
                                          {8, 8}, {13, 17}, {64, 3}};

// How libpng compresses: zlib's stored, fixed and dynamic blocks, and every row filter.
struct TCompression {
  int Level;
  int Strategy;
  // A mask: with several bits set, as in PNG_ALL_FILTERS, libpng chooses a filter for each row.
  int Filters;
};
constexpr TCompression kCompressions[] = {
    {0, Z_DEFAULT_STRATEGY, PNG_FILTER_NONE},  {6, Z_FIXED, PNG_FILTER_SUB},
    {9, Z_DEFAULT_STRATEGY, PNG_FILTER_UP},    {6, Z_FILTERED, PNG_FILTER_AVG},
    {6, Z_DEFAULT_STRATEGY, PNG_FILTER_PAETH}, {6, Z_DEFAULT_STRATEGY, PNG_ALL_FILTERS},
};

// Writes 364 files: 11 formats without alpha x 7 sizes x 2 x 2 make 308, and 4 with alpha x 7 x 2
// make 56.
TEST(PngAgainstLibpng, EveryColourTypeDepthInterlaceAndCompressionGivesLibpngsPixels) {
  // A fixed seed repeats the same files on each run. All files draw from this one generator, so
  // adding or reordering cases changes the contents of those after them.
  std::mt19937 random(7);
  int files = 0;
  for (const TFormat& format : kFormats) {
    for (const auto& [width, height] : kSizes) {
      for (bool interlaced : {false, true}) {
        for (bool transparency : {false, true}) {
          // PNG forbids a tRNS chunk in a colour type that already has an alpha channel.
          if (format.ColorType & PNG_COLOR_MASK_ALPHA && transparency) continue;
          // The compression kinds take turns by file instead of multiplying the cases: file 7 gets
          // entry 7 % 6 = 1, the fixed blocks with the Sub filter.
          const TCompression& compression = kCompressions[files % std::size(kCompressions)];
          TPngSpec shape{width,
                         height,
                         format.ColorType,
                         format.Depth,
                         interlaced,
                         transparency,
                         compression.Level,
                         compression.Strategy,
                         compression.Filters};
          const std::vector<std::uint8_t> file = WritePngWithLibpng(shape, random);
          ++files;
          SCOPED_TRACE(::testing::Message()
                       << "colour type " << format.ColorType << ", " << format.Depth << " bits, "
                       << width << " x " << height << (interlaced ? ", interlaced" : "")
                       << (transparency ? ", tRNS" : ""));
          png_uint_32 expectedWidth = 0, expectedHeight = 0;
          const std::vector<std::uint32_t> expected =
              LibpngPixels(file, expectedWidth, expectedHeight);
          TDecodedImage image;
          ASSERT_EQ(DecodeImage(file, image), "");
          // The sizes come first because the same index means the same place just when the widths
          // agree.
          ASSERT_EQ(image.Width, static_cast<std::int32_t>(expectedWidth));
          ASSERT_EQ(image.Height, static_cast<std::int32_t>(expectedHeight));
          for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(image.Pixels[i], expected[i]) << "at pixel " << i;
          }
        }
      }
    }
  }
  // Guards against a skip or a shortened table that would let the loops pass with little tested.
  EXPECT_GT(files, 300);
}
}  // namespace
