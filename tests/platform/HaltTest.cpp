// The end of a run, as a process: Halt, and the close request of the main form.
#include <cstdio>

#include "HeadlessFixture.h"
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

}  // namespace
