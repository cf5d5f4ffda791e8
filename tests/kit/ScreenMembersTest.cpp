// The screen's own members beyond opening and releasing it: a window of a chosen size, clearing,
// and holding drawing back until an update ends.
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>

#include "KitFixture.h"
#include "tests/platform/PngReader.h"

namespace {

using ScreenMembersTest = KitTest;

TEST_F(ScreenMembersTest, CreateGivesThatClientSizeCentredAndNotMaximisedWithinTheWorkArea) {
  struct TCase {
    std::int32_t Width, Height;
    // The size expected once each side is brought by itself into the range from 1 to the work
    // area's: 0 x -5 becomes 1 x 1, INT_MIN x 30 becomes 1 x 30, and 640 x 481 loses one row.
    TSize Client;
  };
  // The test screen is 640 x 480, its work area all of it, and windows have no frame.
  for (const TCase& c : {TCase{200, 100, {200, 100}}, TCase{1, 1, {1, 1}}, TCase{0, -5, {1, 1}},
                         TCase{INT_MIN, 30, {1, 30}}, TCase{640, 481, {640, 480}},
                         TCase{INT_MAX, INT_MAX, {640, 480}}}) {
    // Closes the window of the case before and clears ScreenForm, so that each size is tried on a
    // run of its own.
    Restart({640, 480});
    screen_ = Bildschirm::Create(c.Width, c.Height, "Fangen");
    const TSize client{screen_->Width(), screen_->Height()};
    EXPECT_EQ(client, c.Client) << c.Width << " x " << c.Height;
    EXPECT_EQ(ScreenForm->Caption(), "Fangen");
    EXPECT_EQ(ScreenForm->WindowState(), wsNormal);
    // A width of 200 gives (640 - 200) / 2 = 220. An odd remainder is rounded down: a width of 1
    // gives 639 / 2 = 319.
    EXPECT_EQ(ScreenForm->Left(), (640 - c.Client.Width) / 2);
    EXPECT_EQ(ScreenForm->Top(), (480 - c.Client.Height) / 2);
    EXPECT_EQ(CurrentScreen, screen_.get());
    EXPECT_EQ(Surface().Pixel(0, 0), clWhite);
  }
  // The closing box as usual, near the window's bottom-right corner: in screen pixels, inside
  // the centred window.
  Restart({640, 480});
  screen_ = Bildschirm::Create(300, 200, "Fangen");
  screen_.reset();
  ASSERT_EQ(backend_->Boxes().size(), 1u);
  EXPECT_EQ(backend_->Boxes()[0].Text, "Beenden");
  // The window is 300 x 200, so its left edge is at (640 - 300) / 2 = 170 and its top at (480 -
  // 200) / 2 = 140. The box is then expected at 360, 260.
  EXPECT_EQ(backend_->Boxes()[0].X, 170 + 300 - 110);
  EXPECT_EQ(backend_->Boxes()[0].Y, 140 + 200 - 80);
}

TEST_F(ScreenMembersTest, ClearMakesTheWholeWindowWhiteAndLeavesThePensWhereTheyAre) {
  OpenScreen();
  TOwned<Buntstift> pen = Buntstift::Create();
  pen->SetFillPattern(1);
  pen->SetColor(10);
  pen->MoveTo(10, 10);
  pen->DrawRectangle(600, 400);
  // Without ink here, the check after Clear would pass on a window that was white all along.
  ASSERT_NE(Surface().Pixel(300, 200), clWhite);
  screen_->Clear();
  EXPECT_TRUE(InkBounds(Surface()).IsEmpty());
  EXPECT_EQ(pen->XPosition(), 10);
}

TEST_F(ScreenMembersTest, DrawingBetweenUpdatesReachesTheScreenOnceAtTheOutermostEnd) {
  OpenScreen();
  TOwned<Stift> pen = Stift::Create();
  const std::int64_t before = backend_->PresentCount();
  screen_->BeginUpdate();
  screen_->BeginUpdate();
  pen->DrawRectangle(20, 20);
  // Ends only the inner update. The outer one is still open, so neither the rectangle nor the
  // circle after it may raise the count of presents.
  screen_->EndUpdate();
  pen->DrawCircle(5);
  EXPECT_EQ(backend_->PresentCount(), before);
  screen_->EndUpdate();
  EXPECT_EQ(backend_->PresentCount(), before + 1);
  // An EndUpdate too many does nothing, and drawing shows at once again.
  screen_->EndUpdate();
  pen->DrawCircle(5);
  EXPECT_EQ(backend_->PresentCount(), before + 2);
  // The drawing itself was never held back from the window's pixels.
  EXPECT_EQ(Surface().Pixel(19, 10), clBlack);
}

TEST_F(ScreenMembersTest, ReleaseShowsWhatAnUnendedUpdateHeldBackBeforeItsBox) {
  OpenScreen();
  TOwned<Stift> pen = Stift::Create();
  screen_->BeginUpdate();
  pen->DrawRectangle(20, 20);
  const std::int64_t held = backend_->PresentCount();
  // Stays -1 if no box opens. The handler notes the count at the moment of the box, which proves
  // the order; a count read after the release could not.
  std::int64_t atTheBox = -1;
  backend_->OnMessageBox = [&](const TMessageBoxRequest&) { atTheBox = backend_->PresentCount(); };
  pen.reset();
  screen_.reset();
  EXPECT_EQ(atTheBox, held + 1);
}

TEST_F(ScreenMembersTest, SaveToFileWritesThePictureOrSaysWhyNotInABox) {
  Restart({64, 48});
  OpenScreen();
  TOwned<Stift> pen = Stift::Create();
  pen->MoveTo(3, 4);
  pen->PenDown();
  // Moving to the same place with the pen down draws a single dot, so (3, 4) is black and its
  // neighbour (4, 4) stays white.
  pen->MoveTo(3, 4);
  // The process id keeps test processes running at the same time out of each other's files.
  const std::string folder = testing::TempDir() + "save-" + std::to_string(getpid()) + "/";
  // Creates the inner folder as well, which serves below as a path that cannot be written as a
  // file.
  std::filesystem::create_directories(folder + "folder");
  ASSERT_TRUE(screen_->SaveToFile(folder + "picture.png"));
  const TPngPicture saved = ReadPng(folder + "picture.png");
  ASSERT_EQ(saved.Width, 64);
  ASSERT_EQ(saved.Height, 48);
  EXPECT_EQ(saved.At(3, 4), clBlack);
  EXPECT_EQ(saved.At(4, 4), clWhite);
  EXPECT_TRUE(backend_->Boxes().empty());

  struct TCase {
    std::string Path, Reason;
  };
  for (const TCase& c : {TCase{folder + "missing/picture.png", "No such file or directory"},
                         TCase{folder + "folder", "it is a folder, not a file"},
                         TCase{"", "No such file or directory"}}) {
    backend_->OnMessageBox = nullptr;
    // Boxes pile up over the cases, so each failure is checked as exactly one more than before.
    const std::size_t boxes = backend_->Boxes().size();
    EXPECT_FALSE(screen_->SaveToFile(c.Path)) << c.Path;
    ASSERT_EQ(backend_->Boxes().size(), boxes + 1) << c.Path;
    const TMessageBoxRequest& box = backend_->Boxes().back();
    EXPECT_EQ(box.Kind, mtError);
    EXPECT_EQ(box.Text, "Das Bild konnte nicht in der Datei \"" + c.Path +
                            "\" gespeichert werden: " + c.Reason);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
