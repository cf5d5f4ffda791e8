// Tones on Linux, through ALSA's default device. The library is loaded when the first tone
// sounds, not linked: a program built on the kit runs on a machine without ALSA too, silently,
// and a program built on the installed kit needs no ALSA package to link.
#include <alsa/asoundlib.h>
#include <dlfcn.h>

#include "platform/Sound.h"
#include "platform/TonePlayer.h"

namespace {
// The few calls the tones need, from libasound.so.2.
struct TAlsa {
  decltype(&snd_pcm_open) Open = nullptr;
  decltype(&snd_pcm_nonblock) NonBlock = nullptr;
  decltype(&snd_pcm_set_params) SetParams = nullptr;
  decltype(&snd_pcm_writei) WriteI = nullptr;
  decltype(&snd_pcm_recover) Recover = nullptr;
  decltype(&snd_pcm_drain) Drain = nullptr;
  decltype(&snd_pcm_drop) Drop = nullptr;
  decltype(&snd_pcm_close) Close = nullptr;
  decltype(&snd_lib_error_set_handler) SetErrorHandler = nullptr;
};

template <class T>
bool Load(void* library, const char* name, T& function) {
  function = reinterpret_cast<T>(dlsym(library, name));
  return function != nullptr;
}

// ALSA's own complaints (no card, no configuration) would reach the program's stderr.
void Silent(const char*, int, const char*, int, const char*, ...) {}

// Loaded once; none when the library or one of its calls is missing.
const TAlsa* Alsa() {
  static const TAlsa* alsa = []() -> const TAlsa* {
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    static TAlsa loaded;
    if (!Load(library, "snd_pcm_open", loaded.Open) ||
        !Load(library, "snd_pcm_nonblock", loaded.NonBlock) ||
        !Load(library, "snd_pcm_set_params", loaded.SetParams) ||
        !Load(library, "snd_pcm_writei", loaded.WriteI) ||
        !Load(library, "snd_pcm_recover", loaded.Recover) ||
        !Load(library, "snd_pcm_drain", loaded.Drain) ||
        !Load(library, "snd_pcm_drop", loaded.Drop) ||
        !Load(library, "snd_pcm_close", loaded.Close) ||
        !Load(library, "snd_lib_error_set_handler", loaded.SetErrorHandler))
      return nullptr;
    loaded.SetErrorHandler(Silent);
    return &loaded;
  }();
  return alsa;
}

class TAlsaDevice final : public TSoundDevice {
 public:
  TAlsaDevice(const TAlsa& alsa, snd_pcm_t* pcm) : alsa_(alsa), pcm_(pcm) {}
  ~TAlsaDevice() override { alsa_.Close(pcm_); }

  bool Write(const std::int16_t* samples, std::size_t count) override {
    while (count > 0) {
      snd_pcm_sframes_t written = alsa_.WriteI(pcm_, samples, count);
      if (written < 0) written = alsa_.Recover(pcm_, static_cast<int>(written), 1);
      if (written < 0) return false;
      samples += written;
      count -= static_cast<std::size_t>(written);
    }
    return true;
  }
  void Finish(bool cutShort) override { cutShort ? alsa_.Drop(pcm_) : alsa_.Drain(pcm_); }

 private:
  const TAlsa& alsa_;
  snd_pcm_t* pcm_;
};

std::unique_ptr<TSoundDevice> OpenAlsa() {
  const TAlsa* alsa = Alsa();
  if (!alsa) return nullptr;
  snd_pcm_t* pcm = nullptr;
  // Opened without waiting, so that a device another program holds means silence, not a hang.
  if (alsa->Open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return nullptr;
  constexpr unsigned Latency = 50000;  // microseconds
  if (alsa->NonBlock(pcm, 0) < 0 ||
      alsa->SetParams(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, ToneSampleRate, 1,
                      Latency) < 0) {
    alsa->Close(pcm);
    return nullptr;
  }
  return std::make_unique<TAlsaDevice>(*alsa, pcm);
}
}  // namespace

void StartSystemTone(std::int32_t frequency, std::int32_t milliseconds) {
  StartToneThread(frequency, milliseconds, OpenAlsa);
}

void EndSystemTone(bool cutShort) {
  EndToneThread(cutShort);
}
