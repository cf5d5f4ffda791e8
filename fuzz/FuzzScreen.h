// The one window of a fuzz target that draws through the kit: a headless screen of the target's
// size, opened before the first input and kept for the whole run.
#pragma once

#include <memory>

#include "kit/mMalorix.h"
#include "platform/headless/HeadlessBackend.h"

inline void OpenFuzzScreen(TSize size) {
  static const bool opened = [size] {
    UseBackend(std::make_unique<THeadlessBackend>(size));
    Bildschirm::Create().release();  // the screen lives as long as the process, as in a program
    return true;
  }();
  (void)opened;
}
