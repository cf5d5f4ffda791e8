// The turtle pen's pictures: a PNG or BMP file decoded by the platform and laid onto the window
// at the pen's position, in the pen's mode.
#include "PixelCoordinates.h"
#include "mMalorix.h"
#include "platform/Dialogs.h"
#include "platform/FileBytes.h"
#include "platform/KitCall.h"
#include "platform/image/ImageDecode.h"
#include "platform/raster/Picture.h"

using PixelCoordinates::Truncated;

bool Stift::DrawImage(const std::string& path) {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  std::vector<std::uint8_t> bytes;
  TDecodedImage image;
  std::string error = ReadFileBytes(path, bytes);
  if (error.empty()) error = DecodeImage(bytes, image);
  if (!error.empty()) {
    MessageDlg("Das Bild \"" + path + "\" konnte nicht gelesen werden: " + error, mtError,
               MsgDlgButtons(mbOK), 0);
    return false;
  }
  const TPictureMode mode = Mode == dmToggle  ? TPictureMode::Toggle
                            : Mode == dmErase ? TPictureMode::Erase
                                              : TPictureMode::Copy;
  const TExtended x = X, y = Y;
  DrawPicture(Canvas->Surface(), Truncated(x), Truncated(y), image.Width, image.Height,
              image.Pixels.data(), mode, BackgroundColor);
  return true;
}
