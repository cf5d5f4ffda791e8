// Lines and numbers read from the keyboard: what the user types, shown as the pen writes text,
// Backspace putting back what lay under the line, the keys that are no characters, the window's
// edge, and the numbers a line is taken as.
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "PenFixture.h"
#include "kit/NumberText.h"
#include "platform/SysUtils.h"

namespace {

std::vector<TColor> Pixels(const TSurface& s) {
  std::vector<TColor> pixels;
  for (std::int32_t y = 0; y < s.Height(); ++y)
    pixels.insert(pixels.end(), s.Row(y), s.Row(y) + s.Width());
  return pixels;
}

class ReadLineTest : public PenTest {
 protected:
  void SetUp() override {
    PenTest::SetUp();
    keyboard_ = Tastatur::Create();
    pen_ = Buntstift::Create();
    pen_->SetColor(1);
    // Reading waits for Enter: a test that forgot it fails instead of hanging.
    backend_->SetIdleLimit(100000, [](bool) {
      std::fputs("the line was never ended\n", stderr);
      std::abort();
    });
  }

  // Keys given by name, or text typed character by character.
  void Keys(const std::vector<std::string>& names) {
    for (const std::string& name : names) Type(name);
  }
  void Text(const std::string& utf8) { ASSERT_TRUE(backend_->PushText(utf8)); }

  // A background of stripes under where the line goes, so that what is put back shows.
  void Stripes() {
    TOwned<Buntstift> painter = Buntstift::Create();
    painter->SetFillPattern(1);
    for (int i = 0; i < 8; ++i) {
      painter->SetColor(i % 2 ? 5 : 12);
      painter->MoveTo(90 + 10 * i, 90);
      painter->DrawRectangle(10, 40);
    }
  }

  // The window as it is now with the pen's WriteText of the text added at (x, y).
  std::vector<TColor> WithTextWritten(const std::string& text, double x, double y) {
    const std::vector<TColor> now = Pixels(Surface());
    const double penX = pen_->XPosition(), penY = pen_->YPosition();
    pen_->MoveTo(x, y);
    pen_->WriteText(text);
    std::vector<TColor> written = Pixels(Surface());
    for (std::int32_t row = 0; row < Surface().Height(); ++row)
      std::copy(now.begin() + row * Surface().Width(), now.begin() + (row + 1) * Surface().Width(),
                Surface().Row(row));
    pen_->MoveTo(penX, penY);
    return written;
  }

  TOwned<Tastatur> keyboard_;
  TOwned<Buntstift> pen_;
};

TEST_F(ReadLineTest, ReadsWhatWasTypedAheadAndShowsItAsWriteTextWould) {
  Stripes();
  pen_->MoveTo(100, 100);
  const std::vector<TColor> expected = WithTextWritten("Hallo Welt", 100, 100);
  Text("Hallo Welt");
  Keys({"Enter"});
  Text("next");
  EXPECT_EQ(keyboard_->ReadLine(*pen_), "Hallo Welt");
  EXPECT_EQ(Pixels(Surface()), expected);
  // The pen stands after the line, and Enter's own character was taken with it.
  EXPECT_EQ(pen_->XPosition(), 100 + Canvas().TextWidth("Hallo Welt"));
  EXPECT_EQ(pen_->YPosition(), 100);
  EXPECT_EQ(TakeCodes(), "next");
  EXPECT_EQ(backend_->BeepCount(), 0);
}

TEST_F(ReadLineTest, ALineIsUtf8AndShownInThePensTextSize) {
  Stripes();
  pen_->SetTextSize(48);
  pen_->MoveTo(90, 90);
  // The line in Windows-1252 bytes and in UTF-8 is written alike.
  const std::vector<TColor> expected = WithTextWritten("J\xFCrgen", 90, 90);
  EXPECT_EQ(WithTextWritten("Jürgen", 90, 90), expected);
  Text("Jürgen");
  Keys({"Enter"});
  const std::string name = keyboard_->ReadLine(*pen_);
  EXPECT_TRUE(name == "Jürgen") << name;
  EXPECT_EQ(Pixels(Surface()), expected);
  EXPECT_EQ(pen_->XPosition(), 90 + pen_->TextWidth("Jürgen"));
}

TEST_F(ReadLineTest, BackspacePutsBackWhatLayUnderTheLine) {
  Stripes();
  pen_->MoveTo(100, 100);
  const std::vector<TColor> untouched = Pixels(Surface());
  const std::vector<TColor> expected = WithTextWritten("Wald", 100, 100);
  Text("Wolf");
  Keys({"Backspace", "Backspace", "Backspace"});
  Text("ald");
  Keys({"Enter"});
  EXPECT_EQ(keyboard_->ReadLine(*pen_), "Wald");
  EXPECT_EQ(Pixels(Surface()), expected);

  // Everything taken back, and more: nothing is left of the line.
  pen_->MoveTo(100, 100);
  Surface().Fill(clWhite);
  Stripes();
  Text("Wj");
  Keys({"Backspace", "Backspace", "Backspace", "Enter"});
  EXPECT_EQ(keyboard_->ReadLine(*pen_), "");
  EXPECT_EQ(Pixels(Surface()), untouched);
  EXPECT_EQ(pen_->XPosition(), 100);
}

TEST_F(ReadLineTest, SpecialKeysAreNoCharactersAndF8IsBackspace) {
  struct TCase {
    std::vector<std::string> Keys;
    std::string Line;
  };
  const std::vector<TCase> cases = {
      {{"a", "Left", "Right", "Up", "Down", "Home", "End", "b"}, "ab"},
      {{"a", "F1", "F12", "Insert", "Delete", "PageUp", "PageDown", "Pause", "b"}, "ab"},
      {{"a", "Ctrl+a", "Ctrl+m", "Ctrl+z", "Ctrl+Tab", "Print", "Scroll", "b"}, "ab"},
      {{"a", "b", "F8", "c"}, "ac"},
      {{"Space", "a", "Space"}, " a "},
      // Lines are UTF-8; Backspace takes back a whole character.
      {{"ä", "ß", "Shift+a"}, "äßA"},
      {{"a", "€", "Backspace", "ü", "b"}, "aüb"},
  };
  for (const TCase& c : cases) {
    Keys(c.Keys);
    Keys({"Enter"});
    EXPECT_EQ(keyboard_->ReadLine(*pen_), c.Line) << c.Keys.front() << " " << c.Keys[1];
  }
  EXPECT_EQ(backend_->BeepCount(), 0);
}

TEST_F(ReadLineTest, ALineStopsAtTheWindowsRightEdgeWithABeep) {
  pen_->MoveTo(600, 20);
  Text(std::string(40, 'W'));
  Keys({"Backspace", "i", "Enter"});
  const std::string line = keyboard_->ReadLine(*pen_);
  ASSERT_GE(line.size(), 2u);
  EXPECT_EQ(line.back(), 'i');
  // As many W as fit were taken, one of them then taken back for the i.
  EXPECT_LE(600 + Canvas().TextWidth(std::string(line.size(), 'W')), Surface().Width());
  EXPECT_GT(600 + Canvas().TextWidth(std::string(line.size() + 1, 'W')), Surface().Width());
  EXPECT_EQ(backend_->BeepCount(), 40 - static_cast<std::int64_t>(line.size()));

  // Beyond the right edge, no character fits.
  pen_->MoveTo(1e9, 20);
  Text("ab");
  Keys({"Enter"});
  EXPECT_EQ(keyboard_->ReadLine(*pen_), "");
  // Below the window the line fits as it would on it, and is read unseen.
  pen_->MoveTo(10, 1e6);
  Text("ab");
  Keys({"Enter"});
  EXPECT_EQ(keyboard_->ReadLine(*pen_), "ab");
}

TEST_F(ReadLineTest, ReadNumberTakesACommaAndAPointInEveryLocaleAndBeepsAtTheRest) {
  const TFormatSettings saved = FormatSettings;
  for (const char separator : {',', '.'}) {
    FormatSettings.DecimalSeparator = separator;
    Text("-2,5");
    Keys({"Enter"});
    EXPECT_EQ(keyboard_->ReadNumber(*pen_), -2.5) << separator;
    Text("-1.25e2");
    Keys({"Enter"});
    EXPECT_EQ(keyboard_->ReadNumber(*pen_), -125) << separator;
  }
  EXPECT_EQ(backend_->BeepCount(), 0);

  // Wrong, then corrected: every Enter on what is no number beeps, and the line stays.
  pen_->MoveTo(50, 200);
  Text("12x");
  Keys({"Enter", "Backspace", "Enter"});
  EXPECT_EQ(keyboard_->ReadNumber(*pen_), 12);
  EXPECT_EQ(backend_->BeepCount(), 1);
  EXPECT_EQ(pen_->XPosition(), 50 + Canvas().TextWidth("12"));
  Keys({"Enter"});
  Text("1e999");
  Keys({"Enter", "Backspace", "Backspace", "Enter"});
  EXPECT_EQ(keyboard_->ReadNumber(*pen_), 1e9);
  EXPECT_EQ(backend_->BeepCount(), 3);
  FormatSettings = saved;
}

TEST(NumberFromTextTest, SignsSeparatorsExponentsAndRange) {
  struct TCase {
    const char* Text;
    std::optional<double> Number;
  };
  const std::vector<TCase> cases = {
      {"42", 42},
      {"-7", -7},
      {"+7", 7},
      {"2,5", 2.5},
      {"2.5", 2.5},
      {",5", 0.5},
      {"5,", 5},
      {"  3,25  ", 3.25},
      {"1e3", 1000},
      {"1,5E-2", 0.015},
      {"-2e+2", -200},
      {"007", 7},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"0,0001e-320", 0},
      {"1e-400", 0},
      {"0e99999", 0},
      {"1e309", std::nullopt},
      {"-1e309", std::nullopt},
      {"123456789e301", std::nullopt},
      {"1e99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"-", std::nullopt},
      {",", std::nullopt},
      {"1,2,3", std::nullopt},
      {"1.2,3", std::nullopt},
      {"1,234.5", std::nullopt},
      {"1.234,5", std::nullopt},
      {"1e", std::nullopt},
      {"e5", std::nullopt},
      {"1e+", std::nullopt},
      {"--1", std::nullopt},
      {"1 2", std::nullopt},
      {"0x10", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"12a", std::nullopt},
  };
  for (const TCase& c : cases) EXPECT_EQ(NumberFromText(c.Text), c.Number) << c.Text;
  EXPECT_TRUE(std::signbit(*NumberFromText("-1e-400")));
  EXPECT_GT(*NumberFromText("4e-320"), 0);
}

}  // namespace
