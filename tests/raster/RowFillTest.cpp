// The fills' inner loops against one pixel at a time: every start and length around the widths
// they store at, each raster operation, each pattern row.
#include <gtest/gtest.h>

#include <vector>

#include "platform/raster/RowFill.h"

namespace {

constexpr TColor Color = 0x00345678, FlipBits = 0x00FFEEDD;

// A varied background, the same at each call, so a row and its expectation start equal. 120 pixels
// leave room past the longest run, which ends at 8 + 70 = 78, so a write beyond the end shows.
std::vector<TColor> Row() {
  std::vector<TColor> row(120);
  for (std::size_t i = 0; i < row.size(); ++i)
    row[i] = static_cast<TColor>(i * 0x9E3779B1u) & ColorMask;
  return row;
}

TEST(RowFill, SetsAndFlipsExactlyTheRun) {
  for (std::int64_t start = 0; start < 9; ++start)
    for (std::int64_t n = 0; n <= 70; ++n) {
      std::vector<TColor> set = Row(), flipped = Row(), expectSet = Row(), expectFlipped = Row();
      RowFill::Set(set.data() + start, n, Color);
      RowFill::Flip(flipped.data() + start, n, FlipBits);
      for (std::int64_t x = start; x < start + n; ++x) {
        expectSet[x] = Color;
        expectFlipped[x] ^= FlipBits;
      }
      ASSERT_EQ(set, expectSet) << start << "+" << n;
      ASSERT_EQ(flipped, expectFlipped) << start << "+" << n;
    }
}

// Bit x & 7 of the mask decides column x, counted from the row's start and not from x0. Mask 0x08
// paints columns 3, 11, 19 and so on; a run from x0 = 5 first paints 11, not 8. An empty run, x1
// == x0, must change nothing.
TEST(RowFill, PatternsTakeTheirBitFromTheColumn) {
  for (const std::uint8_t mask : {0x01, 0x08, 0x81, 0x55, 0xF0, 0xFE})
    for (std::int64_t x0 = 0; x0 < 10; ++x0)
      for (std::int64_t x1 = x0; x1 <= x0 + 40; ++x1)
        for (const bool flip : {false, true}) {
          std::vector<TColor> row = Row(), expected = Row();
          RowFill::Pattern(row.data(), x0, x1, mask, flip ? FlipBits : Color, flip);
          for (std::int64_t x = x0; x < x1; ++x)
            if (mask >> (x & 7) & 1) expected[x] = flip ? expected[x] ^ FlipBits : Color;
          ASSERT_EQ(row, expected) << int{mask} << " " << x0 << ".." << x1 << " flip " << flip;
        }
}

}  // namespace
