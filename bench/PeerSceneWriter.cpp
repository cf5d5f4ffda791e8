// Writes the peers' scene file at build time: figuren's scene and its small circle before and
// after one step right, as the program's classes draw them on a headless screen.
#include <cstdio>
#include <fstream>
#include <memory>

#include "BenchApplication.h"
#include "PeerScene.h"
#include "ServerPixels.h"
#include "platform/headless/HeadlessBackend.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: peer_scene_writer FILE\n", stderr);
    return 2;
  }
  UseBackend(std::make_unique<THeadlessBackend>());
  TAnwendung& application = BenchApplication();
  const TSurface& surface = ScreenForm->Surface();
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  const auto write = [&](const TRect& rect) {
    const std::vector<TColor> pixels = PixelsOf(surface, rect);
    file.write(reinterpret_cast<const char*>(pixels.data()),
               static_cast<std::streamsize>(pixels.size() * sizeof(TColor)));
  };
  write(PeerSceneArea);
  write(PeerCircleArea);
  application.SmallCircle->MoveBy(10, 0);
  write(PeerCircleArea);
  return file ? 0 : 1;
}
