// Sine and cosine where the C library's extended-precision functions are exact to the last bits
// near the multiples of pi too, as glibc's are.
#include <cmath>

#include "platform/SysUtils.h"

long double Sin(long double radians) {
  return std::sin(radians);
}
long double Cos(long double radians) {
  return std::cos(radians);
}
