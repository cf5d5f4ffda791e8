// The kit's picture decoder beside libpng's, on the same PNG files in one run: the picture
// viewer's garden (320 x 240) and a picture of a large window (1280 x 720, noisy, as a photo
// compresses), each decoded to 8-bit RGBA.
#include <benchmark/benchmark.h>
#include <png.h>

#include <fstream>
#include <iterator>
#include <random>

#include "platform/image/ImageDecode.h"

namespace {
// A file that cannot be opened yields an empty vector at this point, not an error.
std::vector<std::uint8_t> Garden() {
  std::ifstream file(GARDEN_PNG, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// Encodes a synthetic picture in memory; the fixed seed gives the same pixels on every run.
std::vector<std::uint8_t> LargeWindow() {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 1280;
  image.height = 720;
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> pixels(1280 * 720 * 3);
  std::mt19937 random(1);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    // 3840 is the bytes in a row (1280 * 3), so i / 3 % 1280 is the column and i / 3840 the row.
    // Column 100, row 30 gives 20 + 10 plus noise of 0 to 7, drawn anew for each channel. Sums
    // above 255 wrap round in the cast.
    pixels[i] = static_cast<std::uint8_t>((i / 3 % 1280) / 5 + (i / 3840) / 3 + random() % 8);
  }
  // An upper bound for the buffer; the write then stores the real length in size, and the resize
  // below cuts off the unused tail.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::vector<std::uint8_t> png(size);
  png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, nullptr);
  png.resize(size);
  return png;
}

void Kit(benchmark::State& state, const std::vector<std::uint8_t>& file) {
  for (auto _ : state) {
    TDecodedImage image;
    // The decoder returns an error text, so an empty one means success.
    if (!DecodeImage(file, image).empty()) state.SkipWithError("not decoded");
    benchmark::DoNotOptimize(image.Pixels.data());
  }
}

void Libpng(benchmark::State& state, const std::vector<std::uint8_t>& file) {
  for (auto _ : state) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&image, file.data(), file.size());
    // Set after the header is read, which fills in the file's own format, and before the buffer is
    // sized from it: 320 x 240 in RGBA needs 307200 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
      state.SkipWithError("not decoded");
    }
    benchmark::DoNotOptimize(pixels.data());
  }
}

// Encoded or read once before main, so neither file access nor encoding is timed.
const std::vector<std::uint8_t> garden = Garden();
const std::vector<std::uint8_t> large = LargeWindow();
BENCHMARK_CAPTURE(Kit, Garden320x240, garden)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Libpng, Garden320x240, garden)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Kit, Noisy1280x720, large)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Libpng, Noisy1280x720, large)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
