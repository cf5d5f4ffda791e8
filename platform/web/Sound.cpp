// Tones in the browser, through the page's Web Audio (page.js): scheduled there at once, so the
// program's wait is all the playing needs.
#include <emscripten.h>

#include "platform/Sound.h"

namespace {
EM_JS(void, JsTone, (int frequency, int milliseconds),
      { Module.malorix.tone(frequency, milliseconds); });
EM_JS(void, JsStopTone, (), { Module.malorix.stopTone(); });
}  // namespace

void StartSystemTone(std::int32_t frequency, std::int32_t milliseconds) {
  JsTone(frequency, milliseconds);
}

void EndSystemTone(bool cutShort) {
  if (cutShort) JsStopTone();
}
