// Forms on the headless backend: showing and activation, client sizes, repainting.
#include "HeadlessFixture.h"

namespace {

using FormsTest = HeadlessTest;

TEST_F(FormsTest, ScreenSizeIsTheBackendsSetting) {
  EXPECT_EQ(Screen.Width(), 800);
  EXPECT_EQ(Screen.Height(), 600);
  // A backend built without a size has its own default. These temporaries are not installed, so
  // Screen still answers from the fixture's 800 x 600.
  EXPECT_EQ(THeadlessBackend().ScreenSize(), (TSize{1280, 1024}));
  EXPECT_EQ(THeadlessBackend().WorkArea(), (TRect{0, 0, 1280, 1024}));
}

TEST_F(FormsTest, ShowMakesTheFormVisibleAndActive) {
  TForm first;
  EXPECT_FALSE(first.Visible());
  EXPECT_EQ(first.ClientWidth(), 0);
  first.Show();
  EXPECT_TRUE(first.Visible());
  EXPECT_EQ(Screen.ActiveForm(), &first);
  {
    TForm second;
    second.Show();
    EXPECT_EQ(Screen.ActiveForm(), &second);
  }
  // Destroying the active form does not hand activation back: the first form is still visible, but
  // it has to be shown again to become active.
  EXPECT_EQ(Screen.ActiveForm(), nullptr);
  first.Show();
  EXPECT_EQ(Screen.ActiveForm(), &first);
}

struct TClientCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* Name;
  TWindowState State;
  TAlign Align;
  std::int32_t Width, Height;
  // The client size expected after Show; Width and Height above are the bounds asked for before
  // it.
  TSize Client;
};

class ClientSizeTest : public HeadlessTest, public ::testing::WithParamInterface<TClientCase> {};

TEST_P(ClientSizeTest, FollowsStateAlignAndBounds) {
  const TClientCase& c = GetParam();
  TForm form;
  // The offset takes nothing off the size: the largest client expected is 800 x 600, not 795 x
  // 595.
  form.SetTop(5);
  form.SetLeft(5);
  form.SetHeight(c.Height);
  form.SetWidth(c.Width);
  form.SetWindowState(c.State);
  form.SetAlign(c.Align);
  EXPECT_EQ(form.ClientWidth(), 0) << "a state given while hidden waits for Show";
  form.Show();
  EXPECT_EQ((TSize{form.ClientWidth(), form.ClientHeight()}), c.Client);
}

// Either wsMaximized or alClient alone is enough to replace the 300 x 200 bounds by the work area,
// which is the whole screen here. Normal bounds are limited at both ends: 5000 x 90000 becomes 800
// x 600, and -10 x -1 becomes 0 x 0.
INSTANTIATE_TEST_SUITE_P(
    Forms, ClientSizeTest,
    ::testing::Values(
        TClientCase{"NormalIsItsBounds", wsNormal, alNone, 300, 200, {300, 200}},
        TClientCase{"MaximisedIsTheWorkArea", wsMaximized, alNone, 300, 200, {800, 600}},
        TClientCase{"ClientAlignedIsTheWorkArea", wsNormal, alClient, 300, 200, {800, 600}},
        TClientCase{"AsTheKitOpensIt", wsMaximized, alClient, 780, 526, {800, 600}},
        TClientCase{"NoLargerThanTheScreen", wsNormal, alNone, 5000, 90000, {800, 600}},
        TClientCase{"NegativeBoundsAreEmpty", wsNormal, alNone, -10, -1, {0, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FormsTest, ClientAlignedFormIsRefittedAfterEveryResize) {
  TForm form;
  form.SetAlign(alClient);
  form.Show();
  form.SetWidth(100);
  form.SetHeight(50);
  EXPECT_EQ(form.ClientWidth(), 800);
  EXPECT_EQ(form.ClientHeight(), 600);
}

TEST_F(FormsTest, NormalFormFollowsItsBoundsWhileShown) {
  TForm form;
  form.SetWidth(100);
  form.SetHeight(50);
  form.Show();
  form.SetWidth(120);
  EXPECT_EQ(form.ClientWidth(), 120);
  form.SetWindowState(wsMaximized);
  EXPECT_EQ(form.ClientWidth(), 800);
  form.SetWindowState(wsNormal);
  // Maximising must not overwrite the bounds: the width of 120 set while shown and the height of
  // 50 set before Show both return.
  EXPECT_EQ(form.ClientWidth(), 120);
  EXPECT_EQ(form.ClientHeight(), 50);
}

TEST_F(FormsTest, MinimisingKeepsTheContent) {
  TForm form;
  form.SetColor(clWhite);
  form.SetWindowState(wsMaximized);
  form.Show();
  form.Canvas().SetPixel(7, 9, clRed);
  form.SetWindowState(wsMinimized);
  form.SetWindowState(wsMaximized);
  EXPECT_EQ(form.ClientWidth(), 800);
  EXPECT_EQ(form.Canvas().Pixel(7, 9), clRed);
}

TEST_F(FormsTest, RepaintFillsTheClientAreaWithTheColourAndShowsIt) {
  TForm form;
  form.SetWidth(40);
  form.SetHeight(30);
  form.Show();
  form.Canvas().SetPixel(3, 4, clRed);
  form.SetColor(0x00C0FFEE);
  // Taken after Show and the drawing, which may have presented already, so that the comparison
  // below covers just Repaint and Update.
  const std::int64_t presents = Headless().PresentCount();
  form.Repaint();
  form.Update();
  EXPECT_GT(Headless().PresentCount(), presents);
  // ASSERT stops at the first wrong pixel; EXPECT could report up to 1200 of them.
  for (std::int32_t y = 0; y < 30; ++y)
    for (std::int32_t x = 0; x < 40; ++x) ASSERT_EQ(form.Canvas().Pixel(x, y), 0xC0FFEEu);
}

TEST_F(FormsTest, AreaGainedByGrowingIsTheFormsColour) {
  TForm form;
  form.SetColor(clWhite);
  form.SetWidth(10);
  form.SetHeight(10);
  form.Show();
  form.Canvas().SetPixel(9, 9, clRed);
  form.SetWidth(20);
  EXPECT_EQ(form.Canvas().Pixel(9, 9), clRed);
  // Column 15 lies to the right of the old width of 10, so this pixel did not exist before the
  // growth.
  EXPECT_EQ(form.Canvas().Pixel(15, 5), clWhite);
}

TEST_F(FormsTest, ShrinkingHidesThePictureAndGrowingBringsItBack) {
  TForm form;
  form.SetColor(clWhite);
  form.SetWidth(300);
  form.SetHeight(200);
  form.Show();
  form.Canvas().SetPixel(250, 150, clRed);
  form.ClientResized(100, 80);
  EXPECT_EQ((TSize{form.ClientWidth(), form.ClientHeight()}), (TSize{100, 80}));
  // Drawing is clipped to the smaller size, in both directions.
  form.Canvas().SetPixel(250, 10, clBlue);
  // Each blue pixel is outside in one direction only: 250 is past the width of 100, and 150 is
  // past the height of 80.
  form.Canvas().SetPixel(10, 150, clBlue);
  // Reading outside the client area gives clInvalid, although the red pixel is still kept and
  // returns below.
  EXPECT_EQ(form.Canvas().Pixel(250, 150), clInvalid);
  form.ClientResized(400, 300);
  EXPECT_EQ(form.Canvas().Pixel(250, 150), clRed);
  EXPECT_EQ(form.Canvas().Pixel(250, 10), clWhite);
  EXPECT_EQ(form.Canvas().Pixel(10, 150), clWhite);
  EXPECT_EQ(form.Canvas().Pixel(399, 299), clWhite) << "never drawn";
  // A repaint clears what is hidden too, so that nothing older comes back later.
  form.ClientResized(100, 80);
  // Done while (250, 150) is hidden: filling just the visible 100 x 80 would let the red pixel
  // come back at the next growth.
  form.Repaint();
  form.ClientResized(400, 300);
  EXPECT_EQ(form.Canvas().Pixel(250, 150), clWhite);
}

TEST_F(FormsTest, ClientLargerThanTheScreenKeepsASurfaceOfTheScreensSize) {
  TForm form;
  form.SetColor(clWhite);
  form.SetWindowState(wsMaximized);
  form.Show();
  form.Canvas().SetPixel(799, 599, clRed);
  form.ClientResized(32767, 32767);
  EXPECT_EQ((TSize{form.ClientWidth(), form.ClientHeight()}), (TSize{32767, 32767}));
  // The surface stops at the screen's size while the client size is reported as given; a surface
  // of 32767 x 32767 would need over a thousand million pixels.
  EXPECT_EQ((TSize{form.Surface().Width(), form.Surface().Height()}), (TSize{800, 600}));
  form.ClientResized(800, 600);
  EXPECT_EQ(form.Canvas().Pixel(799, 599), clRed);
}

}  // namespace
