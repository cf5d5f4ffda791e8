// Files read whole from the disk, as bytes.
#include "FileBytes.h"

#include "TextFile.h"

std::string ReadDiskFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes) {
  std::string text;
  const std::string error = ReadTextFile(path, text);
  bytes.assign(text.begin(), text.end());
  return error;
}
