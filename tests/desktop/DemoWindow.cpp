// A small program on the platform alone, for the desktop backend's tests: a window set up like the
// kit's screen, whose events it writes to stdout one line each, and a few commands read from
// stdin so that a test can make it show boxes, draw, and stop pumping for a while.
//
//   out: ready W H | down B X Y S | up B X Y S | move X Y | dblclick | keydown VK S | keypress C
//        | close | boxed | filled | resumed | beeped | flipped | size W H | holding
//        | keyup VK S  (B button, S shift state, C character code; the last only after `held`)
//   in:  box X Y | error | fill LEFT TOP RIGHT BOTTOM RRGGBB | pause MS | beep | flip N | size
//        | held
//   flip: N commands that each move a red square between two places as a figure moves (the old
//   place white, then the new one red), pumping after each as a program's loop does.
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>

#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/ProgramEntry.h"
#include "platform/SysUtils.h"

namespace {
void Say(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::vprintf(format, arguments);
  va_end(arguments);
  std::putchar('\n');
  std::fflush(stdout);
}

TColor ColorFromHex(const std::string& rrggbb) {
  const unsigned long rgb = std::stoul(rrggbb, nullptr, 16);
  return static_cast<TColor>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

void Fill(TForm& form, const TRect& rect, TColor color) {
  TSurface& surface = form.Surface();
  const TRect area = rect.Intersect(surface.Bounds());
  for (std::int32_t y = area.Top; y < area.Bottom; ++y)
    for (std::int32_t x = area.Left; x < area.Right; ++x) surface.Row(y)[x] = color;
  surface.ReportChange(area);
}

constexpr TRect FlipLeft{0, 0, 200, 200}, FlipRight{200, 0, 400, 200};

void Perform(TForm& form, const std::string& line) {
  std::istringstream in(line);
  std::string command;
  in >> command;
  if (command == "box") {
    std::int32_t x = -1, y = -1;
    in >> x >> y;
    MessageDlgPos("Hallo Welt", mtCustom, MsgDlgButtons(mbOK), 0, x, y);
    Say("boxed");
  } else if (command == "text") {
    // The same text as an editor saves it, or in Windows-1252 bytes.
    std::string encoding;
    in >> encoding;
    MessageDlg(encoding == "utf8" ? "Gr\xC3\xB6\xC3\x9F"
                                    "e: 5 \xE2\x82\xAC"
                                  : "Gr\xF6\xDF"
                                    "e: 5 \x80",
               mtCustom, MsgDlgButtons(mbOK), 0);
    Say("boxed");
  } else if (command == "error") {
    MessageDlg("Etwas ging schief", mtError, MsgDlgButtons(mbOK), 0);
    Say("boxed");
  } else if (command == "fill") {
    TRect rect;
    std::string color;
    in >> rect.Left >> rect.Top >> rect.Right >> rect.Bottom >> color;
    Fill(form, rect, ColorFromHex(color));
    Say("filled");
  } else if (command == "beep") {
    Beep();
    Say("beeped");
  } else if (command == "flip") {
    int count = 0;
    in >> count;
    for (int i = 0; i < count; ++i) {
      const bool right = i % 2 == 0;
      Fill(form, right ? FlipLeft : FlipRight, clWhite);
      Fill(form, right ? FlipRight : FlipLeft, clRed);
      Application.ProcessMessages();
    }
    Say("flipped");
  } else if (command == "size") {
    Say("size %d %d", form.ClientWidth(), form.ClientHeight());
  } else if (command == "held") {
    // Key-ups too, which most tests leave out.
    form.OnKeyUp = [](TObject*, std::uint16_t& key, TShiftState s) { Say("keyup %d %d", key, s); };
    Say("holding");
  } else if (command == "pause") {
    int milliseconds = 0;
    in >> milliseconds;
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    Say("resumed");
  }
}

// The commands waiting on stdin, one line each; false once stdin is closed. Never waits: the
// demo polls as a kit program's loop does.
bool ReadCommands(TForm& form, std::string& pending) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (poll(&input, 1, 0) <= 0) return true;
  char buffer[256];
  const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
  if (count <= 0) return false;
  pending.append(buffer, static_cast<std::size_t>(count));
  for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
    const std::string line = pending.substr(0, end);
    pending.erase(0, end + 1);
    Perform(form, line);
  }
  return true;
}

void Demo() {
  Application.Initialize();
  TForm* form = nullptr;
  Application.CreateForm(form);
  form->SetCaption("Malorix Version 2.3.2");
  form->SetTop(5);
  form->SetLeft(5);
  form->SetHeight(Screen.Height() - 74);
  form->SetWidth(Screen.Width() - 20);
  form->SetWindowState(wsMaximized);
  form->SetAlign(alClient);
  form->SetColor(clWhite);
  form->OnMouseDown = [](TObject*, TMouseButton b, TShiftState s, std::int32_t x, std::int32_t y) {
    Say("down %d %d %d %d", b, x, y, s);
  };
  form->OnMouseUp = [](TObject*, TMouseButton b, TShiftState s, std::int32_t x, std::int32_t y) {
    Say("up %d %d %d %d", b, x, y, s);
  };
  form->OnMouseMove = [](TObject*, TShiftState, std::int32_t x, std::int32_t y) {
    Say("move %d %d", x, y);
  };
  form->OnDblClick = [](TObject*) { Say("dblclick"); };
  form->OnKeyDown = [](TObject*, std::uint16_t& key, TShiftState s) {
    Say("keydown %d %d", key, s);
  };
  form->OnKeyPress = [](TObject*, char& key) {
    Say("keypress %d", static_cast<unsigned char>(key));
  };
  form->OnCloseQuery = [](TObject*, bool&) { Say("close"); };
  form->Show();
  form->Repaint();
  form->Update();
  Say("ready %d %d", form->ClientWidth(), form->ClientHeight());

  std::string pending;
  do Application.ProcessMessages();
  while (ReadCommands(*form, pending));
}
}  // namespace

int main(int argc, char** argv) {
  return RunOnDesktop(argc, argv, Demo);
}
