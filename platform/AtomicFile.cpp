// The atomic file: an exclusively created temporary file next to the target, checked writes and
// close, and a rename; any failure removes the temporary file and keeps the target as it was.
#include "AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

// The temporary file's name: in the target's folder, unique to this process and this file.
std::string TemporaryName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  const std::string name =
      ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".part";
  return (folder / name).string();
}

}  // namespace

TAtomicFile::TAtomicFile(const std::string& path) : path_(path) {
  int flags = O_WRONLY | O_CREAT | O_EXCL;
#ifdef O_BINARY
  flags |= O_BINARY;
#endif
#ifdef O_CLOEXEC
  flags |= O_CLOEXEC;
#endif
  // A name left by an earlier process of the same id is skipped, never reused.
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    temporary_ = TemporaryName(path);
    fd_ = open(temporary_.c_str(), flags, 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) error_ = std::strerror(errno);
}

TAtomicFile::~TAtomicFile() {
  if (!committed_) Discard();
}

void TAtomicFile::Discard() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) std::remove(temporary_.c_str());
  temporary_.clear();
}

bool TAtomicFile::Write(const void* data, std::size_t size) {
  if (fd_ < 0) {
    if (error_.empty()) error_ = "the file is already closed";
    return false;
  }
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = write(fd_, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      error_ = std::strerror(written < 0 ? errno : ENOSPC);
      Discard();
      return false;
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

std::string TAtomicFile::Commit() {
  if (fd_ < 0) return error_.empty() ? "the file is already closed" : error_;
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0) {
    error_ = std::strerror(errno);
  } else {
    std::error_code ec;
    std::filesystem::rename(temporary_, path_, ec);
    if (!ec) {
      committed_ = true;
      return "";
    }
    error_ = ec.message();
  }
  Discard();
  return error_;
}

std::string WriteFileAtomically(const std::string& path, const void* data, std::size_t size) {
  TAtomicFile file(path);
  if (!file.Write(data, size)) return file.Error();
  return file.Commit();
}
