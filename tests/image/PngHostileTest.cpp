// The PNG decoder on damaged and hostile files: each refused with its reason, before any
// allocation the file's own data does not pay for, and never a crash.
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>

#include "PngWriter.h"
#include "platform/image/ImageDecode.h"

namespace {
using TBytes = std::vector<std::uint8_t>;

void Put32(TBytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(TBytes& out, const std::string& type, const TBytes& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  TBytes typed(type.begin(), type.end());
  typed.insert(typed.end(), data.begin(), data.end());
  out.insert(out.end(), typed.begin(), typed.end());
  Put32(out, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

TBytes Header(std::uint32_t width, std::uint32_t height, int depth, int colorType) {
  TBytes data;
  Put32(data, width);
  Put32(data, height);
  data.insert(data.end(),
              {static_cast<std::uint8_t>(depth), static_cast<std::uint8_t>(colorType), 0, 0, 0});
  return data;
}

TBytes Compressed(const TBytes& raw) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  TBytes out(size);
  compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9);
  out.resize(size);
  return out;
}

// A PNG of the given header and raw (filtered) image data, with any chunks before the data.
TBytes Png(const TBytes& header, const TBytes& idat,
           const std::vector<std::pair<std::string, TBytes>>& before = {}) {
  TBytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(out, "IHDR", header);
  for (const auto& [type, data] : before) PutChunk(out, type, data);
  PutChunk(out, "IDAT", idat);
  PutChunk(out, "IEND", {});
  return out;
}

std::string Reason(const TBytes& file) {
  TDecodedImage image;
  const std::string reason = DecodeImage(file, image);
  EXPECT_TRUE(image.Pixels.empty() == !reason.empty());
  return reason;
}

// Two grey rows of two pixels, no filter.
const TBytes kTwoByTwo = {0, 10, 20, 0, 30, 40};

TEST(PngHostile, EachDamageIsRefusedWithItsReason) {
  TBytes badAdler = Compressed(kTwoByTwo);
  badAdler.back() ^= 1;
  TBytes badCrc = Png(Header(2, 2, 8, 0), Compressed(kTwoByTwo));
  badCrc[30] ^= 1;
  const struct {
    const char* Case;
    TBytes File;
    const char* Reason;
  } cases[] = {
      {"a picture of 20000 x 20000", Png(Header(20000, 20000, 8, 2), Compressed({0})),
       "the image is 20000 x 20000 pixels, more than the 16384 pixels each way"},
      {"more pixels than allowed in all", Png(Header(16384, 8192, 8, 0), Compressed({0})),
       "64 Mpixel in all"},
      {"a width of 0", Png(Header(0, 5, 8, 0), Compressed({0})), "the image has no pixels"},
      {"a bomb: 10 MB of zeros for one pixel",
       Png(Header(1, 1, 8, 2), Compressed(TBytes(10'000'000))),
       "the image data is larger than the image"},
      {"too little data", Png(Header(2, 3, 8, 0), Compressed(kTwoByTwo)),
       "the image data is smaller than the image"},
      {"a wrong Adler-32", Png(Header(2, 2, 8, 0), badAdler), "Adler-32"},
      {"a wrong CRC", badCrc, "CRC"},
      {"a filter of 5", Png(Header(2, 2, 8, 0), Compressed({5, 1, 2, 0, 3, 4})), "unknown filter"},
      {"RGB of 4 bits", Png(Header(2, 2, 4, 2), Compressed(kTwoByTwo)), "does not exist"},
      {"a palette index beyond the palette",
       Png(Header(2, 2, 8, 3), Compressed({0, 0, 1, 0, 1, 2}), {{"PLTE", {1, 2, 3, 4, 5, 6}}}),
       "names colour 2 of a palette that has only 2"},
      {"no palette", Png(Header(2, 2, 8, 3), Compressed(kTwoByTwo)), "no palette"},
      {"an unknown critical chunk", Png(Header(2, 2, 8, 0), Compressed(kTwoByTwo), {{"ABCD", {}}}),
       "must be understood"},
      {"no zlib header", Png(Header(2, 2, 8, 0), kTwoByTwo), "zlib header"},
      {"not a picture", TBytes{'G', 'I', 'F', '8'}, "neither a PNG nor a BMP"},
      {"empty", TBytes{}, "the file is empty"},
  };
  for (const auto& c : cases) {
    EXPECT_NE(Reason(c.File).find(c.Reason), std::string::npos) << c.Case << ": " << Reason(c.File);
  }
  // Chunks the decoder has no use for are skipped.
  EXPECT_EQ(Reason(Png(Header(2, 2, 8, 0), Compressed(kTwoByTwo), {{"tEXt", {'a', 0, 'b'}}})), "");
}

TEST(PngHostile, EveryCutOffFileIsRefused) {
  std::mt19937 random(3);
  const TBytes file = WritePngWithLibpng({9, 7, 6, 8, true, false, 6, 0, 0xF8}, random);
  ASSERT_EQ(Reason(file), "");
  for (std::size_t size = 0; size < file.size(); ++size) {
    const std::string reason = Reason(TBytes(file.begin(), file.begin() + static_cast<long>(size)));
    ASSERT_FALSE(reason.empty()) << size;
  }
  EXPECT_EQ(Reason(TBytes(file.begin(), file.end() - 12)), "the file ends early (it is cut off)");
}

TEST(PngHostile, DamagedCompressedDataNeverCrashes) {
  // Every byte of a dynamic-Huffman stream flipped in turn, the CRC made right again: whatever
  // the inflate makes of it, it stays inside its buffers (the sanitizer build watches).
  std::mt19937 random(5);
  TBytes raw;
  for (int y = 0; y < 16; ++y) {
    raw.push_back(0);
    for (int x = 0; x < 48; ++x) raw.push_back(static_cast<std::uint8_t>(random() % 7 * 20));
  }
  const TBytes stream = Compressed(raw);
  int refused = 0;
  for (std::size_t i = 0; i < stream.size(); ++i) {
    for (std::uint8_t flip : {0x01, 0x80, 0xFF}) {
      TBytes damaged = stream;
      damaged[i] ^= flip;
      refused += !Reason(Png(Header(16, 16, 8, 2), damaged)).empty();
    }
  }
  // The Adler-32 catches nearly every change the codes themselves let through.
  EXPECT_EQ(refused, static_cast<int>(stream.size() * 3));
}
}  // namespace
