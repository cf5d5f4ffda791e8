// The line editor behind Tastatur::ReadLine and ReadNumber: a line typed by the user, shown at a
// pen's position as the pen writes text, with what lay under it kept to be put back.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "mMalorix.h"

class TLineEditor {
 public:
  explicit TLineEditor(Stift& pen);

  // Reads keys until Enter ends a line that 'accept' takes, and gives that line; Enter on one it
  // does not take beeps, and the user goes on correcting it. While Halt unwinds the run, gives
  // the line as it stands at once.
  std::string Edit(const std::function<bool(const std::string&)>& accept);

 private:
  // The next key code, taken from the buffer; pumps until there is one, the CPU sleeping in
  // between. None while Halt unwinds the run.
  std::optional<char> NextKey();
  // The window as it was, then the line written on it from where it began.
  void Show();
  // The line written from where it began, as the pen writes text.
  void WriteLine();

  Stift& pen_;
  // Where the line begins, as the pen stood.
  double x_, y_;
  // The pixels the line may cover, with room for glyphs reaching out of their cells, as they
  // were before the line was shown: the line stays within its right edge.
  TRect area_;
  std::vector<TColor> saved_;
  // How far to the right the line shown last reaches, with that room.
  std::int64_t shownRight_ = 0;
  // In UTF-8.
  std::string line_;
};
