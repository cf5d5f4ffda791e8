// Who hears of a surface's changed rectangles (TSurface::OnChange): any callable taking the
// rectangle, called as one that never throws. The surface reports from its writers' destructors,
// where an exception would end the program anyway; said so, the report is a plain call in the
// browser too, not one through its exceptions' trampolines. Copies of a listener share it.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "../Types.h"

class TChangeListener {
 public:
  TChangeListener() = default;
  template <class TCallable>
  requires(std::is_invocable_v<TCallable&, const TRect&> &&
           !std::is_same_v<std::decay_t<TCallable>, TChangeListener>)
      TChangeListener(TCallable listener)
      : heard_(std::make_shared<THeard<TCallable>>(std::move(listener))) {}

  explicit operator bool() const { return heard_ != nullptr; }
  void operator()(const TRect& rect) const noexcept { heard_->Hear(rect); }

 private:
  struct THearing {
    virtual ~THearing() = default;
    virtual void Hear(const TRect& rect) noexcept = 0;
  };
  template <class TCallable>
  struct THeard final : THearing {
    explicit THeard(TCallable listener) : Listener(std::move(listener)) {}
    void Hear(const TRect& rect) noexcept override { Listener(rect); }
    TCallable Listener;
  };
  std::shared_ptr<THearing> heard_;
};
