// How FLTK's input becomes the platform's: the Windows virtual-key code of a key, the 8-bit
// Windows-1252 character a key stroke typed, and the shift state of the modifiers and buttons.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Forms.h"

// FLTK's key (Fl::event_key()) as a Windows virtual-key code; 0 for a key Windows has no code for.
std::uint16_t VirtualKeyOf(int fltkKey);

// The character a stroke typed, as the platform's key-press event delivers it, or -1 for none.
// fltkState is Fl::event_state(), text the UTF-8 that FLTK's input method produced.
int CharacterOf(int fltkKey, int fltkState, std::string_view text);

TShiftState ShiftStateOf(int fltkState);
