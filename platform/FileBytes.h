// Reading a file the program names, whole, as bytes: from the disk, or in a web page from the
// page's own server (beside the page).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The whole file in 'bytes'. Empty on success, otherwise the reason in words. In a web page the
// path is relative to the page's address; elsewhere it is a path on the disk.
std::string ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes);

// The same from the disk, on every system (a page's is the browser's memory, or the machine's
// under Node).
std::string ReadDiskFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes);
