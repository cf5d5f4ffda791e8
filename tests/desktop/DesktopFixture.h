// The desktop tests' fixture: a private X server with openbox, the demo program on it (a window
// like the kit's screen that writes its events to stdout), xdotool for input and a probe that
// reads back what the server shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "XProbe.h"
#include "XServer.h"

// Readable failures.
inline void PrintTo(const TRect& r, std::ostream* out) {
  *out << "{" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << "}";
}
inline void PrintTo(const TSize& s, std::ostream* out) {
  *out << s.Width << " x " << s.Height;
}
inline void PrintTo(const TPoint& p, std::ostream* out) {
  *out << "(" << p.X << ", " << p.Y << ")";
}

constexpr const char* DemoCaption = "Malorix Version 2.3.2";
// The application's title, the boxes' caption.
constexpr const char* BoxCaption = "Malorix";

class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(server_.Display().empty()) << "Xvfb or openbox did not start";
    probe_ = std::make_unique<TXProbe>(server_.Display());
  }

  // Starts the demo, with these changes to its environment, and waits for its window; its client
  // size as it reported it.
  TSize StartDemo(TEnvironment environment = {}) {
    environment["DISPLAY"] = server_.Display();
    demo_ = std::make_unique<TChildProcess>(std::vector<std::string>{DESKTOP_DEMO}, environment);
    const std::optional<std::string> ready = demo_->ReadLine(LineTimeout);
    TSize size;
    EXPECT_TRUE(ready && std::sscanf(ready->c_str(), "ready %d %d", &size.Width, &size.Height) == 2)
        << ready.value_or("no line");
    window_ = probe_->FindWindow(DemoCaption);
    EXPECT_NE(window_, 0u);
    Events();  // whatever the window's appearing under the pointer caused
    return size;
  }

  void Xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ASSERT_EQ(RunToEnd(command, {{"DISPLAY", server_.Display()}}), 0);
  }
  // Moves the pointer to a point of the demo's client area.
  void PointAt(std::int32_t x, std::int32_t y) {
    Xdotool(
        {"mousemove", "--window", std::to_string(window_), std::to_string(x), std::to_string(y)});
  }

  // The demo's lines up to the given one, which is left out; a failure when it never comes.
  std::vector<std::string> LinesUntil(const std::string& last) {
    std::vector<std::string> lines;
    for (;;) {
      const std::optional<std::string> line = demo_->ReadLine(LineTimeout);
      if (!line) {
        ADD_FAILURE() << "no \"" << last << "\" from the demo";
        return lines;
      }
      if (*line == last) return lines;
      lines.push_back(*line);
    }
  }
  // The events that reached the demo so far: a key stroke that every test leaves alone (the
  // menu key) goes after them through the same server queue and marks their end.
  std::vector<std::string> Events() {
    Xdotool({"key", "Menu"});
    return LinesUntil("keydown 93 0");
  }

  static constexpr std::chrono::seconds LineTimeout{10};

  TXServer server_;
  std::unique_ptr<TXProbe> probe_;
  std::unique_ptr<TChildProcess> demo_;
  unsigned long window_ = 0;
};
