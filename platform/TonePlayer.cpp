// The tone thread of the systems with threads: one tone at a time, cut short by the next or by
// the end of the run.
#include "TonePlayer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

namespace {
constexpr std::size_t Piece = 2205;  // 50 ms
constexpr double Amplitude = 0.25 * 32767;
constexpr std::int64_t Fade = ToneSampleRate / 200;  // 5 ms

struct TPlaying {
  std::thread Thread;
  std::atomic<bool> Stop{false};
};
// Never destroyed: a run that exits during a tone must not meet a joinable thread's destructor.
TPlaying* playing = nullptr;

void Play(std::int32_t frequency, std::int32_t milliseconds, TOpenSoundDevice open,
          const std::atomic<bool>& stop) {
  const std::unique_ptr<TSoundDevice> device = open();
  if (!device) return;
  const std::int64_t total = std::int64_t{milliseconds} * ToneSampleRate / 1000;
  std::vector<std::int16_t> samples(Piece);
  for (std::int64_t first = 0; first < total && !stop; first += Piece) {
    const auto count = static_cast<std::size_t>(std::min<std::int64_t>(Piece, total - first));
    ToneSamples(frequency, total, first, samples.data(), count);
    if (!device->Write(samples.data(), count)) break;
  }
  device->Finish(stop);
}
}  // namespace

void ToneSamples(std::int32_t frequency, std::int64_t total, std::int64_t first,
                 std::int16_t* samples, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::int64_t n = first + static_cast<std::int64_t>(i);
    // The phase of whole periods is dropped first, so that a long tone keeps its precision.
    const std::int64_t cycle = (n * frequency) % ToneSampleRate;
    const double wave =
        std::sin(2 * std::numbers::pi * static_cast<double>(cycle) / ToneSampleRate);
    const double fade =
        static_cast<double>(std::min({n, total - 1 - n, Fade})) / static_cast<double>(Fade);
    samples[i] = static_cast<std::int16_t>(std::lround(Amplitude * wave * std::max(fade, 0.0)));
  }
}

void StartToneThread(std::int32_t frequency, std::int32_t milliseconds, TOpenSoundDevice open) {
  EndToneThread(true);
  if (frequency <= 0 || milliseconds <= 0) return;
  playing = new TPlaying;
  playing->Thread = std::thread(Play, frequency, milliseconds, open, std::cref(playing->Stop));
}

void EndToneThread(bool cutShort) {
  if (!playing) return;
  if (cutShort) playing->Stop = true;
  playing->Thread.join();
  delete playing;
  playing = nullptr;
}
