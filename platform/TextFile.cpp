// Reading a text file with checked reads, piece by piece, and splitting off lines.
#include "TextFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {
// Hands each piece of the file to take until it says stop or the file ends.
std::string ReadPieces(const std::string& path, const std::function<bool(std::string_view)>& take) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::strerror(errno);
  char buffer[65536];
  // Cleared so that a failed read can't report an error left from earlier; if the read sets none,
  // EIO stands in.
  errno = 0;
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    if (!take(std::string_view(buffer, got))) break;
  // Taken before fclose, which ends the stream and may change errno.
  const int problem = std::ferror(file) ? (errno ? errno : EIO) : 0;
  std::fclose(file);
  return problem == 0 ? "" : std::strerror(problem);
}
}  // namespace

bool TBoundedText::Append(std::string_view piece) {
  if (!problem_.empty()) return false;
  for (std::size_t i = 0; i < piece.size(); ++i) {
    const char c = piece[i];
    if (c == '\0') {
      problem_ = "a NUL byte: this is no text";
    } else if (text_.size() + i >= maxSize_) {
      problem_ = "the file is larger than " + std::to_string(maxSize_) + " bytes";
    } else if (c == '\n' || c == '\r') {
      // afterCr_ outlives the call, so a "\r\n" split between two pieces still counts as one line
      // end.
      if (!(c == '\n' && afterCr_)) ++line_;
      lineLength_ = 0;
    } else if (++lineLength_ > maxLine_) {
      problem_ = "the line is longer than " + std::to_string(maxLine_) + " bytes";
    }
    if (!problem_.empty()) {
      text_.append(piece.substr(0, i));
      return false;
    }
    afterCr_ = c == '\r';
  }
  text_.append(piece);
  return true;
}

std::string ReadTextFile(const std::string& path, std::string& text) {
  text.clear();
  const std::string problem = ReadPieces(path, [&](std::string_view piece) {
    text.append(piece);
    return true;
  });
  if (!problem.empty()) text.clear();
  return problem;
}

std::string ReadTextFile(const std::string& path, TBoundedText& text) {
  return ReadPieces(path, [&](std::string_view piece) { return text.Append(piece); });
}

// The line points into the caller's characters. An empty result is a blank line or an empty text,
// so test text before calling.
std::string_view NextLine(std::string_view& text) {
  const std::size_t end = text.find_first_of("\r\n");
  if (end == std::string_view::npos) {
    const std::string_view line = text;
    text = {};
    return line;
  }
  const std::string_view line = text.substr(0, end);
  // "a\r\nb" gives end = 1 and drops 3 characters, leaving "b".
  const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
  text.remove_prefix(end + (crlf ? 2 : 1));
  return line;
}
