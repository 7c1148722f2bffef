#pragma once
// The query program's text field: a box drawn plain (a row text of the
// lists) or filled blue, and its editor for numbers, texts and dates.
#include <cstdint>
#include <string>

#include "common/packed_date.h"

namespace query {

// The kinds the editor takes.
enum TextBoxKind : uint8_t { kNumberBox = 0, kTextBox = 1, kDateBox = 4 };
// Drawing styles of TextBox::Draw.
enum TextBoxStyle : int16_t { kFilledStyle = 0, kBlankStyle = 2, kPlainStyle = 3 };

constexpr int kTextBoxLabelSize = 60;

struct TextBox {
  int16_t x1 = 0, y1 = 0;
  int16_t x2 = 0, y2 = 0;
  int16_t charWidth = 8;     // charWidth / 8 is the text size
  int16_t visibleWidth = 0;  // texts are cut to visibleWidth - 1 characters
  int16_t maxLength = 0;     // the editor takes maxLength - 1 characters
  uint8_t showLabel = 0;
  char label[kTextBoxLabelSize] = {};

  static TextBox* Place(TextBox* box, int16_t x, int16_t y, int16_t visibleWidth, int16_t maxLength, const char* label,
                        uint8_t showLabel, int16_t charWidth);
  // A new corner; the label stays when the text given is "No Change".
  void Move(int16_t x, int16_t y, const char* newLabel);
  // labelOffset -1: the label's width + 15 to the left of the box.
  void Draw(const char* text, int16_t labelOffset, int16_t style, uint8_t eraseOld, int16_t colour);
  void ShowNumber(uint32_t value, int16_t labelOffset, int16_t style, int16_t colour);

  // 13 (Enter, or the text reached maxLength) or 27 (Esc).
  int16_t Edit(uint8_t kind, std::string& text, uint8_t allowMinus);
  // Each starts from an empty field; the value changes only with 13.
  int16_t EditNumber(uint8_t kind, uint32_t& value);
  int16_t EditSignedNumber(uint8_t kind, int32_t& value);
  int16_t EditDate(uint8_t kind, common::PackedDate& value);
};

// Fills the box inside with the current fill and draws visibleWidth - 1
// characters of the text from `offset`.
void DrawTextBoxContent(const TextBox& box, const std::string& text, int16_t visibleWidth, int16_t offset);

// The query program's refusal: 300 Hz for 30 ms, silence, keys dropped.
void SoundKeyBeep();

// The digits at the start of a text as an unsigned 32-bit number (0 when
// none); larger numbers keep their low 32 bits.
uint32_t LeadingUnsigned(const std::string& text);

}  // namespace query
