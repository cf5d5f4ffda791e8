// Every case of the reference corpus drawn by our canvas must match the original platform's
// picture. Width-3 ellipses are the one exception: their reference is slightly irregular, so up to
// 2% of their outline's pixels may differ.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "rastercases/RasterCase.h"

namespace {

const std::string DataDir = MALORIX_TEST_DATA "/gdi-ref";

std::vector<TRasterCase> Corpus() {
  TRasterCases read = ReadRasterCases(DataDir + "/cases.txt");
  for (const auto& e : read.Errors) ADD_FAILURE() << e;
  return read.Cases;
}

bool IsWideEllipse(const TRasterCase& c) {
  return c.Name.rfind("ell_w3_", 0) == 0;
}

std::string Hex(TColor c) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%06X", c);
  return text;
}

class GoldenTest : public testing::TestWithParam<TRasterCase> {};

}  // namespace

// Failures name the case, not its bytes.
void PrintTo(const TRasterCase& c, std::ostream* out) {
  *out << c.Name;
}

namespace {

TEST_P(GoldenTest, MatchesReference) {
  const TRasterCase& c = GetParam();
  const auto expected = ReadPpm(DataDir + "/ref/" + c.Name + ".ppm");
  ASSERT_TRUE(expected) << c.Name << ": reference picture missing";
  const TSurface actual = DrawRasterCase(c);
  ASSERT_EQ(actual.Width(), expected->Width());
  ASSERT_EQ(actual.Height(), expected->Height());

  long differing = 0, outline = 0;
  std::string first;
  for (std::int32_t y = 0; y < actual.Height(); ++y) {
    for (std::int32_t x = 0; x < actual.Width(); ++x) {
      const TColor want = expected->Row(y)[x], got = actual.Row(y)[x];
      if (want == c.PenColor) ++outline;
      if (want == got) continue;
      if (differing++ == 0)
        first = "(" + std::to_string(x) + ", " + std::to_string(y) + "): expected " + Hex(want) +
                ", got " + Hex(got);
    }
  }
  const long allowed = IsWideEllipse(c) ? outline * 2 / 100 : 0;
  EXPECT_LE(differing, allowed) << c.Name << ": " << differing << " pixels differ, first at "
                                << first;
}

INSTANTIATE_TEST_SUITE_P(Corpus, GoldenTest, testing::ValuesIn(Corpus()),
                         [](const testing::TestParamInfo<TRasterCase>& info) {
                           return info.param.Name;
                         });

}  // namespace
