#pragma once
// The labelled input box of acctmain's screens: a blue box showing a text in
// yellow, placed by its top left corner and its width in characters, with
// the character-level operations its editor builds on.
#include <cstdint>

namespace widgets {

// What a box holds and how its editor treats keys.
enum InputKind : uint8_t {
  kNumberInput = 0,
  kTextInput = 1,
  kDisplayInput = 2,
  kAmountDisplay = 3,  // drawing only
  kDateInput = 4,      // "dd-mm-yy", checked by fima
  kYesNoInput = 5,
  kPasswordInput = 6,
  kTimeInput = 7,      // "hh:mm"
};

constexpr int kInputLabelSize = 60;
// Editor results besides Enter (13) and Esc (27).
constexpr int16_t kEditUp = 328;

struct InputBox {
  uint32_t x1 : 10 = 0;
  uint32_t y1 : 9 = 0;
  uint32_t x2 : 10 = 0;
  uint32_t y2 : 9 = 0;
  uint32_t charWidth : 5 = 8;
  uint32_t visibleWidth : 12 = 0;
  uint32_t spare1 : 1 = 0;
  // The text buffer's size: at most maxLength - 1 characters are typed.
  uint32_t maxLength : 12 = 0;
  uint32_t showLabel : 1 = 0;
  uint32_t spare2 : 3 = 0;
  char label[kInputLabelSize] = {};

  // Places `box` (a new one when null) with 8-pixel cells.
  static InputBox* Place(InputBox* box, int16_t x, int16_t y, int16_t visibleWidth, int16_t maxLength,
                         const char* label, uint8_t showLabel);
  void PlaceScaled(int16_t x, int16_t y, int16_t visibleWidth, int16_t maxLength, const char* label,
                   uint8_t showLabel, int16_t charWidth);
  // Moves the box keeping its widths.
  void Move(int16_t x, int16_t y);
  void SetBoxWidth(int16_t n);
  void SetMaxLength(int16_t n);

  // Where Draw with labelOffset -1 starts the label: the left edge of what
  // the box draws.
  int16_t LabelLeft() const;
  // Label and content; labelOffset -1 puts the label just left of the box.
  void Draw(const char* text, int16_t labelOffset, uint8_t kind, uint8_t eraseOld, uint8_t wrap,
            int16_t wrapEvery);
  // The value as "%.16g" text.
  void ShowNumber(double value, uint8_t kind, uint8_t eraseOld);
  // The chosen word on the screen's background, in place of the box.
  void ShowChoice(const char* text);
  // The inner box filled, then visibleWidth - 1 characters of the text from
  // `first` on, in the current colour.
  void DrawVisibleText(const char* text, int16_t visibleWidth, int16_t first);
  // Lengthens the text by one when the cursor is at its end.
  void ExtendText(char* text, int16_t& len, int16_t pos);
  // Stores and draws a typed character at the current position; a letter
  // at the start or after a blank becomes upper-case.
  void PutTypedChar(char* text, int16_t pos, int16_t& len, char character);
  // The same for a number field, scrolling the view in the last column.
  void PutNumberChar(char* text, int16_t visibleWidth, int16_t& first, int16_t& col, int16_t pos, int16_t& len,
                     char character);

  // Lets the user edit the text by the kind's rules: 13 accepted, 27 Esc
  // (or the idle log-out), 328 Up while upLeavesField is set. A date is
  // checked by fima and, unless checkBooks is set (a books-begin or period
  // date, which may lie outside the working period), against the period;
  // setPeriod is taken for the callers' sake and changes nothing here.
  int16_t Edit(uint8_t kind, char* text, uint8_t showOld, uint8_t noEmpty, uint8_t allowMinus, uint8_t checkBooks,
               uint8_t setPeriod, uint8_t escOk, uint8_t multiLine);
  // Edit on a whole number or a real number.
  int16_t EditLong(uint8_t kind, int32_t& value, uint8_t showOld, uint8_t noEmpty, uint8_t escOk);
  int16_t EditDouble(uint8_t kind, double& value, uint8_t showOld, uint8_t noEmpty, uint8_t escOk);
};

// Element constructor of an array of boxes: the storage, or a new box.
InputBox* AllocateInputBox(InputBox* storage);

// The character typed at `pos`: a letter at the start or after a blank
// becomes upper-case.
char CapitalisedAt(const char* text, int16_t pos, char character);

// "dd-mm-yyyy" becomes "dd-mm-yy"; a shorter text stays.
void ShortenDateText(char* text);

}  // namespace widgets
