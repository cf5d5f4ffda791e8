// Reading the peers' scene file: the three pictures one after another, raw words.
#include "PeerScene.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {
std::size_t PixelCount(const TRect& rect) {
  return static_cast<std::size_t>(rect.Width()) * rect.Height();
}

// Sizes the vector first, since the read fills it in place. A short read sets the stream's fail
// state, and later reads then do nothing.
void Read(std::ifstream& file, std::vector<TColor>& pixels, const TRect& rect) {
  pixels.resize(PixelCount(rect));
  file.read(reinterpret_cast<char*>(pixels.data()),
            static_cast<std::streamsize>(pixels.size() * sizeof(TColor)));
}
}  // namespace

TPeerScene LoadPeerScene(const char* path) {
  std::ifstream file(path, std::ios::binary);
  TPeerScene scene;
  // The file has no header or lengths, so order and rectangles must match the writer's.
  Read(file, scene.Scene, PeerSceneArea);
  Read(file, scene.CircleHome, PeerCircleArea);
  Read(file, scene.CircleMoved, PeerCircleArea);
  // One check covers a failed open and all three reads.
  if (!file) {
    std::fprintf(stderr, "peer: cannot read the scene file %s\n", path);
    std::exit(1);
  }
  return scene;
}
