// The screen window: the kit's start-up, opening the window, the closing box, and the two ways
// the window ends a run (Esc, the close request), which are tested as processes.
#include <cstdlib>
#include <string>
#include <vector>

#include "KitFixture.h"

namespace {

TEST(KitStartUp, KeyBufferAndControlCharactersAreReadyBeforeAnyProgramCode) {
  ASSERT_NE(KeyBuffer, nullptr);
  for (int code = 0; code < 256; ++code) EXPECT_EQ(ControlCharSet[code], code <= 28) << code;
}

// Records what the window system is asked to do and how the form stands when it is shown.
class TRecordingBackend : public THeadlessBackend {
 public:
  using THeadlessBackend::THeadlessBackend;

  struct TAtShow {
    std::string Caption;
    TColor Color = 0;
    TAlign Align = alNone;
    bool MouseWired = false, KeysWired = false, CloseWired = false;
    bool RecorderMade = false, ScreenSet = true;
  };
  std::vector<std::string> Calls;
  TAtShow AtShow;

  std::unique_ptr<TNativeWindow> CreateNativeWindow(TForm& form) override {
    return std::make_unique<TWindow>(*this, form, THeadlessBackend::CreateNativeWindow(form));
  }

 private:
  class TWindow : public TNativeWindow {
   public:
    TWindow(TRecordingBackend& log, TForm& form, std::unique_ptr<TNativeWindow> inner)
        : log_(log), form_(form), inner_(std::move(inner)) {}
    void SetCaption(const std::string& caption) override { inner_->SetCaption(caption); }
    void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                   std::int32_t height) override {
      log_.Calls.push_back("bounds " + std::to_string(left) + "," + std::to_string(top) + " " +
                           std::to_string(width) + "x" + std::to_string(height));
      inner_->SetBounds(left, top, width, height);
    }
    TPoint Origin() override { return inner_->Origin(); }
    void Show(TWindowState state) override {
      log_.Calls.push_back(state == wsMaximized ? "show maximised" : "show other");
      log_.AtShow = {form_.Caption(),
                     form_.Color(),
                     form_.Align(),
                     form_.OnMouseDown && form_.OnMouseMove && form_.OnMouseUp && form_.OnDblClick,
                     form_.OnKeyDown && form_.OnKeyPress,
                     bool(form_.OnCloseQuery),
                     MouseRecorder != nullptr,
                     CurrentScreen != nullptr};
      inner_->Show(state);
    }
    void Present(const TRect& rect) override { inner_->Present(rect); }

   private:
    TRecordingBackend& log_;
    TForm& form_;
    std::unique_ptr<TNativeWindow> inner_;
  };
};

class BildschirmTest : public KitTest {};

TEST_F(BildschirmTest, CreateSetsTheBoundsBeforeTheMaximisedStateAndTheScreenLast) {
  auto owned = std::make_unique<TRecordingBackend>(TSize{1000, 700});
  TRecordingBackend& backend = *owned;
  backend_ = &backend;
  UseBackend(std::move(owned));
  OpenScreen();

  EXPECT_EQ(backend.Calls, (std::vector<std::string>{"bounds 5,5 980x626", "show maximised"}));
  const TRecordingBackend::TAtShow& atShow = backend.AtShow;
  EXPECT_EQ(atShow.Caption, "Malorix Version 2.3.2");
  EXPECT_EQ(atShow.Color, clWhite);
  EXPECT_EQ(atShow.Align, alClient);
  EXPECT_TRUE(atShow.MouseWired && atShow.KeysWired && atShow.CloseWired);
  EXPECT_TRUE(atShow.RecorderMade);
  EXPECT_FALSE(atShow.ScreenSet);

  EXPECT_EQ(CurrentScreen, screen_.get());
  EXPECT_EQ(Screen.ActiveForm(), ScreenForm);
  EXPECT_EQ(ScreenForm->Top(), 5);
  EXPECT_EQ(ScreenForm->Left(), 5);
  EXPECT_EQ(ScreenForm->WindowState(), wsMaximized);
  // Maximised over the work area, which is the whole headless screen, and white.
  EXPECT_EQ(screen_->Width(), 1000);
  EXPECT_EQ(screen_->Height(), 700);
  EXPECT_TRUE(InkBounds(ScreenForm->Surface()).IsEmpty());
}

TEST_F(BildschirmTest, NewScreenHasAFreshRecorder) {
  OpenScreen();
  ASSERT_NE(MouseRecorder, nullptr);
  EXPECT_EQ(MouseRecorder->X, 0);
  EXPECT_EQ(MouseRecorder->Y, 0);
  EXPECT_FALSE(MouseRecorder->ButtonDown[mbLeft] || MouseRecorder->ButtonReleased[mbLeft] ||
               MouseRecorder->DoubleClicked);
}

TEST_F(BildschirmTest, ReleaseShowsTheClosingBoxNearTheBottomRightCorner) {
  struct TCase {
    TSize Screen;
    std::int32_t X, Y;
  };
  // A client narrower than 110 gives a negative X: the box then stays centred that way.
  for (const TCase& c :
       {TCase{{1000, 700}, 890, 620}, TCase{{100, 500}, -10, 420}, TCase{{110, 80}, 0, 0}}) {
    Restart(c.Screen);
    OpenScreen();
    screen_.reset();
    ASSERT_EQ(backend_->Boxes().size(), 1u);
    const TMessageBoxRequest& box = backend_->Boxes()[0];
    EXPECT_EQ(box.Text, "Beenden");
    EXPECT_EQ(box.Kind, mtCustom);
    EXPECT_EQ(box.X, c.X);
    EXPECT_EQ(box.Y, c.Y);
    // The window stays open and the screen stays set.
    EXPECT_TRUE(ScreenForm->Visible());
    EXPECT_NE(CurrentScreen, nullptr);
  }
}

TEST_F(BildschirmTest, SecondScreenTakesOverWhileTheFirstWindowKeepsItsOwnRecorder) {
  OpenScreen();
  TForm* firstForm = ScreenForm;
  TMouseStat* firstRecorder = MouseRecorder;
  // The kit never frees them; kept reachable, as in a real run.
  static auto* kept = new std::vector<TObject*>;
  kept->insert(kept->end(), {firstForm, firstRecorder});

  TOwned<Bildschirm> second = Bildschirm::Create();
  EXPECT_NE(ScreenForm, firstForm);
  EXPECT_NE(MouseRecorder, firstRecorder);
  EXPECT_EQ(CurrentScreen, second.get());
  EXPECT_TRUE(firstForm->Visible());
  // The first window's mouse goes to the first recorder, which no query reads any more.
  firstForm->DispatchMouseDown(mbLeft, 0, 7, 8);
  Application.ProcessMessages();
  EXPECT_TRUE(firstRecorder->ButtonDown[mbLeft]);
  EXPECT_FALSE(MouseRecorder->ButtonDown[mbLeft]);
  EXPECT_FALSE(Maus::Create()->IsDown());
  // The keys of both windows go to the one buffer.
  firstForm->DispatchKey('A', 0, 'a');
  ScreenForm->DispatchKey('B', 0, 'b');
  Application.ProcessMessages();
  EXPECT_EQ(TakeCodes(), "ab");
}

TEST_F(BildschirmTest, BeforeTheWindowExistsSizesAreZeroAndReleaseShowsNothing) {
  TOwned<Bildschirm> unopened = Construct<Bildschirm>();
  EXPECT_EQ(unopened->Width(), 0);
  EXPECT_EQ(unopened->Height(), 0);
  unopened.reset();
  EXPECT_TRUE(backend_->Boxes().empty());
}

TEST_F(BildschirmTest, EscShowsItsBoxThenEndsTheRun) {
  OpenScreen();
  LogToStderr();
  EXPECT_EXIT(
      {
        Type("Esc");
        Tastatur::Create()->KeyAvailable();
        std::fputs("went on\n", stderr);
        std::exit(3);
      },
      ::testing::ExitedWithCode(0),
      "\\[box kind=4 .*\\] Der Benutzer beendet das Programm vorzeitig mit der ESC-Taste\n"
      "\\[ended\\]");
}

TEST_F(BildschirmTest, EscStoresNothingBeforeItsBoxCloses) {
  OpenScreen();
  Type("a");
  Type("Esc");
  backend_->OnMessageBox = [](const TMessageBoxRequest&) {
    // Only the key before Esc has been stored when its box is up.
    std::_Exit(TakeCodes() == "a" ? 0 : 4);
  };
  EXPECT_EXIT(KeyBuffer->PumpMessages(), ::testing::ExitedWithCode(0), "");
}

TEST_F(BildschirmTest, CloseRequestEndsTheRunAtOnceWithoutAnyBox) {
  OpenScreen();
  backend_->OnMessageBox = [](const TMessageBoxRequest&) { std::_Exit(5); };
  EXPECT_EXIT(
      {
        backend_->Push(TInputClose{});
        Maus::Create()->IsDown();
        std::exit(3);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(BildschirmTest, CloseRequestAfterReleaseStillEndsTheRun) {
  // The window outlives the screen object, and its close request must not need it.
  OpenScreen();
  screen_.reset();
  backend_->OnMessageBox = [](const TMessageBoxRequest&) { std::_Exit(5); };
  EXPECT_EXIT(
      {
        backend_->Push(TInputClose{});
        KeyBuffer->PumpMessages();
        std::exit(3);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(BildschirmTest, CloseQueryAllowsTheClose) {
  // As a process: HandleCloseQuery ends the run, after setting the flag.
  EXPECT_EXIT(
      {
        bool canClose = false;
        backend_->OnEnding = [&canClose] { std::_Exit(canClose ? 0 : 6); };
        Bildschirm::HandleCloseQuery(nullptr, canClose);
        std::exit(3);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
