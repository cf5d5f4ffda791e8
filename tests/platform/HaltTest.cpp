// The end of a run, as a process: Halt, and the close request of the main form.
#include <cstdio>

#include "HeadlessFixture.h"
#include "platform/Dialogs.h"
#include "platform/SysUtils.h"

namespace {

// Each test runs in a freshly started process, so that its form is the application's first.
class HaltTest : public HeadlessTest {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Headless().OnEnding = [] { std::fputs("ending\n", stderr); };
  }
};

struct TFinalised {
  ~TFinalised() { std::fputs("finalised\n", stderr); }
};

TForm* ShownMainForm() {
  Application.Initialize();
  TForm* form = nullptr;
  Application.CreateForm(form);
  form->Show();
  return form;
}

TEST_F(HaltTest, EndsWithCodeZeroAfterTheBackendAndBeforeStaticObjects) {
  EXPECT_EXIT(
      {
        static TFinalised finalised;
        Halt();
      },
      ::testing::ExitedWithCode(0), "^ending\nfinalised\n$");
}

TEST_F(HaltTest, ClosingTheMainFormEndsTheRun) {
  EXPECT_EXIT(
      {
        ShownMainForm();
        Headless().Push(TInputClose{});
        Application.ProcessMessages();
        std::fputs("still running\n", stderr);
        std::exit(5);
      },
      ::testing::ExitedWithCode(0), "^ending\n$");
}

TEST_F(HaltTest, ARefusedCloseLetsTheRunGoOn) {
  EXPECT_EXIT(
      {
        ShownMainForm()->OnCloseQuery = [](TObject*, bool& canClose) { canClose = false; };
        Headless().Push(TInputClose{});
        Application.ProcessMessages();
        std::fputs("still running\n", stderr);
        std::exit(5);
      },
      ::testing::ExitedWithCode(5), "^still running\n$");
}

TEST_F(HaltTest, ClosingAnotherFormDoesNotEndTheRun) {
  EXPECT_EXIT(
      {
        ShownMainForm();
        TForm second;
        second.Show();
        Headless().Push(TInputClose{});
        Application.ProcessMessages();
        std::fputs("still running\n", stderr);
        std::exit(5);
      },
      ::testing::ExitedWithCode(5), "^still running\n$");
}

// Inside a runner's RunCatchingHalt: the stack unwinds, the platform stays silent meanwhile, and
// the run ends once the runner has it back.
TEST_F(HaltTest, UnwindsToTheCatcherWithThePlatformSilentMeanwhile) {
  EXPECT_EXIT(
      {
        static TForm* form = ShownMainForm();
        RunCatchingHalt([] {
          struct TDrawsWhenDestroyed {
            ~TDrawsWhenDestroyed() {
              form->Canvas().SetPixel(1, 1, clRed);
              MessageDlg("unwinding", mtCustom, MsgDlgButtons(mbOK), 0);
              Beep();
              Application.ProcessMessages();
              std::fputs("destroyed\n", stderr);
            }
          } local;
          Halt();
        });
        std::fprintf(stderr, "caught, pixel %06X, %zu boxes, %lld beeps\n",
                     form->Canvas().Pixel(1, 1), Headless().Boxes().size(),
                     static_cast<long long>(Headless().BeepCount()));
        std::exit(7);
      },
      ::testing::ExitedWithCode(7), "^destroyed\ncaught, pixel F0F0F0, 0 boxes, 0 beeps\n$");
}

// A program that catches the unwinding itself and goes on is ended by its next call.
TEST_F(HaltTest, APumpAfterTheUnwindingWasCaughtEndsAtOnce) {
  EXPECT_EXIT(
      {
        ShownMainForm();
        RunCatchingHalt([] {
          try {
            Halt();
          } catch (...) {
            std::fputs("caught\n", stderr);
          }
          Application.ProcessMessages();
          std::fputs("went on\n", stderr);
        });
        std::exit(5);
      },
      ::testing::ExitedWithCode(0), "^caught\nending\n$");
}

// A release runs in a destructor, which may not throw: the close request its pump meets ends
// the run from the next pump after it, the release done in silence.
TEST_F(HaltTest, ACloseMetInAReleaseUnwindsFromTheNextPumpAfterIt) {
  EXPECT_EXIT(
      {
        static TForm* form = ShownMainForm();
        Headless().Push(TInputClose{});  // for the first pump, the release's
        RunCatchingHalt([] {
          struct TLocal {
            ~TLocal() { std::fputs("local destroyed\n", stderr); }
          } local;
          struct TPumpsWhenReleased : TObject {
            ~TPumpsWhenReleased() override {
              Application.ProcessMessages();
              form->Canvas().SetPixel(1, 1, clRed);
              std::fputs("released\n", stderr);
            }
          };
          TOwned<TPumpsWhenReleased> object = Construct<TPumpsWhenReleased>();
          object.reset();
          std::fputs("after the release\n", stderr);
          Application.ProcessMessages();
          std::fputs("not reached\n", stderr);
        });
        std::fprintf(stderr, "caught, pixel %06X\n", form->Canvas().Pixel(1, 1));
        std::exit(7);
      },
      ::testing::ExitedWithCode(7),
      "^released\nafter the release\nlocal destroyed\ncaught, pixel F0F0F0\n$");
}

// Where the unwinding meets a frame it may not leave, the run still ends with code 0.
TEST_F(HaltTest, AFrameThatMayNotThrowEndsTheRunAtOnce) {
  EXPECT_EXIT(
      {
        RunCatchingHalt([] { [&]() noexcept { Halt(); }(); });
        std::exit(5);
      },
      ::testing::ExitedWithCode(0), "^ending\n$");
}

}  // namespace
