#include "rpto/text_boxes.h"

#include <algorithm>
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

// The message box's place on the screen.
constexpr int kMessageLeft = 25, kMessageTop = 10, kMessageRight = 55, kMessageBottom = 16;

// The cells of a box's rectangle (screen places), saved with the pointer hidden.
std::vector<uint8_t> SaveBox(int left, int top, int right, int bottom, bool hidePointer = true) {
  // With the pointer hidden, its image does not get saved as part of the screen and painted back
  // later.
  if (hidePointer) HideMouseCursor();
  std::vector<uint8_t> saved = SaveScreenCells(left, top, right, bottom);
  if (hidePointer) ShowMouseCursor();
  return saved;
}

// The rectangle as the text window, filled with the box's colours.
void OpenBox(int left, int top, int right, int bottom) {
  SetTextWindow(left, top, right, bottom);
  // The fill colours must be set before ClrScr, which paints with them; the message colours follow
  // for the text.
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

// Writes a text from the window's first cell, `width` columns to a line,
// breaking lines between words: a word that does not fit in the rest of the
// line starts the next one, and the blanks at the break are not written. A
// word longer than a whole line is cut by the console's own wrap.
void WriteWordWrapped(const char* text, int width) {
  int column = 0;  // cells written on the current line
  for (const char* p = text; *p;) {
    const int blanks = static_cast<int>(std::strspn(p, " "));
    const int word = static_cast<int>(std::strcspn(p + blanks, " "));
    const bool breakHere = column > 0 && word > 0 && column + blanks + word > width;
    if (breakHere) con::PutS("\r\n");
    // Blanks at a break, or at the start of a line the console wrapped, go.
    const bool dropBlanks = breakHere || (column == 0 && p != text);
    // Blanks at the end of the text stay on their line.
    const int written = dropBlanks ? 0 : word > 0 ? blanks : std::min(blanks, width - column);
    for (int i = 0; i < written; ++i) con::PutCh(' ');
    for (int i = 0; i < word; ++i) con::PutCh(static_cast<unsigned char>(p[blanks + i]));
    if (breakHere) column = 0;
    column = (column + written + word) % width;
    p += blanks + word;
  }
}

}  // namespace

void ShowTextMessageBox(const char* message, bool beep) {
  const TextWindow previous = CurrentTextWindow();
  std::vector<uint8_t> saved = SaveBox(kMessageLeft, kMessageTop, kMessageRight, kMessageBottom);
  if (beep) SoundErrorBeep();
  OpenBox(kMessageLeft, kMessageTop, kMessageRight, kMessageBottom);
  con::GotoXY(1, 1);
  WriteWordWrapped(message, kMessageRight - kMessageLeft + 1);
  WaitKey();
  CloseBox(kMessageLeft, kMessageTop, kMessageRight, kMessageBottom, saved, previous);
}

bool ShowTextYesNoBox(int left, int top, int right, int bottom, const char* message) {
  return ShowTextYesNoBox(left, top, right, bottom, message, YesNoBoxManners{});
}

bool ShowTextYesNoBox(int left, int top, int right, int bottom, const char* message, const YesNoBoxManners& manners) {
  const TextWindow previous = CurrentTextWindow();
  // The cursor place belongs to the caller's window, so it is read before OpenBox and given back
  // only after CloseBox has set that window again.
  const int cursorX = con::WhereX(), cursorY = con::WhereY();
  std::vector<uint8_t> saved = SaveBox(left, top, right, bottom, manners.hidePointerWhileSaving);
  OpenBox(left, top, right, bottom);
  con::GotoXY(3, 1);
  con::PutS(message);
  // The prompt follows the question, one blank apart.
  const std::size_t length = std::strlen(message);
  // "Accept" becomes "Accept Y/N", while a question already ending in a blank gets just "Y/N". The
  // length test keeps an empty message from being indexed at -1.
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
    // Any other key beeps and the wait goes on; the box closes only on an answer.
    SoundErrorBeep();
  }
  CloseBox(left, top, right, bottom, saved, previous);
  if (manners.restoreCursor) con::GotoXY(cursorX, cursorY);
  return yes;
}

}  // namespace rpto
