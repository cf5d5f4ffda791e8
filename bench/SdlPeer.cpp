// The SDL2 peer with its software renderer: figuren's scene in a maximised window, the small
// circle moved by the arrow keys (the two pictures the benchmark alternates between), each change
// copied into a streaming texture and presented,
// waiting in SDL_WaitEvent in between.
#include <SDL.h>

#include <cstdio>
#include <vector>

#include "PeerScene.h"

namespace {
// The changed rectangle into the texture, then the whole frame presented.
void Show(SDL_Renderer* renderer, SDL_Texture* texture, const TRect& rect,
          const std::vector<TColor>& colors) {
  std::vector<std::uint32_t> pixels;
  pixels.reserve(colors.size());
  for (TColor c : colors)
    pixels.push_back(0xFF000000 | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF));
  const SDL_Rect area{rect.Left, rect.Top, rect.Width(), rect.Height()};
  SDL_UpdateTexture(texture, &area, pixels.data(), rect.Width() * 4);
  // The texture's top left part the window's size, one to one.
  SDL_Rect whole{0, 0, 0, 0};
  SDL_GetRendererOutputSize(renderer, &whole.w, &whole.h);
  SDL_RenderCopy(renderer, texture, &whole, &whole);
  SDL_RenderPresent(renderer);
}
}  // namespace

int main(int, char**) {
  const TPeerScene picture = LoadPeerScene(PEER_SCENE_FILE);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "sdl_peer: %s\n", SDL_GetError());
    return 1;
  }
  SDL_DisplayMode mode;
  SDL_GetDesktopDisplayMode(0, &mode);
  SDL_Window* window =
      SDL_CreateWindow(PeerCaption, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, mode.w,
                       mode.h, SDL_WINDOW_MAXIMIZED | SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!window || !renderer) {
    std::fprintf(stderr, "sdl_peer: %s\n", SDL_GetError());
    return 1;
  }
  // A texture of the screen's size: whatever size the window manager gives, it covers it.
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, mode.w, mode.h);
  std::vector<std::uint32_t> white(static_cast<std::size_t>(mode.w) * mode.h, 0xFFFFFFFF);
  SDL_UpdateTexture(texture, nullptr, white.data(), mode.w * 4);
  Show(renderer, texture, PeerSceneArea, picture.Scene);
  for (SDL_Event event; SDL_WaitEvent(&event);) {
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
      Show(renderer, texture, PeerSceneArea, picture.Scene);
    } else if (event.type == SDL_KEYDOWN) {
      const SDL_Keycode key = event.key.keysym.sym;
      if (key != SDLK_RIGHT && key != SDLK_LEFT) continue;
      Show(renderer, texture, PeerCircleArea,
           key == SDLK_RIGHT ? picture.CircleMoved : picture.CircleHome);
    }
  }
  SDL_Quit();
  return 0;
}
