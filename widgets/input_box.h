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
  kTimeInput = 7,  // "hh:mm"
};

constexpr int kInputLabelSize = 60;

// What InputBox::Edit answers: the key that ended the edit.
enum EditResult : int16_t {
  kEditAccepted = 13,  // Enter; the display and Yes/No kinds end with it
  kEditEscaped = 27,   // Esc with escOk, or the idle log-out
  kEditUp = 328,       // Up while upLeavesField is set
};

// How InputBox::Edit treats its field; a call names only what differs
// from these defaults.
struct EditOptions {
  uint8_t showOld = 1;     // start from the given text; 0 starts with an empty field
  uint8_t noEmpty = 0;     // Enter (and Esc unless escOk) refused on an empty text
  uint8_t allowMinus = 0;  // number kind: '-' as the first character
  // Date kind: a books-begin or period date, which may lie outside the
  // working period, so it is not tested against it.
  uint8_t checkBooks = 0;
  uint8_t setPeriod = 0;  // date kind: taken for the callers' sake; changes nothing here
  uint8_t escOk = 1;      // Esc ends the edit
  uint8_t multiLine = 0;  // text kind: wrap onto lines below the box instead of scrolling
};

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
  void PlaceScaled(int16_t x, int16_t y, int16_t visibleWidth, int16_t maxLength, const char* label, uint8_t showLabel,
                   int16_t charWidth);
  // Moves the box keeping its widths.
  void Move(int16_t x, int16_t y);
  void SetBoxWidth(int16_t n);
  void SetMaxLength(int16_t n);

  // Where Draw with labelOffset -1 starts the label: the left edge of what
  // the box draws.
  int16_t LabelLeft() const;
  // Label and content; labelOffset -1 puts the label just left of the box.
  void Draw(const char* text, int16_t labelOffset, uint8_t kind, uint8_t eraseOld, uint8_t wrap, int16_t wrapEvery);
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

  // Lets the user edit the text by the kind's rules. A date is checked by
  // fima and, unless checkBooks is set, against the period.
  EditResult Edit(uint8_t kind, char* text, const EditOptions& options = {});
  // Edit on a whole number or a real number: of the options only showOld,
  // noEmpty and escOk count; no minus, one line. A given number longer than
  // the box's buffer holds is edited whole, and Enter keeps it.
  EditResult EditLong(uint8_t kind, int32_t& value, const EditOptions& options = {});
  EditResult EditDouble(uint8_t kind, double& value, const EditOptions& options = {});
};

// Element constructor of an array of boxes: the storage, or a new box.
InputBox* AllocateInputBox(InputBox* storage);

// The character typed at `pos`: a letter at the start or after a blank
// becomes upper-case.
char CapitalisedAt(const char* text, int16_t pos, char character);

// "dd-mm-yyyy" becomes "dd-mm-yy"; a shorter text stays.
void ShortenDateText(char* text);

}  // namespace widgets
