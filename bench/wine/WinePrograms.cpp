// The programs the Wine benchmarks compare, the pictures they should show, the Wine server.
#include "WinePrograms.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "PeerScene.h"
#include "tests/app/ExpectedScene.h"

namespace {
// Copies row by row from the top, with the right and bottom edges left out: a rectangle 3 wide and
// 2 high gives 6 colours. Callers compare the result whole with a screen read, so order and count
// both matter.
std::vector<TColor> Part(const TPicture& picture, const TRect& rect) {
  std::vector<TColor> part;
  for (std::int32_t y = rect.Top; y < rect.Bottom; ++y)
    for (std::int32_t x = rect.Left; x < rect.Right; ++x) part.push_back(picture.At(x, y));
  return part;
}

// The peers' scene file, beside the peer that reads it.
void WritePeerScene(const std::string& path, const TWinePictures& pictures, const TPicture& scene) {
  // Bare pixels without header or sizes, in the order scene, home, moved: a reader has to know the
  // areas and the layout of TColor beforehand.
  std::ofstream file(path, std::ios::binary);
  const auto write = [&](const std::vector<TColor>& pixels) {
    file.write(reinterpret_cast<const char*>(pixels.data()),
               static_cast<std::streamsize>(pixels.size() * sizeof(TColor)));
  };
  write(Part(scene, PeerSceneArea));
  write(pictures.Home);
  write(pictures.Moved);
}
}  // namespace

std::vector<TWineProgram> WineProgramsToCompare() {
  const std::vector<std::string> figurenEnding{"key", "Escape", "sleep", "0.3", "key", "Return"};
  // The key benchmark takes index 0 as the program and index 1 as the peer it divides by, so
  // further builds may only be appended.
  std::vector<TWineProgram> programs{
      {"figuren.exe", FIGUREN_EXE, figurenEnding},
      {"raw Win32 GDI peer", GDI_PEER_DIR "/gdi_peer.exe", {"key", "alt+F4"}}};
  if (const char* also = std::getenv("MALORIX_BENCH_ALSO")) {
    std::istringstream list(also);
    for (std::string entry; std::getline(list, entry, ';');) {
      // Splits at the first '=', so "old=/a/x=1.exe" gives the name "old" and the path
      // "/a/x=1.exe"; an entry without '=' is skipped.
      const std::size_t equals = entry.find('=');
      if (equals != std::string::npos)
        programs.push_back({entry.substr(0, equals), entry.substr(equals + 1), figurenEnding});
    }
  }
  return programs;
}

TWinePictures WinePictures() {
  TExpectedScene expected;
  const TPicture scene = expected.Running().Picture();
  TWinePictures pictures;
  pictures.Scene = scene.Pixels;
  pictures.SceneArea = {0, 0, scene.Width, scene.Height};
  pictures.Home = Part(scene, PeerCircleArea);
  // Home has to be cut out before this move, which changes the scene that Moved is drawn from.
  expected.SmallCircle->MoveBy(10, 0);
  pictures.Moved = Part(expected.Picture(), PeerCircleArea);
  WritePeerScene(GDI_PEER_DIR "/peer-scene.bin", pictures, scene);
  return pictures;
}

TRect OnScreen(const TRect& rect, const TRect& client) {
  return {rect.Left + client.Left, rect.Top + client.Top, rect.Right + client.Left,
          rect.Bottom + client.Top};
}

// Its working folder is named by the prefix's device and inode.
pid_t WineServerOf(const std::string& prefix) {
  struct stat info {};
  if (stat(prefix.c_str(), &info) != 0) return -1;
  char name[64];
  // Lower-case hex without padding: device 0x801 and inode 0x1a2b give "server-801-1a2b".
  std::snprintf(name, sizeof name, "server-%llx-%llx", static_cast<unsigned long long>(info.st_dev),
                static_cast<unsigned long long>(info.st_ino));
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    // With an error code, a process that has ended or whose link may not be read is passed over
    // instead of throwing.
    std::error_code error;
    const auto cwd = std::filesystem::read_symlink(entry.path() / "cwd", error);
    if (!error && cwd.filename() == name) {
      std::ifstream comm(entry.path() / "comm");
      std::string command;
      if (comm >> command && command.starts_with("wineserver"))
        return static_cast<pid_t>(std::stol(entry.path().filename()));
    }
  }
  return -1;
}
