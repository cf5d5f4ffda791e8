// The fuzz targets' input read as a stream of choices. Once the bytes run out every read yields
// zero, so any input, the empty one included, is a valid sequence of operations.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

class TFuzzInput {
 public:
  TFuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool Empty() const { return size_ == 0; }

  std::uint8_t Byte() {
    if (size_ == 0) return 0;
    --size_;
    return *data_++;
  }

  std::uint32_t Bits32() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | Byte();
    return value;
  }

  // One of count choices, 0 <= result < count (count at most 256).
  std::uint32_t Below(std::uint32_t count) { return Byte() % count; }

  // One of count choices, for counts that do not fit in a byte.
  std::uint32_t BelowWide(std::uint32_t count) { return Bits32() % count; }

  // Low to high, both included, for ranges of at most 256 values.
  std::int32_t InRange(std::int32_t low, std::int32_t high) {
    return low + static_cast<std::int32_t>(Below(static_cast<std::uint32_t>(high - low + 1)));
  }

  // Any 32-bit value, the edges of the range as often as the rest.
  std::int32_t AnyInt32() {
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    switch (Below(8)) {
      case 0:
        return Min + InRange(0, 3);
      case 1:
        return Max - InRange(0, 3);
      case 2:
        return (InRange(0, 1) ? 1 : -1) * (std::int32_t{1} << InRange(0, 30));
      default:
        return static_cast<std::int32_t>(Bits32());
    }
  }

  // Any double: NaN, the infinities, the largest and the smallest values and -0 as often as
  // plain numbers of any size.
  double AnyDouble() {
    constexpr double Specials[] = {std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::max(),
                                   -std::numeric_limits<double>::max(),
                                   std::numeric_limits<double>::denorm_min(),
                                   -0.0,
                                   0.0,
                                   1e300,
                                   -1e300,
                                   0.5,
                                   -0.5,
                                   2147483647.5,
                                   -2147483648.5,
                                   72057594037927936.0,  // 2^56
                                   360.0};
    constexpr std::uint32_t SpecialCount = sizeof Specials / sizeof Specials[0];
    const std::uint32_t pick = Below(SpecialCount + 3);
    if (pick < SpecialCount) return Specials[pick];
    if (pick == SpecialCount) return InRange(-128, 127);  // small whole numbers
    if (pick == SpecialCount + 1)
      return static_cast<double>(InRange(-128, 127)) + Byte() / 256.0;  // near the window
    const std::uint64_t bits = std::uint64_t{Bits32()} << 32 | Bits32();
    return std::bit_cast<double>(bits);
  }

  // Up to maxLength bytes of any value.
  std::string Text(std::size_t maxLength) {
    std::string text(Below(static_cast<std::uint32_t>(maxLength + 1)), '\0');
    for (char& c : text) c = static_cast<char>(Byte());
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};
