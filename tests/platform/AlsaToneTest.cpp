// Tones on Linux: what ALSA's default device receives, written to a file by ALSA's own file
// plugin over its null device, configured in a home folder of the test's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Sound.h"
#include "platform/TonePlayer.h"

namespace {

TEST(AlsaToneTest, TheDefaultDeviceReceivesTheWholeWave) {
  char folder[] = "/tmp/malorix-sound-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string home = folder, raw = home + "/tone.raw";
  std::ofstream(home + "/.asoundrc")
      << "pcm.!default { type file slave.pcm \"null\" file \"" << raw << "\" format \"raw\" }\n";
  setenv("HOME", folder, 1);
  StartSystemTone(440, 100);
  EndSystemTone(false);
  std::ifstream in(raw, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> wave(ToneSampleRate / 10);
  ToneSamples(440, ToneSampleRate / 10, 0, wave.data(), wave.size());
  ASSERT_EQ(bytes.size(), wave.size() * 2) << "ALSA did not get the tone";
  EXPECT_TRUE(
      std::equal(wave.begin(), wave.end(), reinterpret_cast<const std::int16_t*>(bytes.data())));
  std::remove(raw.c_str());
  std::remove((home + "/.asoundrc").c_str());
  rmdir(folder);
}

}  // namespace
