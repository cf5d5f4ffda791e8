// PNG files for the decoder's tests, written by libpng from random samples: every colour type
// and depth, with a palette, a transparency chunk, interlacing and zlib settings as asked.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

struct TPngSpec {
  int Width;
  int Height;
  int ColorType;
  int Depth;
  bool Interlaced;
  // A tRNS chunk: alphas for part of the palette, or one grey or RGB value made transparent (one
  // that the samples use, so that it shows).
  bool Transparency;
  int Level;
  int Strategy;
  int Filters;
};

std::vector<std::uint8_t> WritePngWithLibpng(const TPngSpec& shape, std::mt19937& random);
