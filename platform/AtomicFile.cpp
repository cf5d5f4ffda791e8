// The atomic file: the target checked by the system's rules, an exclusively created temporary
// file next to it, checked writes and close, a second look that the target is still the file
// first checked, and a rename; any failure removes the temporary file and keeps the target.
#include "AtomicFile.h"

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

bool SameTarget(const TFileTarget& a, const TFileTarget& b) {
  return a.Path == b.Path && a.Exists == b.Exists && a.Device == b.Device && a.Index == b.Index;
}

}  // namespace

TAtomicFile::TAtomicFile(const std::string& path) : path_(path) {
  // No name names no file, on every system alike.
  error_ = path.empty() ? std::strerror(ENOENT) : FindFileTarget(path, target_);
  if (!error_.empty()) return;
  // A name left by an earlier process of the same id is skipped, never reused.
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    temporary_ = TemporaryName(target_.Path);
    fd_ = CreateTemporaryFile(temporary_, target_);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    error_ = std::strerror(errno);
    temporary_.clear();  // another's file, or none: never ours to remove
    return;
  }
  MatchTarget(fd_, target_);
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
  TFileTarget now;
  if (close(fd) != 0) {
    error_ = std::strerror(errno);
  } else if (const std::string problem = FindFileTarget(path_, now); !problem.empty()) {
    error_ = problem;
  } else if (!SameTarget(now, target_)) {
    error_ = "the file was replaced while it was written";
  } else {
    std::error_code ec;
    std::filesystem::rename(temporary_, target_.Path, ec);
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
