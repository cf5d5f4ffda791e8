// Tones on Windows, through waveOut's default device: a few pieces queued at a time, each
// handed back through an event once played.
#include <windows.h>

#include <array>
#include <vector>

#include "platform/Sound.h"
#include "platform/TonePlayer.h"

namespace {
// The event is only a hint: the done flags are looked at again at least this often.
constexpr DWORD PollMilliseconds = 100;

// Plays 16-bit mono samples through a ring of three buffers. Write blocks while the next buffer in
// the ring is still queued, which keeps the caller at most three pieces ahead of the sound. The
// object owns the wave handle and the event and closes both.
class TWaveOutDevice final : public TSoundDevice {
 public:
  TWaveOutDevice(HWAVEOUT wave, HANDLE done) : wave_(wave), done_(done) {}
  ~TWaveOutDevice() override {
    // The reset hands every queued buffer back, and only then may the headers be unprepared and
    // the device closed. The event goes last, because the device signals it.
    waveOutReset(wave_);
    for (TBuffer& buffer : buffers_) Unprepare(buffer);
    waveOutClose(wave_);
    CloseHandle(done_);
  }

  bool Write(const std::int16_t* samples, std::size_t count) override {
    TBuffer& buffer = buffers_[next_];
    next_ = (next_ + 1) % buffers_.size();
    while (buffer.Queued && !(buffer.Header.dwFlags & WHDR_DONE))
      WaitForSingleObject(done_, PollMilliseconds);
    Unprepare(buffer);
    // The device reads the samples after Write has returned, so they are copied into the buffer,
    // which is left alone until its header is marked done.
    buffer.Samples.assign(samples, samples + count);
    buffer.Header = {};
    buffer.Header.lpData = reinterpret_cast<LPSTR>(buffer.Samples.data());
    buffer.Header.dwBufferLength = static_cast<DWORD>(count * sizeof(std::int16_t));
    if (waveOutPrepareHeader(wave_, &buffer.Header, sizeof buffer.Header) != MMSYSERR_NOERROR)
      return false;
    buffer.Queued = waveOutWrite(wave_, &buffer.Header, sizeof buffer.Header) == MMSYSERR_NOERROR;
    return buffer.Queued;
  }

  void Finish(bool cutShort) override {
    if (cutShort) return;  // the destructor's reset drops what is queued
    // Buffers that were never queued are passed over, so a tone shorter than three pieces does not
    // wait on them.
    for (TBuffer& buffer : buffers_)
      while (buffer.Queued && !(buffer.Header.dwFlags & WHDR_DONE))
        WaitForSingleObject(done_, PollMilliseconds);
  }

 private:
  struct TBuffer {
    WAVEHDR Header{};
    std::vector<std::int16_t> Samples;
    bool Queued = false;
  };
  void Unprepare(TBuffer& buffer) {
    // Clearing Queued makes a second call for the same buffer do nothing.
    if (buffer.Queued) waveOutUnprepareHeader(wave_, &buffer.Header, sizeof buffer.Header);
    buffer.Queued = false;
  }

  HWAVEOUT wave_;
  HANDLE done_;
  std::array<TBuffer, 3> buffers_;
  std::size_t next_ = 0;
};

std::unique_ptr<TSoundDevice> OpenWaveOut() {
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = ToneSampleRate;
  format.wBitsPerSample = 16;
  // One channel of 16 bits makes 2 bytes a sample frame, hence also the doubled rate below.
  format.nBlockAlign = 2;
  format.nAvgBytesPerSec = ToneSampleRate * 2;
  // Auto-reset: a wait uses the signal up, and a stray one only causes another look at the flag.
  HANDLE done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (!done) return nullptr;
  HWAVEOUT wave = nullptr;
  if (waveOutOpen(&wave, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(done), 0,
                  CALLBACK_EVENT) != MMSYSERR_NOERROR) {
    CloseHandle(done);
    return nullptr;
  }
  return std::make_unique<TWaveOutDevice>(wave, done);
}
}  // namespace

void StartSystemTone(std::int32_t frequency, std::int32_t milliseconds) {
  StartToneThread(frequency, milliseconds, OpenWaveOut);
}

void EndSystemTone(bool cutShort) {
  EndToneThread(cutShort);
}
