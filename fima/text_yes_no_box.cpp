#include "fima/text_yes_no_box.h"

#include <cstring>
#include <vector>

#include "common/keys.h"
#include "fima/frame.h"
#include "platform/con.h"
#include "platform/kbd.h"
#include "rpto/text_window.h"

namespace fima {

namespace {

constexpr int kBoxFill = 5;
constexpr int kBoxBackground = 4;
constexpr int kMessageColour = 7;
constexpr int kMessageBackground = 5;
constexpr int kBackgroundAfterBox = 1;

int WaitKey() {
  while (!kbd::KeyWaiting()) {
  }
  return ReadKey();
}

}  // namespace

bool ShowTextYesNoBox(int left, int top, int right, int bottom, const char* message) {
  const TextWindow previous = CurrentTextWindow();
  std::vector<uint8_t> saved(static_cast<std::size_t>((right - left + 1) * (bottom - top + 1)) * 2);
  bool haveSaved = con::GetText(left, top, right, bottom, saved.data());
  SetTextWindow(left, top, right, bottom);
  con::TextColour(kBoxFill);
  con::TextBackground(kBoxBackground);
  con::ClrScr();
  con::TextColour(kMessageColour);
  con::TextBackground(kMessageBackground);
  con::GotoXY(3, 1);
  con::PutS(message);
  const std::size_t length = std::strlen(message);
  con::PutS(length > 0 && message[length - 1] == ' ' ? "Y/N" : " Y/N");
  con::SetCursorShape(con::CursorShape::Normal);
  bool yes;
  for (;;) {
    const int key = WaitKey();
    if (key == 'Y' || key == 'y' || key == kKeyEnter) {
      yes = true;
      break;
    }
    if (key == 'N' || key == 'n' || key == kKeyEsc) {
      yes = false;
      break;
    }
    SoundErrorBeep();
  }
  if (haveSaved) con::PutText(left, top, right, bottom, saved.data());
  SetTextWindow(previous);
  con::TextBackground(kBackgroundAfterBox);
  return yes;
}

}  // namespace fima
