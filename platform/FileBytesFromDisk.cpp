// The programs' files on the systems that give them a disk: read from there.
#include "FileBytes.h"

std::string ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes) {
  return ReadDiskFileBytes(path, bytes);
}
