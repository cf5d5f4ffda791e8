// The picture viewer on a real X server of the test's own: the window shows the garden with the
// toggled ladybird to the pixel, as the kit's decoder and raster draw them without a display,
// and an arrow key moves the ladybird and gives the garden back where it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/image/ImageDecode.h"
#include "platform/raster/Picture.h"
#include "tests/desktop/ChildProcess.h"
#include "tests/desktop/XProbe.h"
#include "tests/desktop/XServer.h"

namespace {
constexpr std::chrono::seconds Patience{10};
const std::filesystem::path Folder = std::filesystem::path(PICTUREVIEWER).parent_path();

TDecodedImage Decoded(const std::string& name) {
  std::ifstream file(Folder / name, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  TDecodedImage image;
  EXPECT_EQ(DecodeImage(bytes, image), "") << name;
  return image;
}

// The garden with the ladybird toggled onto it at (x, y), row by row.
std::vector<TColor> Expected(std::int32_t x, std::int32_t y) {
  const TDecodedImage garden = Decoded("garden.png"), ladybird = Decoded("ladybird.png");
  TSurface surface(320, 240, clWhite);
  DrawPicture(surface, 0, 0, garden.Width, garden.Height, garden.Pixels.data(), TPictureMode::Copy,
              clWhite);
  DrawPicture(surface, x, y, ladybird.Width, ladybird.Height, ladybird.Pixels.data(),
              TPictureMode::Toggle, clWhite);
  std::vector<TColor> pixels;
  for (std::int32_t row = 0; row < 240; ++row) {
    pixels.insert(pixels.end(), surface.Row(row), surface.Row(row) + 320);
  }
  return pixels;
}

TEST(PictureViewerOnDesktop, ShowsThePicturesToThePixelAndMovesTheLadybird) {
  TXServer server;
  ASSERT_FALSE(server.Display().empty()) << "Xvfb or openbox did not start";
  TXProbe probe(server.Display());
  // Run in its folder, where its pictures lie beside it.
  TChildProcess viewer({"env", "-C", Folder.string(), PICTUREVIEWER},
                       {{"DISPLAY", server.Display()}});
  const unsigned long window = probe.FindWindow("Bilder");
  ASSERT_NE(window, 0u) << viewer.ErrorOutput();
  const TRect client{0, 0, 320, 240};
  const std::vector<TColor> start = Expected(148, 160);
  EXPECT_TRUE(Eventually([&] { return probe.Pixels(window, client) == start; }))
      << "the window does not show the garden and the ladybird";

  RunToEnd({"xdotool", "key", "Right"}, {{"DISPLAY", server.Display()}});
  const std::vector<TColor> moved = Expected(156, 160);
  EXPECT_TRUE(Eventually([&] { return probe.Pixels(window, client) == moved; }))
      << "the ladybird did not move right, or left the garden changed behind it";

  RunToEnd({"xdotool", "key", "Escape"}, {{"DISPLAY", server.Display()}});
  ASSERT_NE(probe.FindWindow("Malorix"), 0u) << "no box for Esc";
  RunToEnd({"xdotool", "key", "Return"}, {{"DISPLAY", server.Display()}});
  EXPECT_EQ(viewer.Wait(Patience), 0);
}
}  // namespace
