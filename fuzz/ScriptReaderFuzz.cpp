// Fuzz target for the script reader's bounds: any bytes, read in pieces of any sizes, against a
// line bound and a size bound chosen by the input (small, so that the fuzzer reaches them).
// Whatever the pieces, the reader takes the same text and stops at the same byte and line; it
// holds only text within every bound; and when it stops, the byte after what it holds is the
// first that breaks one: a NUL byte, the byte beyond the size bound, or one beyond a line's.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "FuzzMessages.h"
#include "platform/TextFile.h"

namespace {
struct TBounds {
  std::size_t Line, Size;
};

// The text's last line, the one the next byte would join (empty after a line's end).
std::string_view LastLine(std::string_view text) {
  const std::size_t end = text.find_last_of("\r\n");
  return end == std::string_view::npos ? text : text.substr(end + 1);
}

void CheckHeld(const TBoundedText& read, std::string_view text, TBounds bounds) {
  const std::string& held = read.Text();
  Expect(text.substr(0, held.size()) == held, "the text held is not what was read", text);
  Expect(held.size() <= bounds.Size, "more text held than the size bound", text);
  Expect(held.find('\0') == std::string::npos, "a NUL byte held", text);
  for (std::string_view rest = held; !rest.empty();)
    Expect(NextLine(rest).size() <= bounds.Line, "a line held beyond its bound", text);
  if (read.Problem().empty()) {
    Expect(held.size() == text.size(), "the reader stopped without a problem", text);
    return;
  }
  Expect(held.size() < text.size(), "a problem without a byte beyond the text held", text);
  const char next = text[held.size()];
  const bool lineEnd = next == '\n' || next == '\r';
  Expect(next == '\0' || held.size() == bounds.Size ||
             (!lineEnd && LastLine(held).size() == bounds.Line),
         "the reader stopped before a byte that breaks no bound", text);
  Expect(read.ProblemLine() == LineCount(held + "x"), "the problem names the wrong line", text);
  Expect(IsPrintable(read.Problem()), "the problem holds raw control bytes", read.Problem());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Seven bytes choose the bounds and the pieces; the rest is the script.
  constexpr std::size_t Header = 7;
  TFuzzInput input(data, std::min(size, Header));
  const TBounds bounds{input.Byte() % 64u + 1u, input.Bits32() % 1024u + 1u};
  std::uint32_t pieces = input.Byte();
  pieces = pieces << 8 | input.Byte();
  const std::string text(reinterpret_cast<const char*>(data) + std::min(size, Header),
                         size - std::min(size, Header));

  TBoundedText whole(bounds.Line, bounds.Size), split(bounds.Line, bounds.Size);
  whole.Append(text);
  std::string_view rest = text;
  for (std::uint32_t seed = pieces; !rest.empty(); seed = seed * 1103515245u + 12345u) {
    const std::size_t length = std::min<std::size_t>(rest.size(), (seed >> 16) % 97u);
    split.Append(rest.substr(0, length));
    rest.remove_prefix(length);
  }
  Expect(whole.Text() == split.Text() && whole.Problem() == split.Problem() &&
             whole.ProblemLine() == split.ProblemLine(),
         "pieces of other sizes read otherwise", text);
  CheckHeld(whole, text, bounds);
  return 0;
}
