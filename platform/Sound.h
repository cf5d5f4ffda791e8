// The system's sound output, for the kit's tones: one tone at a time, played while the program
// waits out its length. posix/ plays through ALSA, windows/ through waveOut, web/ through the
// page's Web Audio. Where a system has no sound output, a tone is silence.
#pragma once

#include <cstdint>

// Starts a tone of the frequency (1 to 20000 Hz; 0 plays nothing) and length and returns at
// once; a tone still playing is cut short first. No sound output: nothing sounds, no error.
void StartSystemTone(std::int32_t frequency, std::int32_t milliseconds);
// Returns once the tone started last has ended; at once, silencing it, if cutShort. Without a
// tone, at once.
void EndSystemTone(bool cutShort);
