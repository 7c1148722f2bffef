#include "rpto/text_boxes.h"

#include <cstring>
#include <vector>

#include "common/keys_mouse.h"
#include "platform/con.h"
#include "rpto/error_beep.h"
#include "rpto/text_window.h"
#include "rpto/wait_key.h"

using namespace common;

namespace rpto {

namespace {

constexpr int kBoxBackground = 4;
constexpr int kBoxFill = 5;
constexpr int kMessageColour = 7;
constexpr int kMessageBackground = 5;
constexpr int kBackgroundAfterBox = 1;

// The cells of a box's rectangle (screen places), saved with the pointer hidden.
std::vector<uint8_t> SaveBox(int left, int top, int right, int bottom, bool hidePointer = true) {
  if (hidePointer) HideMouseCursor();
  std::vector<uint8_t> saved = SaveScreenCells(left, top, right, bottom);
  if (hidePointer) ShowMouseCursor();
  return saved;
}

// The rectangle as the text window, filled with the box's colours.
void OpenBox(int left, int top, int right, int bottom) {
  SetTextWindow(left, top, right, bottom);
  con::TextColour(kBoxFill);
  con::TextBackground(kBoxBackground);
  con::ClrScr();
  con::TextColour(kMessageColour);
  con::TextBackground(kMessageBackground);
}

void CloseBox(int left, int top, int right, int bottom, const std::vector<uint8_t>& saved, const TextWindow& previous) {
  {
    const HiddenMouseCursor hidden;
    RestoreScreenCells(left, top, right, bottom, saved);
  }
  SetTextWindow(previous);
  con::TextBackground(kBackgroundAfterBox);
}

}  // namespace

void ShowTextMessageBox(const char* message, bool beep) {
  const TextWindow previous = CurrentTextWindow();
  std::vector<uint8_t> saved = SaveBox(25, 10, 55, 16);
  if (beep) SoundErrorBeep();
  OpenBox(25, 10, 55, 16);
  con::GotoXY(1, 1);
  con::PutS(message);
  WaitKey();
  CloseBox(25, 10, 55, 16, saved, previous);
}

bool ShowTextYesNoBox(int left, int top, int right, int bottom, const char* message) {
  return ShowTextYesNoBox(left, top, right, bottom, message, YesNoBoxManners{});
}

bool ShowTextYesNoBox(int left, int top, int right, int bottom, const char* message, const YesNoBoxManners& manners) {
  const TextWindow previous = CurrentTextWindow();
  const int cursorX = con::WhereX(), cursorY = con::WhereY();
  std::vector<uint8_t> saved = SaveBox(left, top, right, bottom, manners.hidePointerWhileSaving);
  OpenBox(left, top, right, bottom);
  con::GotoXY(3, 1);
  con::PutS(message);
  // The prompt follows the question, one blank apart.
  const std::size_t length = std::strlen(message);
  con::PutS(length > 0 && message[length - 1] == ' ' ? "Y/N" : " Y/N");
  con::SetCursorShape(con::CursorShape::Normal);
  bool yes;
  for (;;) {
    const int16_t key = WaitKey();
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
  CloseBox(left, top, right, bottom, saved, previous);
  if (manners.restoreCursor) con::GotoXY(cursorX, cursorY);
  return yes;
}

}  // namespace rpto
