// Inflate after RFC 1950/1951: canonical Huffman codes decoded by a look-up table for the short
// codes and bit by bit through the counts of each length for the long ones.
#include "Inflate.h"

#include <algorithm>
#include <array>

#include "Checksums.h"

namespace {
// Thrown inside only; InflateZlib turns it into its reason.
struct TInflateError {
  // Points to a string literal at each throw here, so it is still valid when InflateZlib copies it
  // into its result.
  const char* Reason;
};

// The stream's bits, least significant first, through a 64-bit buffer. Reading past the end
// yields zeros until the bits taken exceed the ones there, which is an error.
class TBitReader {
 public:
  explicit TBitReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // The next 'count' bits (at most 32) without taking them.
  std::uint32_t Peek(int count) {
    // A refill leaves at least 57 bits held, enough for the 32 that may be asked for.
    if (held_ < count) Refill();
    return static_cast<std::uint32_t>(buffer_ & ((std::uint64_t{1} << count) - 1));
  }
  void Take(int count) {
    buffer_ >>= count;
    held_ -= count;
    // The padding lies above the real bits, so holding fewer bits than were padded means that one
    // of them was taken. With one byte left, a refill holds 64 bits, 56 of them padding: taking 8
    // is fine, taking 9 leaves 55 and throws.
    if (held_ < padding_) throw TInflateError{"the compressed data ends early"};
  }
  std::uint32_t Bits(int count) {
    if (count == 0) return 0;
    const std::uint32_t value = Peek(count);
    Take(count);
    return value;
  }
  // Bits enter in whole bytes, so the remainder is what is left of the current byte: after 3 bits
  // of a fresh byte 61 are held, and 61 % 8 = 5 are dropped.
  void AlignToByte() { Take(held_ % 8); }
  std::uint8_t Byte() { return static_cast<std::uint8_t>(Bits(8)); }

 private:
  void Refill() {
    while (held_ <= 56) {
      std::uint64_t byte = 0;
      if (next_ < bytes_.size()) {
        byte = bytes_[next_++];
      } else {
        padding_ += 8;
      }
      buffer_ |= byte << held_;
      held_ += 8;
    }
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t next_ = 0;
  std::uint64_t buffer_ = 0;
  int held_ = 0;
  // Bits of zeros after the end of the data, at the top of what is held.
  int padding_ = 0;
};

constexpr int kMaxBits = 15;
// Codes up to this length are decoded by one look-up, longer ones bit by bit.
constexpr int kFastBits = 10;

// A canonical code: a table for the short codes, and for the others how many codes of each
// length there are, with the symbols in code order.
class THuffman {
 public:
  // Prepares both ways of decoding from the code length of each symbol, 0 for an unused one.
  // Lengths may be at most 15 and symbols at most 288, the sizes of the arrays. The same object is
  // rebuilt for block after block, so the counts and the fast table are cleared first.
  void Build(const std::uint8_t* lengths, int count) {
    counts_.fill(0);
    for (int i = 0; i < count; ++i) ++counts_[lengths[i]];
    counts_[0] = 0;
    // An over-subscribed code is damaged; an incomplete one is allowed (a single distance code).
    int left = 1;
    for (int len = 1; len <= kMaxBits; ++len) {
      // Counts the codes still free at this length. Two codes of length 1 leave 2 - 2 = 0, so one
      // more of length 2 gives -1 and is refused.
      left = left * 2 - counts_[len];
      if (left < 0) throw TInflateError{"a Huffman code of the compressed data is damaged"};
    }
    std::array<int, kMaxBits + 2> offsets{};
    // Sorts the symbols by length, then by value, by giving each length its own stretch of
    // symbols_. Lengths 2, 1, 2 for symbols 0, 1, 2 give the order 1, 0, 2.
    for (int len = 1; len <= kMaxBits; ++len) offsets[len + 1] = offsets[len] + counts_[len];
    for (int i = 0; i < count; ++i) {
      if (lengths[i] != 0) symbols_[offsets[lengths[i]]++] = static_cast<std::uint16_t>(i);
    }
    // The short codes, bit-reversed as they arrive, each filling every entry it begins.
    fast_.fill(0);
    std::array<std::uint32_t, kMaxBits + 1> next{};
    std::uint32_t code = 0;
    for (int len = 1; len <= kMaxBits; ++len) {
      // The first code of a length follows the last of the shorter one, with a bit added. For
      // lengths 2, 1, 2 the first codes are 0 and (0 + 1) << 1 = 2, so symbol 1 gets 0, symbol 0
      // gets 10 and symbol 2 gets 11.
      code = (code + counts_[len - 1]) << 1;
      next[len] = code;
    }
    for (int i = 0; i < count; ++i) {
      const int len = lengths[i];
      if (len == 0) continue;
      const std::uint32_t assigned = next[len]++;
      if (len > kFastBits) continue;
      std::uint32_t reversed = 0;
      for (int b = 0; b < len; ++b) reversed |= ((assigned >> b) & 1) << (len - 1 - b);
      // The bits above the code belong to whatever follows, so each value of them needs an entry.
      // The code 110 is 3 when reversed and fills entries 3, 11, 19 and so on, 128 in all.
      for (std::uint32_t fill = reversed; fill < fast_.size(); fill += 1u << len) {
        // Symbol and length share one entry. The length is at least 1, so 0 stays free to mark
        // bits that begin no short code.
        fast_[fill] = static_cast<std::uint16_t>(i << 4 | len);
      }
    }
  }

  int Decode(TBitReader& reader) const {
    // Peeking may reach into the padding behind the last code; that does no harm, as only the
    // code's own length is taken.
    const std::uint16_t entry = fast_[reader.Peek(kFastBits)];
    if (entry != 0) {
      reader.Take(entry & 15);
      return entry >> 4;
    }
    int code = 0, first = 0, index = 0;
    for (int len = 1; len <= kMaxBits; ++len) {
      code |= static_cast<int>(reader.Bits(1));
      const int count = counts_[len];
      // first is the lowest code of this length and index the place of its symbol. With lengths 2,
      // 1, 2 the bits 11 fail at length 1, then first is 2, index is 1, and 1 + 3 - 2 picks
      // symbols_[2], which is symbol 2.
      if (code - first < count) return symbols_[index + code - first];
      index += count;
      first = (first + count) << 1;
      code <<= 1;
    }
    throw TInflateError{"the compressed data holds an invalid code"};
  }

 private:
  std::array<std::uint16_t, kMaxBits + 1> counts_{};
  std::array<std::uint16_t, 288> symbols_{};
  std::array<std::uint16_t, 1 << kFastBits> fast_{};
};

// The shortest copy for each length symbol from 257 on; the extra bits read after the symbol are
// added. Symbol 266 has index 9, base 13 and one extra bit, so it means 13 or 14.
constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                       15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                       67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                         4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                         9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Decodes the blocks one after another into the same output, so a copy in one block may reach back
// into an earlier one. The output must be empty at the start, since its size is both the limit for
// distances and the measure against expected_.
class TInflater {
 public:
  TInflater(TBitReader& reader, std::size_t expected, std::vector<std::uint8_t>& out)
      : reader_(reader), expected_(expected), out_(out) {}

  void Run() {
    bool last = false;
    while (!last) {
      last = reader_.Bits(1) == 1;
      switch (reader_.Bits(2)) {
        case 0:
          Stored();
          break;
        case 1:
          Fixed();
          break;
        case 2:
          Dynamic();
          break;
        default:
          throw TInflateError{"the compressed data holds an invalid block"};
      }
    }
  }

 private:
  void Put(std::uint8_t byte) {
    if (out_.size() == expected_) throw TInflateError{"the image data is larger than the image"};
    out_.push_back(byte);
  }

  void Stored() {
    reader_.AlignToByte();
    const unsigned length = reader_.Byte() | reader_.Byte() << 8;
    const unsigned complement = reader_.Byte() | reader_.Byte() << 8;
    if ((length ^ 0xFFFF) != complement) {
      throw TInflateError{"a stored block of the compressed data is damaged"};
    }
    for (unsigned i = 0; i < length; ++i) Put(reader_.Byte());
  }

  void Fixed() {
    std::array<std::uint8_t, 288 + 30> lengths{};
    for (int i = 0; i < 144; ++i) lengths[i] = 8;
    for (int i = 144; i < 256; ++i) lengths[i] = 9;
    // The fixed code includes symbols 286 and 287 because the lengths of the others are laid out
    // around them; Codes refuses them as lengths if they turn up.
    for (int i = 256; i < 280; ++i) lengths[i] = 7;
    for (int i = 280; i < 288; ++i) lengths[i] = 8;
    for (int i = 0; i < 30; ++i) lengths[288 + i] = 5;
    literals_.Build(lengths.data(), 288);
    distances_.Build(lengths.data() + 288, 30);
    Codes();
  }

  void Dynamic() {
    const int literalCount = static_cast<int>(reader_.Bits(5)) + 257;
    const int distanceCount = static_cast<int>(reader_.Bits(5)) + 1;
    const int lengthCodeCount = static_cast<int>(reader_.Bits(4)) + 4;
    // The five-bit fields could give up to 288 and 32, more than the 286 + 30 places of lengths
    // below.
    if (literalCount > 286 || distanceCount > 30) {
      throw TInflateError{"a block of the compressed data has too many codes"};
    }
    static constexpr std::array<std::uint8_t, 19> kOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                            11, 4,  12, 3, 13, 2, 14, 1, 15};
    std::array<std::uint8_t, 19> lengthCodeLengths{};
    for (int i = 0; i < lengthCodeCount; ++i) lengthCodeLengths[kOrder[i]] = reader_.Bits(3);
    THuffman lengthCodes;
    lengthCodes.Build(lengthCodeLengths.data(), 19);

    std::array<std::uint8_t, 286 + 30> lengths{};
    const int total = literalCount + distanceCount;
    // The lengths of both codes form one sequence, so a repeat may run from the literals into the
    // distances. They are split only when the tables are built.
    for (int i = 0; i < total;) {
      const int symbol = lengthCodes.Decode(reader_);
      int repeat = 1;
      std::uint8_t value = static_cast<std::uint8_t>(symbol);
      if (symbol == 16) {
        if (i == 0) throw TInflateError{"a block of the compressed data repeats nothing"};
        value = lengths[i - 1];
        repeat = 3 + static_cast<int>(reader_.Bits(2));
      } else if (symbol == 17) {
        value = 0;
        repeat = 3 + static_cast<int>(reader_.Bits(3));
      } else if (symbol == 18) {
        value = 0;
        repeat = 11 + static_cast<int>(reader_.Bits(7));
      }
      if (i + repeat > total) throw TInflateError{"a block of the compressed data is damaged"};
      while (repeat-- > 0) lengths[i++] = value;
    }
    // Symbol 256 is what lets Codes return; a block without it could end only in an error.
    if (lengths[256] == 0) throw TInflateError{"a block of the compressed data has no end"};
    literals_.Build(lengths.data(), literalCount);
    distances_.Build(lengths.data() + literalCount, distanceCount);
    Codes();
  }

  void Codes() {
    for (;;) {
      const int symbol = literals_.Decode(reader_);
      if (symbol < 256) {
        Put(static_cast<std::uint8_t>(symbol));
        continue;
      }
      if (symbol == 256) return;
      const int lengthIndex = symbol - 257;
      if (lengthIndex >= 29) throw TInflateError{"the compressed data holds an invalid length"};
      const std::size_t length = kLengthBase[lengthIndex] + reader_.Bits(kLengthExtra[lengthIndex]);
      const int distanceIndex = distances_.Decode(reader_);
      if (distanceIndex >= 30) {
        throw TInflateError{"the compressed data holds an invalid distance"};
      }
      const std::size_t distance =
          kDistanceBase[distanceIndex] + reader_.Bits(kDistanceExtra[distanceIndex]);
      if (distance > out_.size()) {
        throw TInflateError{"the compressed data refers to data before its start"};
      }
      // Put keeps the output within expected_, as does this test, so the subtraction cannot wrap
      // below zero.
      if (length > expected_ - out_.size()) {
        throw TInflateError{"the image data is larger than the image"};
      }
      // Byte by byte forward: a copy may overlap what it makes.
      const std::size_t at = out_.size();
      out_.resize(at + length);
      // With distance 1 and length 5, each new byte reads the one just written, so the last byte
      // is repeated five times.
      for (std::size_t i = at; i < at + length; ++i) out_[i] = out_[i - distance];
    }
  }

  TBitReader& reader_;
  std::size_t expected_;
  std::vector<std::uint8_t>& out_;
  THuffman literals_;
  THuffman distances_;
};

}  // namespace

std::string InflateZlib(std::span<const std::uint8_t> stream, std::size_t expected,
                        std::vector<std::uint8_t>& out) {
  out.clear();
  try {
    if (stream.size() < 2) throw TInflateError{"the compressed data ends early"};
    const unsigned cmf = stream[0], flags = stream[1];
    // The low four bits name deflate, the high four the window size, and the two bytes as one
    // big-endian number must divide by 31: 0x78 0x9C is 30876, or 31 * 996.
    if ((cmf & 0x0F) != 8 || (cmf >> 4) > 7 || (cmf << 8 | flags) % 31 != 0) {
      throw TInflateError{"the compressed data has no valid zlib header"};
    }
    if (flags & 0x20) throw TInflateError{"the compressed data asks for a preset dictionary"};
    TBitReader reader(stream.subspan(2));
    TInflater(reader, expected, out).Run();
    // The checksum starts on a byte boundary and has its highest byte first, unlike the bits of
    // the blocks.
    reader.AlignToByte();
    std::uint32_t stored = 0;
    for (int i = 0; i < 4; ++i) stored = stored << 8 | reader.Byte();
    if (out.size() != expected) throw TInflateError{"the image data is smaller than the image"};
    if (stored != Adler32(out.data(), out.size()))
      throw TInflateError{"the image data's Adler-32 checksum is wrong"};
  } catch (const TInflateError& error) {
    out.clear();
    return error.Reason;
  }
  return "";
}
