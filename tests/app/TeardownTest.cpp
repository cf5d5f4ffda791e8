// The application object in this test process, on a headless backend fed by script lines: the
// scene before Run, and the window as the closing box finds it after the figures' release.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "ExpectedScene.h"
#include "ScriptLines.h"
#include "app/mTAnwendung.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/Script.h"

namespace {
class Teardown : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto headless = std::make_unique<THeadlessBackend>(RunScreen);
    backend_ = headless.get();
    backend_->SetIdleLimit(100000, [](bool) {
      std::fputs("the application never took all its input\n", stderr);
      std::abort();
    });
    backend_->OnMessageBox = [](const TMessageBoxRequest& box) {
      if (box.Text == "Beenden") atClosingBox_ = PictureOf(ScreenForm->Surface());
    };
    UseBackend(std::move(headless));
  }

  void SetUp() override {
    // Each test is a run of its own. The kit never frees a run's window and mouse recorder; kept
    // here, an earlier run's stay reachable as they would in a process of their own.
    static auto* earlierRuns = new std::vector<TObject*>;
    if (ScreenForm) earlierRuns->insert(earlierRuns->end(), {ScreenForm, MouseRecorder});
    atClosingBox_.reset();
    boxesBefore_ = backend_->Boxes().size();
  }

  // The boxes this test's run showed.
  std::vector<TMessageBoxRequest> Boxes() const {
    return {backend_->Boxes().begin() + static_cast<std::ptrdiff_t>(boxesBefore_),
            backend_->Boxes().end()};
  }

  // Queues the script's input; the application takes it as it pumps.
  static void Queue(const std::string& script) {
    TScript parsed = ParseScript(script, "test");
    ASSERT_TRUE(parsed.Errors.empty()) << parsed.Errors.front();
    backend_->PushAll(std::move(parsed.Inputs));
  }

  // Runs and releases the application, as the program entry does.
  static void RunToTheEnd(TOwned<TAnwendung> application) {
    application->Run();
    application.reset();
  }

  static THeadlessBackend* backend_;
  static std::optional<TPicture> atClosingBox_;
  std::size_t boxesBefore_ = 0;
};

THeadlessBackend* Teardown::backend_ = nullptr;
std::optional<TPicture> Teardown::atClosingBox_;
}  // namespace

TEST_F(Teardown, CreateDrawsTheSceneWithNothingHighlighted) {
  TOwned<TAnwendung> application = TAnwendung::Create();
  const TPicture created = PictureOf(ScreenForm->Surface());
  Queue(DoubleClickToEnd);
  RunToTheEnd(std::move(application));
  EXPECT_TRUE(SamePicture(created, TExpectedScene().Picture()));
}

TEST_F(Teardown, ReleaseRemovesEveryFigureBeforeTheClosingBox) {
  Queue(Settle + PressAt(450, 350) + "type r\nkey Right\n" + PressAt(475, 75) + "type 9g\n" +
        Settle + DoubleClickToEnd);
  RunToTheEnd(TAnwendung::Create());
  ASSERT_TRUE(atClosingBox_.has_value()) << "no closing box";
  EXPECT_EQ(atClosingBox_->NonWhite(), 1);
  EXPECT_EQ(atClosingBox_->At(200, 400), clBlack) << "the triangle's right angle";
  const std::vector<TMessageBoxRequest> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Kind, mtCustom);
  EXPECT_EQ(boxes[0].Text, "Beenden");
  EXPECT_EQ(boxes[0].X, RunScreen.Width - 110);
  EXPECT_EQ(boxes[0].Y, RunScreen.Height - 80);
}

// The square, moved over the triangle's right angle, mixes black on black to white there; it is
// released before the triangle, whose release sets that pixel again.
TEST_F(Teardown, TheTriangleGoesAfterTheSquare) {
  Queue(Settle + PressAt(450, 350) + Repeat("key Left", 20) + "key Down\n" + Settle +
        DoubleClickToEnd);
  RunToTheEnd(TAnwendung::Create());
  ASSERT_TRUE(atClosingBox_.has_value()) << "no closing box";
  EXPECT_EQ(atClosingBox_->At(200, 400), clBlack);
  EXPECT_EQ(atClosingBox_->NonWhite(), 1);
}

// Keys typed together with the double click: at most the oldest is applied before Run ends.
TEST_F(Teardown, KeysStillWaitingAtTheDoubleClickAreNotApplied) {
  Queue(Settle + PressAt(220, 380) + "type rgb\n" + DoubleClickToEnd);
  RunToTheEnd(TAnwendung::Create());
  ASSERT_TRUE(atClosingBox_.has_value()) << "no closing box";
  const TColor corner = atClosingBox_->At(200, 400);
  EXPECT_TRUE(corner == clBlack || corner == 0x0000FF) << std::hex << corner;
  EXPECT_EQ(atClosingBox_->NonWhite(), 1);
}
