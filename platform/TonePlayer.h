// What the systems with threads share in playing a tone: a thread writes the wave into the
// system's sound device piece by piece while the program waits, so that the program's pump goes
// on and a tone of any length needs no more memory than one piece.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// The samples' rate: 16-bit mono at 44100 Hz, which every sound output takes.
constexpr std::int32_t ToneSampleRate = 44100;

// A sound output opened for one tone.
class TSoundDevice {
 public:
  virtual ~TSoundDevice() = default;
  // Plays the samples after those written before, returning once the device holds them; false
  // when the device failed, which ends the tone.
  virtual bool Write(const std::int16_t* samples, std::size_t count) = 0;
  // Returns once what was written has been played, or at once, dropping it, if cutShort.
  virtual void Finish(bool cutShort) = 0;
};

// Opens the system's sound output; none where there is none.
using TOpenSoundDevice = std::unique_ptr<TSoundDevice> (*)();

// StartSystemTone and EndSystemTone (Sound.h) for a system whose devices open through open.
void StartToneThread(std::int32_t frequency, std::int32_t milliseconds, TOpenSoundDevice open);
void EndToneThread(bool cutShort);

// The samples first to first + count of the tone: a sine at a quarter of full scale, faded in
// and out over 5 ms so that it starts and ends without a click.
void ToneSamples(std::int32_t frequency, std::int64_t total, std::int64_t first,
                 std::int16_t* samples, std::size_t count);
