// The sketch pad example, run scripted: strokes of the mouse against the same strokes drawn here
// by a kit pen, the colour keys, clearing, and the end by a double click.
#include <string>
#include <vector>

#include "ExampleRun.h"

namespace {
// Polls enough for the program to see each event on its own.
const std::string Pause = "wait 40\n";

std::string At(TPoint point) {
  return std::to_string(point.X) + " " + std::to_string(point.Y) + "\n";
}

// The user's stroke: the button goes down at the first point, the mouse moves through the others
// and the button comes up at the last.
std::string Stroke(const std::vector<TPoint>& points) {
  std::string script = "press " + At(points.front()) + Pause;
  for (std::size_t i = 1; i < points.size(); ++i) script += "move " + At(points[i]) + Pause;
  return script + "release " + At(points.back()) + Pause;
}

std::string Key(const std::string& name) {
  return "key " + name + "\n" + Pause;
}

const std::string End = "dblclick 300 200\n";

// The stroke as the program draws it: the pen jumps to the first point and goes down, then goes
// to each point, and stays there (goes where it is) until the mouse moves on.
void Draw(Buntstift& pen, const std::vector<TPoint>& points) {
  pen.MoveTo(points.front().X, points.front().Y);
  pen.PenDown();
  for (const TPoint point : points) {
    pen.MoveTo(point.X, point.Y);
    pen.MoveTo(point.X, point.Y);
  }
  pen.PenUp();
}

TOwned<Buntstift> SketchPen() {
  TOwned<Buntstift> pen = Buntstift::Create();
  pen->SetLineWidth(3);
  return pen;
}

struct TColoredStroke {
  std::string Key;  // none for the first stroke
  TColor Color;
  std::vector<TPoint> Points;
};
}  // namespace

using SketchPad = ScriptedExample;

TEST_F(SketchPad, DrawsWhileTheButtonIsHeldInTheColourOfTheLastColourKey) {
  const std::vector<TColoredStroke> strokes{
      {"", clBlack, {{20, 20}, {120, 20}, {160, 60}}},
      {"g", 0x008000, {{20, 50}, {120, 50}, {160, 90}}},
      {"b", 0xFF0000, {{20, 80}, {120, 80}, {160, 120}}},
      {"r", 0x0000FF, {{20, 110}, {120, 110}, {160, 150}}},
      {"s", clBlack, {{20, 140}, {120, 140}, {160, 180}}},
      {"x", clBlack, {{20, 170}, {120, 170}, {160, 210}}},  // no colour key: black stays
  };
  std::string script = Pause;
  for (const TColoredStroke& stroke : strokes) {
    if (!stroke.Key.empty()) script += Key(stroke.Key);
    script += Stroke(stroke.Points);
  }
  const TExampleRun run = Run(SKETCHPAD, script + "snapshot strokes.png\n" + End);
  EXPECT_EQ(run.Out, EndedWithTheClosingBox);
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.ExitCode, 0);

  const TPicture picture = Snapshot("strokes.png");
  WipeReferenceWindow();
  TOwned<Buntstift> pen = SketchPen();
  for (const TColoredStroke& stroke : strokes) {
    pen->SetColor(static_cast<std::int32_t>(stroke.Color));
    Draw(*pen, stroke.Points);
  }
  EXPECT_TRUE(SamePicture(picture, ReferencePicture()));
  for (const TColoredStroke& stroke : strokes) {
    const TPoint middle{70, stroke.Points.front().Y};
    EXPECT_EQ(picture.At(middle.X, middle.Y), stroke.Color) << "stroke at y " << middle.Y;
    EXPECT_EQ(picture.At(middle.X, middle.Y - 3), clWhite) << "stroke at y " << middle.Y;
  }
  // Nothing joins two strokes: the pen is lifted while the button is up.
  EXPECT_EQ(picture.At(90, 55), clWhite);
}

TEST_F(SketchPad, TheSpaceBarClearsTheWindow) {
  const std::vector<TPoint> before{{20, 20}, {300, 220}};
  const std::vector<TPoint> after{{20, 220}, {300, 20}};
  const TExampleRun run = Run(SKETCHPAD, Pause + Stroke(before) + Key("Space") + Key("r") +
                                             Stroke(after) + "snapshot cleared.png\n" + End);
  EXPECT_EQ(run.Out, EndedWithTheClosingBox);
  EXPECT_EQ(run.ExitCode, 0);

  WipeReferenceWindow();
  TOwned<Buntstift> pen = SketchPen();
  pen->SetColor(10);
  Draw(*pen, after);
  const TPicture picture = Snapshot("cleared.png");
  EXPECT_TRUE(SamePicture(picture, ReferencePicture()));
  EXPECT_EQ(picture.At(20, 20), clWhite);
  EXPECT_EQ(picture.At(20, 220), 0x0000FFu);
}
