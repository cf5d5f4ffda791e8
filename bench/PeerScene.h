// What the peer programs show: figuren's own scene and its small circle moved one step right,
// drawn by the program's classes when the benchmarks are built and read from a file by the
// peers, so that a peer puts exactly figuren's pixels on the X server and pays only for getting
// them there, as a native program drawing with the server's own primitives would.
#pragma once

#include <vector>

#include "platform/Types.h"

// The caption figuren's window has, by which the benchmarks find a peer's window too.
constexpr const char* PeerCaption = "Malorix Version 2.3.2";
// The scene's rectangle and the part a move of the small circle changes.
constexpr TRect PeerSceneArea{0, 0, 600, 520};
constexpr TRect PeerCircleArea{40, 40, 170, 160};

// Pixels row by row, 0x00BBGGRR.
struct TPeerScene {
  std::vector<TColor> Scene;        // PeerSceneArea
  std::vector<TColor> CircleHome;   // PeerCircleArea as in the scene
  std::vector<TColor> CircleMoved;  // PeerCircleArea after one step right
};

// The file written when the benchmarks are built (PEER_SCENE_FILE), or another copy of it; one
// line and exit 1 when it cannot be read.
TPeerScene LoadPeerScene(const char* path);
