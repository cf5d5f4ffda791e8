// Writing the decoder tests' PNG files through libpng, into memory.
#include "PngWriter.h"

#include <png.h>

#include <functional>
#include <stdexcept>

namespace {
// Samples per pixel as stored in a row. A palette image falls under the default, since it stores a
// single index per pixel.
int Channels(int colorType) {
  switch (colorType) {
    case PNG_COLOR_TYPE_RGB:
      return 3;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 2;
    case PNG_COLOR_TYPE_RGBA:
      return 4;
    default:
      return 1;
  }
}

// libpng reports its errors by longjmp: its calls run here, where no local of the caller lives
// across the jump.
bool Guarded(png_structp png, const std::function<void()>& calls) {
  // Returns 0 when first set and non-zero when libpng jumps back, which turns the error into
  // false. The calls have to run inside this function, as the jump target is valid just while its
  // frame exists.
  if (setjmp(png_jmpbuf(png))) return false;
  calls();
  return true;
}

// The order matters: the header, compression settings, palette and transparency are handed over
// before png_write_info puts out the chunks that precede the image data; the rows and the closing
// chunk follow.
void Write(png_structp png, png_infop info, const TPngSpec& shape,
           std::vector<std::vector<png_byte>>& rows, int paletteSize, std::uint32_t maxSample,
           std::vector<std::uint8_t>& file, std::mt19937& random) {
  png_set_write_fn(
      png, &file,
      [](png_structp p, png_bytep data, png_size_t size) {
        // The pointer is the file vector given to png_set_write_fn; each piece is appended, so the
        // bytes gather in the order libpng emits them.
        auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
        out->insert(out->end(), data, data + size);
      },
      nullptr);
  png_set_IHDR(png, info, shape.Width, shape.Height, shape.Depth, shape.ColorType,
               shape.Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, shape.Level);
  png_set_compression_strategy(png, shape.Strategy);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, shape.Filters);
  std::vector<png_color> palette(paletteSize);
  std::vector<png_byte> alphas;
  png_color_16 key{};
  if (paletteSize) {
    for (png_color& c : palette) {
      c = {static_cast<png_byte>(random()), static_cast<png_byte>(random()),
           static_cast<png_byte>(random())};
    }
    png_set_PLTE(png, info, palette.data(), paletteSize);
  }
  if (shape.Transparency) {
    if (paletteSize) {
      // Fewer alphas than entries: the rest stay opaque.
      alphas.resize(std::max(1, paletteSize / 2));
      for (png_byte& a : alphas) a = static_cast<png_byte>(random());
      png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    } else {
      // Has to be the same maxSample / 3 that WritePngWithLibpng mixes into the samples, or no
      // pixel would match it: 85 at 8 bits, 21845 at 16. Grey images use key.gray, RGB images the
      // other three.
      const auto value = static_cast<png_uint_16>(maxSample / 3);
      key.gray = key.red = key.green = key.blue = value;
      png_set_tRNS(png, info, nullptr, 0, &key);
    }
  }
  png_write_info(png, info);
  std::vector<png_bytep> pointers;
  for (auto& row : rows) pointers.push_back(row.data());
  // Takes whole rows even for an interlaced file; libpng splits them into the Adam7 passes itself.
  png_write_image(png, pointers.data());
  png_write_end(png, info);
}
}  // namespace

std::vector<std::uint8_t> WritePngWithLibpng(const TPngSpec& shape, std::mt19937& random) {
  const int channels = Channels(shape.ColorType);
  // Rounds the bits up to whole bytes: 13 samples of 1 bit need (13 + 7) / 8 = 2.
  const int rowBytes = (shape.Width * channels * shape.Depth + 7) / 8;
  // Palette images use fewer entries than their depth allows, but every index they hold exists.
  const int paletteSize = shape.ColorType == PNG_COLOR_TYPE_PALETTE
                              ? std::max(1, (1 << shape.Depth) - (shape.Depth > 1 ? 1 : 0))
                              : 0;
  // The rows start as zeros, which the packing of small samples below relies on, since it only
  // sets bits.
  std::vector<std::vector<png_byte>> rows(shape.Height, std::vector<png_byte>(rowBytes));
  const int samplesPerRow = shape.Width * channels;
  const std::uint32_t maxSample = (1u << shape.Depth) - 1;
  for (auto& row : rows) {
    for (int i = 0; i < samplesPerRow; ++i) {
      std::uint32_t sample = random() & maxSample;
      // Keeps the index inside the palette: at 4 bits there are 15 entries, so a drawn 15 becomes
      // 0.
      if (paletteSize) sample %= paletteSize;
      // Few distinct values, so that the transparent one occurs.
      if (shape.Transparency && !paletteSize && random() % 2) sample = maxSample / 3;
      // PNG stores 16-bit samples high byte first: 0x1234 goes in as 0x12, 0x34.
      if (shape.Depth == 16) {
        row[2 * i] = static_cast<png_byte>(sample >> 8);
        row[2 * i + 1] = static_cast<png_byte>(sample);
      } else if (shape.Depth == 8) {
        row[i] = static_cast<png_byte>(sample);
      } else {
        // Samples below 8 bits fill each byte from its high end. At 2 bits, sample 5 starts at bit
        // 10, so it goes into byte 1, shifted left by 8 - 2 - 2 = 4.
        const int bit = i * shape.Depth;
        row[bit / 8] |= static_cast<png_byte>(sample << (8 - shape.Depth - bit % 8));
      }
    }
  }

  std::vector<std::uint8_t> file;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (!Guarded(png, [&] { Write(png, info, shape, rows, paletteSize, maxSample, file, random); })) {
    // Nothing frees the libpng structures by itself, so they are destroyed before the throw as
    // well as on the normal way out.
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng could not write the test file");
  }
  png_destroy_write_struct(&png, &info);
  return file;
}
