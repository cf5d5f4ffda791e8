// Script lines as xdotool's commands: the key names of scripts as X's key names, the wheel as
// the buttons 4 (away from the user) and 5, turned with the pointer in the window's middle.
#include "ScriptInput.h"

#include <map>
#include <sstream>

namespace {
std::string KeyName(const std::string& name) {
  static const std::map<std::string, std::string> Names{
      {"Space", "space"}, {"Enter", "Return"}, {"Esc", "Escape"}};
  const auto named = Names.find(name);
  return named == Names.end() ? name : named->second;
}
}  // namespace

std::vector<std::string> XdotoolArguments(const std::string& line, const TRect& client) {
  std::istringstream words(line);
  std::string verb;
  words >> verb;
  const auto at = [&](std::int32_t x, std::int32_t y) {
    return std::vector<std::string>{"mousemove", std::to_string(client.Left + x),
                                    std::to_string(client.Top + y)};
  };
  std::int32_t x = 0, y = 0;
  std::string key;
  std::vector<std::string> arguments;
  if ((verb == "press" || verb == "move" || verb == "release") && words >> x >> y) {
    arguments = at(x, y);
    if (verb == "press") arguments.insert(arguments.end(), {"mousedown", "1"});
    if (verb == "release") arguments.insert(arguments.end(), {"mouseup", "1"});
  } else if ((verb == "key" || verb == "keydown" || verb == "keyup") && words >> key) {
    arguments = {verb, KeyName(key)};
  } else if (std::int32_t notches = 0; verb == "wheel" && words >> notches && notches != 0) {
    arguments = at(client.Width() / 2, client.Height() / 2);
    arguments.insert(arguments.end(),
                     {"click", "--repeat", std::to_string(notches < 0 ? -notches : notches),
                      notches > 0 ? "4" : "5"});
  }
  return arguments;
}
