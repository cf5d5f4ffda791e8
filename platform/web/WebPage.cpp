// The calls into page.js. Each is a small piece of JavaScript compiled into the program.
#include "WebPage.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

#include "platform/raster/Surface.h"
#include "platform/raster/TextEncoding.h"

namespace {
// The most pixels put on a canvas at once, so that the buffer for them stays small.
constexpr std::int32_t StripPixels = 1 << 16;

// How many events wait in the page's queue, kept by page.js: the pump, called hundreds of
// thousands of times a second, looks here instead of calling out.
volatile std::int32_t waitingEvents = 0;

// clang-format off
EM_JS(void, JsStart, (volatile std::int32_t* waiting), { Module.malorix.start(waiting); });
EM_JS(int, JsViewportWidth, (), { return Module.malorix.viewport()[0]; });
EM_JS(int, JsViewportHeight, (), { return Module.malorix.viewport()[1]; });
EM_JS(void, JsSetTitle, (const char* title, int size), {
  Module.malorix.setTitle(Module.malorix.utf8(title, size));
});
EM_JS(void, JsCreateCanvas, (int id), { Module.malorix.createCanvas(id); });
EM_JS(void, JsDestroyCanvas, (int id), { Module.malorix.destroyCanvas(id); });
EM_JS(void, JsShowCanvas, (int id, int left, int top, int width, int height, bool raise), {
  Module.malorix.showCanvas(id, left, top, width, height, raise);
});
EM_JS(void, JsHideCanvas, (int id), { Module.malorix.hideCanvas(id); });
EM_JS(void, JsPut, (int id, const void* pixels, int left, int top, int width, int height), {
  Module.malorix.put(id, pixels, left, top, width, height);
});
EM_JS(void, JsPresented, (), { Module.malorix.presented(); });
EM_JS(int, JsNext, (void* fields, char* key, char* code, int size), {
  return Module.malorix.next(fields, key, code, size);
});
EM_ASYNC_JS(void, JsYield, (), { await Module.malorix.yieldToBrowser(); });
EM_ASYNC_JS(void, JsWait, (int milliseconds), { await Module.malorix.waitForInput(milliseconds); });
EM_ASYNC_JS(void, JsShowBox, (int kind, const char* caption, int captionSize, const char* text,
                              int textSize, int x, int y), {
  const page = Module.malorix;
  await page.showBox(kind, page.utf8(caption, captionSize), page.utf8(text, textSize), x, y);
});
EM_JS(void, JsBeep, (), { Module.malorix.beep(); });
EM_JS(void, JsEnd, (int failed), { Module.malorix.end(failed != 0); });
// clang-format on
}  // namespace

namespace WebPage {
void Start() {
  // The page is given this address to write to, so the counter is a static that lives as long as
  // the program. Until Start has run it stays 0 and NextEvent finds nothing.
  JsStart(&waitingEvents);
}

TSize Viewport() {
  return {JsViewportWidth(), JsViewportHeight()};
}

void SetTitle(const std::string& title) {
  const std::string utf8 = TextAsUtf8(title);
  JsSetTitle(utf8.data(), static_cast<int>(utf8.size()));
}

void CreateCanvas(int id) {
  JsCreateCanvas(id);
}

void DestroyCanvas(int id) {
  JsDestroyCanvas(id);
}

void ShowCanvas(int id, const TRect& bounds, bool raise) {
  JsShowCanvas(id, bounds.Left, bounds.Top, bounds.Width(), bounds.Height(), raise);
}

void HideCanvas(int id) {
  JsHideCanvas(id);
}

void Present(int id, const TSurface& surface, const TRect& rect) {
  // The canvas takes opaque RGBA, which the surface's words are once their spare byte is set:
  // set here, where the loop becomes vector instructions, strip by strip into one buffer that
  // the page reads in place. Rows never drawn on are read from the surface's shared row.
  static std::vector<std::uint32_t> strip;
  const std::int32_t width = rect.Width();
  const std::int32_t rows = std::max(1, StripPixels / width);
  strip.resize(static_cast<std::size_t>(width) * std::min(rows, rect.Height()));
  for (std::int32_t top = rect.Top; top < rect.Bottom; top += rows) {
    const std::int32_t bottom = std::min(top + rows, rect.Bottom);
    std::uint32_t* to = strip.data();
    for (std::int32_t y = top; y < bottom; ++y, to += width) {
      const TColor* from = surface.Row(y, rect.Left, rect.Right) + rect.Left;
      for (std::int32_t x = 0; x < width; ++x) to[x] = from[x] | 0xFF000000u;
    }
    JsPut(id, strip.data(), rect.Left, top, width, bottom - top);
  }
  JsPresented();
}

bool NextEvent(TEvent& event) {
  static_assert(offsetof(TEvent, Key) == 8 * sizeof(std::int32_t), "page.js writes 8 fields");
  if (waitingEvents == 0) return false;
  // Clears what the last event left, since the pump reuses one TEvent for its whole loop.
  event = {};
  return JsNext(&event, event.Key, event.Code, sizeof event.Key) != TEvent::None;
}

// Takes nothing from the queue; TWebBackend::WaitForInput asks it first so as not to sleep while
// an event waits.
bool InputPending() {
  return waitingEvents != 0;
}

void YieldToBrowser() {
  JsYield();
}

void WaitForInput(std::int32_t milliseconds) {
  JsWait(milliseconds);
}

void ShowBox(int kind, const std::string& caption, const std::string& text, std::int32_t x,
             std::int32_t y) {
  const std::string utf8Caption = TextAsUtf8(caption), utf8Text = TextAsUtf8(text);
  JsShowBox(kind, utf8Caption.data(), static_cast<int>(utf8Caption.size()), utf8Text.data(),
            static_cast<int>(utf8Text.size()), x, y);
}

void Beep() {
  JsBeep();
}

void End(bool failed) {
  JsEnd(failed);
}
}  // namespace WebPage
