// Reading a text file whole with checked reads, and splitting off lines.
#include "TextFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

std::string ReadTextFile(const std::string& path, std::string& text) {
  text.clear();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::strerror(errno);
  char buffer[65536];
  // Cleared so that a failed read is not blamed on an older error.
  errno = 0;
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    text.append(buffer, got);
  // Taken before fclose can change errno; EIO stands in where the failed read set none.
  const int problem = std::ferror(file) ? (errno ? errno : EIO) : 0;
  std::fclose(file);
  if (problem == 0) return "";
  text.clear();
  return std::strerror(problem);
}

// An empty result may be a blank line or used-up text, so test 'text' before the call.
std::string_view NextLine(std::string_view& text) {
  const std::size_t end = text.find_first_of("\r\n");
  if (end == std::string_view::npos) {
    const std::string_view line = text;
    text = {};
    return line;
  }
  const std::string_view line = text.substr(0, end);
  // With "a\r\nb", end is 1 and three characters go, leaving "b".
  const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
  text.remove_prefix(end + (crlf ? 2 : 1));
  return line;
}
