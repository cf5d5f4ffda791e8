// Runs a program built outside the kit's build on an X server of its own (Xvfb with openbox), in
// its folder, with the input of a script given by xdotool: at each of the script's snapshots the
// window must come to show, to the pixel, the snapshot that the program's scripted run wrote,
// and at the script's end the program must end through its closing box.
//   outside_on_desktop PROGRAM CAPTION SCRIPT SNAPSHOT_FOLDER
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/desktop/ChildProcess.h"
#include "tests/desktop/ScriptInput.h"
#include "tests/desktop/XProbe.h"
#include "tests/desktop/XServer.h"
#include "tests/platform/PngReader.h"

namespace {
constexpr std::chrono::seconds Patience{10};

int Fail(const std::string& why) {
  std::cerr << why << '\n';
  return 1;
}

// How many pixels differ, and where the first does.
std::string Difference(const std::vector<TColor>& shown, const TPngPicture& expected) {
  std::size_t count = 0, first = 0;
  for (std::size_t i = shown.size(); i-- > 0;) {
    if (shown[i] == expected.Pixels[i]) continue;
    ++count;
    first = i;
  }
  std::ostringstream text;
  text << count << " pixels differ, the first at (" << first % expected.Width << ", "
       << first / expected.Width << ")";
  return text.str();
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return Fail("usage: outside_on_desktop PROGRAM CAPTION SCRIPT SNAPSHOT_FOLDER");
  const std::filesystem::path program = std::filesystem::absolute(argv[1]);
  const std::string caption = argv[2], snapshots = argv[4];
  std::ifstream script(argv[3]);
  if (!script) return Fail(std::string("no script ") + argv[3]);

  TXServer server;
  if (server.Display().empty()) return Fail("Xvfb or openbox did not start");
  TXProbe probe(server.Display());
  const TEnvironment environment{{"DISPLAY", server.Display()}};
  TChildProcess child({"env", "-C", program.parent_path().string(), program.string()}, environment);
  const unsigned long window = probe.FindWindow(caption);
  if (window == 0) return Fail("no window \"" + caption + "\": " + child.ErrorOutput());
  const TRect client = probe.ClientBounds(window);

  for (std::string line; std::getline(script, line);) {
    std::istringstream words(line);
    std::string verb, name;
    words >> verb;
    if (verb == "snapshot" && words >> name) {
      const TPngPicture expected = ReadPng(snapshots + "/" + name);
      if (expected.Width != client.Width() || expected.Height != client.Height())
        return Fail("the snapshot " + name + " is not the window's size");
      const TRect area{0, 0, client.Width(), client.Height()};
      std::vector<TColor> shown;
      if (!Eventually([&] { return (shown = probe.Pixels(window, area)) == expected.Pixels; },
                      Patience))
        return Fail("the window does not show " + name + ": " + Difference(shown, expected));
      continue;
    }
    std::vector<std::string> command = XdotoolArguments(line, client);
    if (command.empty()) continue;
    command.insert(command.begin(), "xdotool");
    if (RunToEnd(command, environment) != 0) return Fail("xdotool failed at \"" + line + "\"");
  }
  if (probe.FindWindow("Malorix") == 0) return Fail("no closing box at the script's end");
  RunToEnd({"xdotool", "key", "Return"}, environment);
  const std::optional<int> exitCode = child.Wait(Patience);
  if (exitCode != 0) return Fail("the program did not end with 0");
  std::cout << "the window showed every snapshot\n";
  return 0;
}
