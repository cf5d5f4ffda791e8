// Text files given on a command line (scripts, cases files): read with the reason for any
// failure, optionally checked against bounds as the bytes arrive, and split into lines however
// the system that wrote them ends its lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text taken piece by piece and checked as it comes: no NUL byte, no line longer than maxLine
// bytes (its end not counted), no more than maxSize bytes in all. The first breach stops it, with
// the line it was found on; the text then holds only what came before, so a bound is never
// exceeded in memory.
class TBoundedText {
 public:
  TBoundedText(std::size_t maxLine, std::size_t maxSize) : maxLine_(maxLine), maxSize_(maxSize) {}

  // False once a bound was crossed, now or before.
  bool Append(std::string_view piece);
  const std::string& Text() const { return text_; }
  // Empty while the text is within its bounds, otherwise what was wrong, in words.
  const std::string& Problem() const { return problem_; }
  // The line (from 1) the problem was found on.
  std::size_t ProblemLine() const { return line_; }

 private:
  std::size_t maxLine_, maxSize_;
  std::string text_;
  std::string problem_;
  std::size_t line_ = 1;
  std::size_t lineLength_ = 0;
  bool afterCr_ = false;
};

// The whole file in 'text'. Empty on success, otherwise the reason in words (strerror's text);
// a folder is refused as one.
std::string ReadTextFile(const std::string& path, std::string& text);
// The same into bounded text: the reading stops at its first breach, which leaves the return
// value empty and text.Problem() set.
std::string ReadTextFile(const std::string& path, TBoundedText& text);

// Takes the next line off the front of 'text', without its end: "\n", "\r\n" or a lone "\r".
std::string_view NextLine(std::string_view& text);
