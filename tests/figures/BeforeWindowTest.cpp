// A figure made before the screen window: its pen reports the mistake and ends the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "figures/mTKreis.h"
#include "platform/headless/HeadlessBackend.h"

TEST(FigureBeforeWindow, ShowsTheErrorBoxAndEndsTheProgramWithCodeZero) {
  EXPECT_EXIT(
      {
        auto backend = std::make_unique<THeadlessBackend>();
        backend->OnMessageBox = [](const TMessageBoxRequest& box) {
          std::fprintf(stderr, "box %d [%s] [%s]\n", box.Kind, box.Caption.c_str(),
                       box.Text.c_str());
        };
        UseBackend(std::move(backend));
        auto circle = TKreis::Create(100, 100, 50);
        std::fprintf(stderr, "the figure was made\n");
      },
      testing::ExitedWithCode(0),
      "^box 1 \\[Fehler\\] \\[Ein Stift wurde OHNE oder VOR dem Bildschirm initialisiert\\.\\]\n$");
}
