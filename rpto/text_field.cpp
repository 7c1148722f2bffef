/*
 * Implements one labelled input field: drawing it, editing it key by key, moving it and testing
 * the mouse against it. The text shows in the cells x + 1 to x + width, while the saved background
 * also takes in column x. A field has to be drawn with saving before it is moved, because moving
 * puts the saved cells back first.
 */
#include "rpto/text_field.h"

#include <new>

#include "common/keys_mouse.h"
#include "platform/con.h"
#include "rpto/error_beep.h"
#include "rpto/text_window.h"
#include "rpto/wait_key.h"

using namespace common;

namespace rpto {

namespace {

constexpr int kFieldColour = 7;
constexpr int kFieldBackground = 6;

}  // namespace

TextField::TextField(int16_t fieldX, int16_t fieldY, int16_t fieldWidth, const char* labelText, uint8_t isEditable,
                     int16_t fieldKind, uint8_t labelShown, int16_t /*rows: one row is kept*/, const char* textIn)
    : width(fieldWidth), x(fieldX), y(fieldY), editable(isEditable), kind(fieldKind) {
  label.assign(labelText ? labelText : "");
  if (label.size() > kLabelSize - 1) label.resize(kLabelSize - 1);
  text.assign(textIn ? textIn : "");
  if (text.size() > kTextSize - 1) text.resize(kTextSize - 1);
  showLabel = labelShown;
  // Leaves two blanks between the label and column x: "No of Copies" has 12 characters, so with x
  // = 40 it starts at column 26 and ends at 37. A label too long for the space starts at column 2.
  int column = x - static_cast<int>(label.size()) - 2;
  labelColumn = static_cast<int16_t>(column < 1 ? 2 : column);
  maxX = static_cast<int16_t>(80 - width);
  BuildPopupItems();
}

std::unique_ptr<TextField> TextField::Create(int16_t x, int16_t y, int16_t width, const char* label, uint8_t editable,
                                             int16_t kind, uint8_t showLabel, int16_t rows, const char* text) {
  // Running out of memory becomes a null result, which callers have to check before using the
  // field.
  try {
    return std::unique_ptr<TextField>(new TextField(x, y, width, label, editable, kind, showLabel, rows, text));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void TextField::WriteText(const std::string& shown) {
  con::TextColour(kFieldColour);
  con::TextBackground(kFieldBackground);
  for (int i = 0; i < width; ++i)
    PutCellAt(x + 1 + i, y, i < static_cast<int>(shown.size()) ? static_cast<uint8_t>(shown[i]) : ' ');
}

void TextField::Draw(bool saveFirst) {
  const HiddenMouseCursor hidden;
  // Saving must come before the text is written. Saving again while the field is on the screen
  // would store the field's own cells as background, which is why Edit redraws without it.
  if (saveFirst) SaveBackground();
  WriteText(text);
  if (showLabel) {
    con::GotoXY(labelColumn, y);
    con::PutS(label.c_str());
  }
  con::GotoXY(x + 1, y);
}

void TextField::SaveBackground() { savedCells = SaveWindowCells(x, y, x + width, y + height - 1); }

void TextField::RestoreBackground() { RestoreWindowCells(x, y, x + width, y + height - 1, savedCells); }

const std::string& TextField::Edit(TextInputType inputType) {
  con::TextColour(kFieldColour);
  con::TextBackground(kFieldBackground);
  const HiddenMouseCursor hidden;
  if (showLabel) {
    con::GotoXY(labelColumn, y);
    con::PutS(label.c_str());
  }
  con::GotoXY(x + 1, y);
  int16_t key = WaitKey();
  // Enter as the first key keeps the present text. Any other key clears it and is then handled as
  // the first key of the new entry.
  if (key == kKeyEnter) {
    return text;
  }
  text.clear();
  Draw(false);
  con::TextColour(kFieldColour);
  con::TextBackground(kFieldBackground);
  con::GotoXY(x + 1, y);

  if (inputType == TextInputType::YesNo) {
    for (;; key = WaitKey()) {
      // Enter means "Y" here, even if the field held "N": the old text is already gone once a
      // first key other than Enter was pressed.
      if (key == kKeyEnter || key == 'Y' || key == 'y' || key == 'N' || key == 'n') {
        text = key == 'N' || key == 'n' ? "N" : "Y";
        PutCellAt(x + 1, y, static_cast<uint8_t>(key == kKeyEnter ? 'Y' : key));
        break;
      }
      SoundErrorBeep();
    }
    return text;
  }

  int p = 0;
  for (bool first = true; p < width; first = false) {
    // The key that started the edit is still waiting to be handled, so the first pass reads no new
    // one.
    if (!first) key = WaitKey();
    if (key == ' ' && p == 0) continue;
    if (key == kKeyEnter) break;
    // One cell stays free at the end: a field of width 7 takes 6 digits, and a seventh only beeps.
    // Enter was dealt with above, and Backspace still works on a full field.
    if (p == width - 1 && key != kKeyBackspace && key != kKeyEsc) {
      SoundErrorBeep();
      continue;
    }
    if (key == kKeyBackspace) {
      if (p > 0) {
        --p;
        text.pop_back();
        PutCellAt(x + 1 + p, y, ' ');
        con::GotoXY(x + 1 + p, y);
      }
      continue;
    }
    if (key == kKeyLeft || key == kKeyRight) {
      SoundRefusedKeyTone();
      continue;
    }
    uint8_t character = static_cast<uint8_t>(key & 0xFF);
    // The test on the whole key matters because only the low byte is stored: a key code of 0x130
    // would otherwise pass as "0" (0x30).
    if (inputType == TextInputType::Digits && (character < '0' || character > '9' || key > 0xFF)) {
      SoundRefusedKeyTone();
      FlushKeyboard();
      continue;
    }
    text.push_back(static_cast<char>(character));
    PutCellAt(x + 1 + p, y, character);
    ++p;
    con::GotoXY(x + 1 + p, y);
  }
  for (int i = p; i < width; ++i) PutCellAt(x + 1 + i, y, ' ');
  return text;
}

bool TextField::Relocate(int dx, int dy) {
  if (!(x + dx < maxX && y + dy < maxY && x + dx > minX && y + dy > minY)) return false;
  // The background goes back while x and y still name the old place. The caller then has to draw
  // with saving to pick up the cells at the new one.
  RestoreBackground();
  x = static_cast<int16_t>(x + dx);
  y = static_cast<int16_t>(y + dy);
  return true;
}

void TextField::Move(int dx, int dy) {
  const HiddenMouseCursor hidden;
  if (Relocate(dx, dy)) Draw(true);
}

bool TextField::IsMouseOver() const {
  const int px = mouseState.x, py = mouseState.y;
  // Cells are 8 mouse units wide and high. With x = 40 and width 7, px from 321 to 375 is inside;
  // with y = 2 and one row, py from 8 to 15.
  return 8 * x < px && px < 8 * (x + width) && 8 * (y - 1) <= py && py < 8 * (y + height - 1);
}

bool TextField::IsRightClicked() const {
  // Refreshes the shared mouseState first, since IsMouseOver works on the last reading and takes
  // none itself.
  ReadMouseState(mouseState);
  return mouseState.buttons == 2 && IsMouseOver();
}

void TextField::BuildPopupItems() {
  static const char* const kCaptions[6] = {"Start x: ", "Start y: ", "Label:", "Width:", "Delete", "Properties"};
  for (int i = 0; i < 6; ++i) popupItems[i] = kCaptions[i];
  popupCount = 6;
}

// Puts the current values into the first four items; "Delete" and "Properties" keep their fixed
// captions. The items do not follow later changes until this runs again.
void TextField::RefreshPopupItems() {
  popupItems[0] = "Start x:" + std::to_string(x);
  popupItems[1] = "Start y:" + std::to_string(y);
  popupItems[2] = "Label:" + label;
  popupItems[3] = "Width:" + std::to_string(width);
}

}  // namespace rpto
