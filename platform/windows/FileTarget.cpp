// The file rules on Windows: a symbolic link or junction (a reparse point) is followed to the file
// it names; only files on a disk are replaced, never a device or a folder; the read-only attribute
// is write protection; a file of several hard links is refused. Windows keeps no mode, owner or
// group a user's program could copy: the new file takes its folder's inherited access rules.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <string>

#include "platform/FileTarget.h"

namespace {
std::string SystemMessage(DWORD error) {
  char text[512];
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                error, 0, text, sizeof text, nullptr);
  while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r' ||
                        text[length - 1] == '.' || text[length - 1] == ' '))
    --length;
  return length > 0 ? std::string(text, length) : "error " + std::to_string(error);
}

HANDLE OpenForQuestions(const std::string& path) {
  return CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}
}  // namespace

std::string FindFileTarget(const std::string& path, TFileTarget& target) {
  target = TFileTarget{};
  target.Path = path;
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND ? "" : SystemMessage(error);
  }
  // Opening follows reparse points: the handle is of the file at the end, whatever names it.
  const HANDLE file = OpenForQuestions(path);
  if (file == INVALID_HANDLE_VALUE) return SystemMessage(GetLastError());
  const DWORD type = GetFileType(file);
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(file, &info) != 0;
  char final[MAX_PATH + 1];
  const DWORD finalLength = (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
                                ? GetFinalPathNameByHandleA(file, final, sizeof final, 0)
                                : 0;
  const DWORD error = GetLastError();
  CloseHandle(file);
  if (type != FILE_TYPE_DISK) return "it is a device, not a file";
  if (!known) return SystemMessage(error);
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return "it is a folder, not a file";
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    if (finalLength == 0 || finalLength > MAX_PATH) return SystemMessage(error);
    target.Path.assign(final, finalLength);
  }
  if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) return "the file is write-protected";
  if (info.nNumberOfLinks > 1)
    return "the file has " + std::to_string(info.nNumberOfLinks) +
           " hard links, which a new file would part";
  target.Exists = true;
  target.Device = info.dwVolumeSerialNumber;
  target.Index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return "";
}

int CreateTemporaryFile(const std::string& path, const TFileTarget&) {
  return _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}

void MatchTarget(int, const TFileTarget&) {}
