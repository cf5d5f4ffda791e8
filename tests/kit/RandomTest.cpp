// The kit's random numbers: the generator's published first outputs, the bounds, no bias to a
// face, and the seeds: the program's, the backend's fixed one in a scripted run.
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "KitFixture.h"

namespace {

std::vector<std::int32_t> Draw(std::int32_t n, int count) {
  std::vector<std::int32_t> drawn;
  for (int i = 0; i < count; ++i) drawn.push_back(Random(n));
  return drawn;
}

class RandomTest : public KitTest {};

TEST_F(RandomTest, IsPcg32OfTheSeedOnStream54) {
  // PCG32's own demonstration, seed 42 on stream 54, gives 0xa15c02b7, 0x7b47f409, 0xba1d3330,
  // 0x83d2f293; the largest bound keeps them whole but for the rest after 2^31 - 1.
  RandomSeed(42);
  constexpr std::uint32_t Bound = std::numeric_limits<std::int32_t>::max();
  const std::vector<std::int32_t> expected = {static_cast<std::int32_t>(0xa15c02b7u % Bound),
                                              static_cast<std::int32_t>(0x7b47f409u % Bound),
                                              static_cast<std::int32_t>(0xba1d3330u % Bound),
                                              static_cast<std::int32_t>(0x83d2f293u % Bound)};
  EXPECT_EQ(Draw(std::numeric_limits<std::int32_t>::max(), 4), expected);
}

TEST_F(RandomTest, BelowOneIsZeroAndDrawsNothing) {
  RandomSeed(7);
  const std::vector<std::int32_t> plain = Draw(1000, 3);
  RandomSeed(7);
  for (const std::int32_t n : {0, -1, std::numeric_limits<std::int32_t>::min()})
    EXPECT_EQ(Random(n), 0) << n;
  EXPECT_EQ(Random(1), 0);
  // Random(1) drew one number; the others none.
  EXPECT_EQ(Draw(1000, 2), std::vector<std::int32_t>(plain.begin() + 1, plain.end()));
}

TEST_F(RandomTest, EveryFaceComesUpAboutEquallyOften) {
  RandomSeed(2024);
  std::array<int, 6> counts{};
  constexpr int Throws = 60000;
  for (int i = 0; i < Throws; ++i) {
    const std::int32_t face = Random(6);
    ASSERT_GE(face, 0);
    ASSERT_LT(face, 6);
    ++counts[static_cast<std::size_t>(face)];
  }
  // 10000 expected each; 5 standard deviations are about 456.
  for (const int count : counts) EXPECT_NEAR(count, Throws / 6, 500);
  // A bound just above half the range, where a plain remainder would favour the low half by 2:1.
  constexpr std::int32_t Large = (1 << 30) + (1 << 29);
  int low = 0;
  for (int i = 0; i < 30000; ++i) low += Random(Large) < (1 << 29);
  EXPECT_NEAR(low, 10000, 500);
}

TEST_F(RandomTest, TheSameSeedGivesTheSameNumbers) {
  RandomSeed(5);
  const std::vector<std::int32_t> first = Draw(100, 20);
  RandomSeed(6);
  EXPECT_NE(Draw(100, 20), first);
  RandomSeed(5);
  EXPECT_EQ(Draw(100, 20), first);
}

TEST_F(RandomTest, UnseededTheNumbersStartFromTheBackendsSeed) {
  // In a process of its own, so that no earlier draw has seeded the numbers.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        backend_->SetStartingRandomSeed(77);
        const std::vector<std::int32_t> unseeded = Draw(1000, 10);
        RandomSeed(77);
        std::exit(Draw(1000, 10) == unseeded ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(THeadlessBackend().StartingRandomSeed(), THeadlessBackend::DefaultRandomSeed);
}

}  // namespace
