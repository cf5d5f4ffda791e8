// The double-click rule.
#include "ClickTracker.h"

#include <cstdlib>

bool TClickTracker::Press(TMouseButton button, std::int32_t x, std::int32_t y, std::uint32_t time) {
  if (button != mbLeft) {
    armed_ = false;
    return false;
  }
  // Unsigned difference, so that the server's clock wrapping around changes nothing.
  const bool isDouble = armed_ && time - time_ <= DoubleClickTime &&
                        std::abs(x - x_) <= DoubleClickDistance &&
                        std::abs(y - y_) <= DoubleClickDistance;
  armed_ = !isDouble;
  x_ = x;
  y_ = y;
  time_ = time;
  return isDouble;
}
