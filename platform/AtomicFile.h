// A file written whole or not at all, and only where it belongs: the bytes go to a temporary file
// in the target's folder, which replaces the target by a rename only once every byte is written
// and the file is closed. A symbolic link is followed and its target written; what is no regular
// file, is write-protected or has other hard links is refused (FileTarget.h has the rules).
#pragma once

#include <cstddef>
#include <string>

#include "platform/FileTarget.h"

class TAtomicFile {
 public:
  // Checks the target and creates the temporary file; Error() says why when either fails.
  explicit TAtomicFile(const std::string& path);
  // Removes the temporary file unless Commit succeeded.
  ~TAtomicFile();
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;

  // False, with the reason kept in Error(), once any write failed; later writes do nothing.
  bool Write(const void* data, std::size_t size);
  // Closes the temporary file and renames it over the target. Empty on success, else the reason.
  std::string Commit();
  // Empty while all is well, otherwise the first failure's reason in words (strerror's text).
  const std::string& Error() const { return error_; }

 private:
  void Discard();

  std::string path_;
  TFileTarget target_;
  std::string temporary_;
  int fd_ = -1;
  bool committed_ = false;
  std::string error_;
};

// Writes the bytes as the whole file at path, as above. Empty on success, else the reason.
std::string WriteFileAtomically(const std::string& path, const void* data, std::size_t size);
