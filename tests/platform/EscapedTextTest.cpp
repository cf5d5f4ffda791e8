// Outside text in messages: what a terminal shows as it is stays, everything else is \xNN, and
// a cut never splits a character.
#include <gtest/gtest.h>

#include "platform/EscapedText.h"

namespace {

TEST(EscapedTextTest, OnlyPrintableUtf8StaysAsItIs) {
  struct TCase {
    std::string Text;
    const char* Shown;
  };
  for (const TCase& c : {
           TCase{"plain \xC3\xA4 \xE2\x82\xAC \xF0\x9F\x98\x80",
                 "plain \xC3\xA4 \xE2\x82\xAC \xF0\x9F\x98\x80"},
           TCase{std::string("\0\x1B\x7F", 3), "\\x00\\x1B\\x7F"},
           TCase{"\xC2\x9B", "\\xC2\\x9B"},                             // C1 control character
           TCase{"\xC0\xAF\xE0\x80\xAF", "\\xC0\\xAF\\xE0\\x80\\xAF"},  // overlong forms
           TCase{"\xED\xA0\x80", "\\xED\\xA0\\x80"},                    // a surrogate
           TCase{"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},           // beyond U+10FFFF
           TCase{"\xE2\x82", "\\xE2\\x82"},                             // cut short
           TCase{"a\"b\\c", "a\\x22b\\x5Cc"},
           // The bidirectional controls, which turn a terminal's line around; their neighbours
           // stay.
           TCase{"\xE2\x80\xAE\xE2\x80\xAA\xE2\x80\x8E\xE2\x80\x8F\xE2\x81\xA6\xE2\x81\xA9\xD8\x9C",
                 "\\xE2\\x80\\xAE\\xE2\\x80\\xAA\\xE2\\x80\\x8E\\xE2\\x80\\x8F\\xE2\\x81\\xA6\\xE2"
                 "\\x81\\xA9"
                 "\\xD8\\x9C"},
           TCase{"\xE2\x80\xAF\xE2\x80\x8D\xE2\x81\xAA\xD8\x9B",
                 "\xE2\x80\xAF\xE2\x80\x8D\xE2\x81\xAA\xD8\x9B"},
       }) {
    std::string shown;
    EXPECT_TRUE(AppendEscaped(shown, c.Text, '"'));
    EXPECT_EQ(shown, c.Shown);
  }
}

TEST(EscapedTextTest, ACutKeepsWholeCharacters) {
  std::string shown;
  EXPECT_FALSE(AppendEscaped(shown,
                             "ab\xC3\xA4"
                             "c",
                             '"', 3));
  EXPECT_EQ(shown, "ab");
  shown.clear();
  EXPECT_TRUE(AppendEscaped(shown, "ab\xC3\xA4", '"', 4));
  EXPECT_EQ(shown, "ab\xC3\xA4");
}

}  // namespace
