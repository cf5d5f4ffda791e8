// A benchmark's own X connection to the virtual desktop: key strokes through XTest and reads of
// the desktop's pixels in one stream, so that each read comes after the stroke it looks for.
// Kept apart, since Xlib's macros clash with our names.
#pragma once

#include <string>
#include <vector>

#include "platform/Types.h"

struct _XDisplay;

class TDesktopWatcher {
 public:
  explicit TDesktopWatcher(const std::string& display);
  ~TDesktopWatcher();
  TDesktopWatcher(const TDesktopWatcher&) = delete;
  TDesktopWatcher& operator=(const TDesktopWatcher&) = delete;

  bool Ready() const { return display_ != nullptr; }
  // A press and release of the key as X names its keysym ("Left"), sent at once.
  void Strike(const char* keyName);
  // The window's pixels in the rectangle, as ServerPixels reads them.
  std::vector<TColor> Read(unsigned long window, const TRect& rect);

 private:
  _XDisplay* display_;
};
