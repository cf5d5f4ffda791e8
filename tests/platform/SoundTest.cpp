// The tones of the systems with threads: the wave itself, and a tone on whatever sound output the
// machine has, or none.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/Sound.h"
#include "platform/TonePlayer.h"

namespace {

std::vector<std::int16_t> Wave(std::int32_t frequency, std::int64_t total) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(total));
  ToneSamples(frequency, total, 0, samples.data(), samples.size());
  return samples;
}

TEST(ToneSamplesTest, ASineOfTheFrequencyFadedInAndOut) {
  const std::vector<std::int16_t> wave = Wave(440, ToneSampleRate);
  EXPECT_EQ(wave.front(), 0);
  EXPECT_EQ(wave.back(), 0);
  EXPECT_EQ(*std::max_element(wave.begin(), wave.end()), 8192);
  EXPECT_EQ(*std::min_element(wave.begin(), wave.end()), -8192);
  // 440 periods in a second: twice as many changes of sign.
  int signChanges = 0;
  bool negative = false;
  for (const std::int16_t sample : wave) {
    if (sample == 0 || (sample < 0) == negative) continue;
    negative = sample < 0;
    ++signChanges;
  }
  EXPECT_NEAR(signChanges, 880, 1);
  // Pieces join up to the same wave as one call makes.
  std::vector<std::int16_t> pieces(wave.size());
  for (std::size_t first = 0; first < wave.size(); first += 1000)
    ToneSamples(440, ToneSampleRate, static_cast<std::int64_t>(first), pieces.data() + first,
                std::min<std::size_t>(1000, wave.size() - first));
  EXPECT_EQ(pieces, wave);
}

TEST(SystemToneTest, EndsWhetherOrNotASoundOutputIsThere) {
  // Whatever this machine has (in a container mostly no card): the tone ends, nothing hangs.
  StartSystemTone(440, 30);
  EndSystemTone(false);
  StartSystemTone(0, 30);
  EndSystemTone(false);
  EndSystemTone(true);
  StartSystemTone(440, 60000);
  EndSystemTone(true);
}

}  // namespace
