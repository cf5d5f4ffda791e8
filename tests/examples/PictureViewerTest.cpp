// The picture viewer example, run scripted in a folder with its pictures: the ladybird moved by
// the arrow keys and kept in the window, the garden under its old places given back whole, as
// the kit's pens draw the same here; and the box for a missing picture.
#include <filesystem>
#include <string>

#include "ExampleRun.h"

namespace {
const std::string Pictures = SOURCE_DIR "examples/pictures/";
const std::string Pause = "wait 40\n";
const std::string End = "snapshot end.png\ndblclick 10 10\n";

std::string Keys(const std::string& name, int count) {
  std::string script;
  for (int i = 0; i < count; ++i) script += "key " + name + "\n" + Pause;
  return script;
}

// The garden with the toggled ladybird at (x, y).
TPicture Expected(double x, double y) {
  WipeReferenceWindow();
  TOwned<Stift> pen = Stift::Create();
  EXPECT_TRUE(pen->DrawImage(Pictures + "garden.png"));
  pen->Toggle();
  pen->MoveTo(x, y);
  EXPECT_TRUE(pen->DrawImage(Pictures + "ladybird.png"));
  return ReferencePicture();
}

class PictureViewer : public ScriptedExample {
 protected:
  void WithPictures() {
    for (const char* name : {"garden.png", "ladybird.png"}) {
      std::filesystem::copy_file(Pictures + name, Folder() + "/" + name);
    }
  }
};

TEST_F(PictureViewer, TheArrowKeysMoveTheLadybirdAndTheGardenComesBackWhereItWas) {
  WithPictures();
  const struct {
    const char* Case;
    std::string Keys;
    double X, Y;
  } cases[] = {
      {"no key", "", 148, 160},
      {"right, up and back", Keys("Right", 3) + Keys("Up", 2) + Keys("Left", 1), 164, 144},
      {"into the corner and held there", Keys("Left", 25) + Keys("Down", 20), 0, 216},
  };
  for (const auto& c : cases) {
    const TExampleRun run = Run(PICTUREVIEWER, Pause + c.Keys + End);
    EXPECT_EQ(run.Out, EndedWithTheClosingBox) << c.Case;
    EXPECT_EQ(run.ExitCode, 0) << c.Case;
    EXPECT_TRUE(SamePicture(Snapshot("end.png"), Expected(c.X, c.Y))) << c.Case;
  }
}

TEST_F(PictureViewer, AMissingPictureShowsItsBoxAndEndsTheProgram) {
  const TExampleRun run = Run(PICTUREVIEWER, Pause);
  EXPECT_EQ(run.Out,
            "box mtError \"Malorix\" \"Das Bild \\\"garden.png\\\" konnte nicht gelesen werden: No "
            "such file or directory\" at centred centred\n" +
                EndedWithTheClosingBox);
  EXPECT_EQ(run.ExitCode, 0);
}
}  // namespace
