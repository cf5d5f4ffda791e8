// The file rules on POSIX systems: symbolic links followed to their end, only regular files
// replaced, the write permission checked for the effective user, hard links refused, and the
// old file's mode, owner and group kept where the user may.
#include "platform/FileTarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {
// As many links as the system itself follows before it calls a chain a loop.
constexpr int MaxLinks = 40;

const char* Kind(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  return "a special file";
}

// The target of the link at path, taken from the link's own folder when it is relative.
bool ReadLink(const std::string& path, std::string& target) {
  std::vector<char> buffer(256);
  while (true) {
    const ssize_t length = readlink(path.c_str(), buffer.data(), buffer.size());
    if (length < 0) return false;
    if (static_cast<std::size_t>(length) < buffer.size()) {
      const std::filesystem::path link(
          std::string(buffer.data(), static_cast<std::size_t>(length)));
      target = link.is_absolute() ? link.string()
                                  : (std::filesystem::path(path).parent_path() / link).string();
      return true;
    }
    buffer.resize(buffer.size() * 2);
  }
}
}  // namespace

std::string FindFileTarget(const std::string& path, TFileTarget& target) {
  target = TFileTarget{};
  target.Path = path;
  struct stat status {};
  for (int links = 0;; ++links) {
    if (lstat(target.Path.c_str(), &status) != 0)
      return errno == ENOENT ? "" : std::strerror(errno);  // a new file, in a folder checked later
    if (!S_ISLNK(status.st_mode)) break;
    if (links == MaxLinks) return std::strerror(ELOOP);
    if (!ReadLink(target.Path, target.Path)) return std::strerror(errno);
  }
  if (!S_ISREG(status.st_mode))
    return std::string("it is ") + Kind(status.st_mode) + ", not a file";
  // A file no one may write was protected on purpose: not even the administrator replaces it.
  if ((status.st_mode & 0222) == 0 ||
      faccessat(AT_FDCWD, target.Path.c_str(), W_OK, AT_EACCESS) != 0)
    return "the file is write-protected";
  if (status.st_nlink > 1)
    return "the file has " + std::to_string(status.st_nlink) +
           " hard links, which a new file would part";
  target.Exists = true;
  target.Mode = status.st_mode & 0777;
  target.Owner = status.st_uid;
  target.Group = status.st_gid;
  target.Device = status.st_dev;
  target.Index = status.st_ino;
  return "";
}

int CreateTemporaryFile(const std::string& path, const TFileTarget& target) {
  // A file too large for the user's limit is a failed write like any other, not the end of the
  // process: the temporary file is then removed as after a full disk.
  static const bool limitIsAnError = std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
  (void)limitIsAnError;
  return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
              target.Exists ? target.Mode : 0666);
}

void MatchTarget(int fd, const TFileTarget& target) {
  if (!target.Exists) return;
  unsigned mode = target.Mode;
  // The owner may stay only for the administrator; the group where the user belongs to it.
  if (fchown(fd, static_cast<uid_t>(target.Owner), static_cast<gid_t>(target.Group)) != 0 &&
      fchown(fd, static_cast<uid_t>(-1), static_cast<gid_t>(target.Group)) != 0)
    mode = (mode & 0707) | ((mode & 07) << 3);  // the user's group gets no more than others had
  fchmod(fd, mode);
}
