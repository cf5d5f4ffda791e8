// Numbers as the pens write them: FloatToStr's format and the decimal separator of the user's
// locale.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "PenFixture.h"
#include "platform/SysUtils.h"

namespace {

// Puts a decimal separator in place for one test and the user's one back afterwards.
class SeparatorScope {
 public:
  // The copy into saved_ is made before the body runs, so it holds the separator that was in force
  // before. FormatSettings is global, and a change left in place would reach later tests.
  explicit SeparatorScope(char separator) : saved_(FormatSettings) {
    FormatSettings.DecimalSeparator = separator;
  }
  // Puts back the whole settings struct, also when a failed assertion leaves the test early.
  ~SeparatorScope() { FormatSettings = saved_; }

 private:
  TFormatSettings saved_;
};

// The value is rounded to 15 significant digits first and the form is chosen from the result. So
// 999999999999999 keeps its 15 digits, while 999999999999999.9 rounds up to sixteen and becomes
// 1E15. At the small end 0.0001 is still fixed and 0.00001 turns into 1E-5. Negative zero loses
// its sign.
TEST(FloatToStrTest, FifteenDigitsFixedOrScientific) {
  SeparatorScope point('.');
  constexpr double Inf = std::numeric_limits<double>::infinity();
  const std::vector<std::pair<long double, std::string>> table = {
      {0, "0"},
      {-0.0, "0"},
      {100, "100"},
      {2.5, "2.5"},
      {-2.5, "-2.5"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {123456789012345, "123456789012345"},
      {999999999999999.0, "999999999999999"},
      {1e15, "1E15"},
      {9999999999999999.0, "1E16"},
      {999999999999999.9, "1E15"},
      {1e20, "1E20"},
      {1.5e-7, "1.5E-7"},
      {-1.5e-7, "-1.5E-7"},
      {0.0001, "0.0001"},
      {0.00001, "1E-5"},
      {0.000099999999999999995, "0.0001"},
      {0.00012345, "0.00012345"},
      {123.456, "123.456"},
      {1e300, "1E300"},
      {5e-324, "4.94065645841247E-324"},
      {std::numeric_limits<double>::max(), "1.79769313486232E308"},
      {Inf, "INF"},
      {-Inf, "-INF"},
      {std::numeric_limits<double>::quiet_NaN(), "NAN"},
  };
  for (const auto& [value, text] : table) EXPECT_EQ(FloatToStr(value), text) << text;
}

TEST(FloatToStrTest, UsesTheDecimalSeparatorOfTheSettings) {
  SeparatorScope comma(',');
  EXPECT_EQ(FloatToStr(2.5), "2,5");
  // Without a fraction there is no separator to replace, in fixed form here as in 1E15 below.
  EXPECT_EQ(FloatToStr(100), "100");
  EXPECT_EQ(FloatToStr(-0.0001), "-0,0001");
  EXPECT_EQ(FloatToStr(1.5e-7), "1,5E-7");
  EXPECT_EQ(FloatToStr(1e15), "1E15");
}

// A page has no locales and no processes of its own: on the machine only.
#if GTEST_HAS_DEATH_TEST
TEST(UserFormatSettingsTest, TakesTheSeparatorOfTheLocalesNumbers) {
  // A German locale compiled for this test alone, so the machine need not have it installed.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kit-locale-" + std::to_string(getpid()));
  // The process id in the name keeps test runs going on at the same time out of each other's
  // directory.
  std::filesystem::create_directories(dir);
  const std::string command =
      "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) {
    // GTEST_SKIP returns from the test, so the directory has to go before it.
    std::filesystem::remove_all(dir);
    GTEST_SKIP() << "localedef cannot build de_DE (Debian package locales missing)";
  }
  // In a process of its own, whose environment may change freely.
  EXPECT_EXIT(
      {
        setenv("LOCPATH", dir.c_str(), 1);
        setenv("LC_ALL", "", 1);
        setenv("LANG", "C", 1);
        std::string seen;
        for (const char* numeric : {"de_DE.UTF-8", "C", "xx_NOWHERE.UTF-8"}) {
          // The empty LC_ALL counts as unset, which lets LC_NUMERIC decide. The three rounds give
          // a comma, a point, and a point again for a locale that does not exist. LC_ALL is then
          // set to the German locale and wins over the LC_NUMERIC left from the last round, which
          // adds the final comma.
          setenv("LC_NUMERIC", numeric, 1);
          seen += UserFormatSettings().DecimalSeparator;
        }
        setenv("LC_ALL", "de_DE.UTF-8", 1);
        seen += UserFormatSettings().DecimalSeparator;
        std::fprintf(stderr, "seen %s\n", seen.c_str());
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "seen ,\\.\\.,");
  // Reached even when the expectation above fails, since EXPECT_EXIT does not end the test.
  std::filesystem::remove_all(dir);
}
#endif

TEST_F(PenTest, WriteNumberWritesTheFormattedNumberInTheLocalesWay) {
  SeparatorScope comma(',');
  auto pen = NewStift();
  pen->MoveTo(10, 10);
  pen->WriteNumber(2.5);
  // Copies the top left 200 by 40 pixels now, because the surface is drawn on again before the
  // comparison.
  const std::vector<TColor> written = [&] {
    std::vector<TColor> pixels;
    for (std::int32_t y = 0; y < 40; ++y)
      pixels.insert(pixels.end(), Surface().Row(y), Surface().Row(y) + 200);
    return pixels;
  }();
  EXPECT_EQ(pen->XPosition(), 10 + Canvas().TextWidth("2,5"));
  ScreenForm->Repaint();
  pen->MoveTo(10, 10);
  pen->WriteText("2,5");
  std::vector<TColor> again;
  for (std::int32_t y = 0; y < 40; ++y)
    again.insert(again.end(), Surface().Row(y), Surface().Row(y) + 200);
  // Equal pixels show that WriteNumber draws just what WriteText draws for the formatted string,
  // comma included.
  EXPECT_EQ(again, written);
}

}  // namespace
