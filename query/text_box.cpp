/*
 * Draws the query program's text fields and lets the user type into them. Edit builds an Editor
 * for one call; its Run loop waits for a key, deals with Esc, Backspace, Enter and a full field
 * itself, and passes other keys to the handler for the box's kind. Handlers store what they accept
 * through Put and answer false otherwise, which Run turns into a beep. In the editor, pos_ is
 * where the next character goes and first_ where the view starts; screen cells follow from the
 * two. The number and date calls wrap Edit and convert its text only after Enter.
 */
#include "query/text_box.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/date_text.h"
#include "common/keys_mouse.h"
#include "common/number_text.h"
#include "common/ok_box.h"
#include "common/screen_rects.h"
#include "common/text_entry.h"
#include "platform/clock.h"
#include "platform/gfx.h"
#include "platform/kbd.h"
#include "platform/speaker.h"
#include "widgets/screen_basics.h"

using namespace common;
using namespace widgets;

namespace query {

namespace {

constexpr int kDateLength = 8;
// The sixth refusal in a date box brings up the example, and so does each one after it.
constexpr int kHintAfterRefusals = 6;

// Null text counts as empty and a negative length as 0, so callers can pass visibleWidth - 1 even
// for a width of 0.
std::string Cut(const char* text, int length) {
  std::string cut = text ? text : "";
  if (length < 0) length = 0;
  if (static_cast<int>(cut.size()) > length) cut.resize(static_cast<std::size_t>(length));
  return cut;
}

void DrawTextAt(int x, int y, int size, int colour, const std::string& text) {
  // A charWidth below 8 divides down to size 0, which is raised to 1 here.
  gfx::SetTextStyle(gfx::Font::Default, gfx::Direction::Horizontal, size < 1 ? 1 : size);
  gfx::SetColour(colour);
  gfx::OutTextXY(x, y, text.c_str());
}

// The editor of one call: the text typed so far and where the next
// character goes.
class Editor {
 public:
  Editor(TextBox& box, uint8_t kind, uint8_t allowMinus) : box_(box), kind_(kind), allowMinus_(allowMinus) {}
  int16_t Run(std::string& text);

 private:
  // Text starts one character width inside the left edge. With x1 = 100, charWidth = 8 and first_
  // = 3, position 5 lies at 108 + 2 * 8 = 124.
  int CellX(int pos) const { return box_.x1 + box_.charWidth + (pos - first_) * box_.charWidth; }
  void Blink() const;
  void Redraw() const;
  void Echo(int pos) const;
  void Refuse();
  void Put(char c);
  bool TakeNumberKey(int key);
  bool TakeTextKey(int key);
  bool TakeDateKey(int key);
  int WaitForKey() const;

  TextBox& box_;
  const uint8_t kind_;
  const uint8_t allowMinus_;
  std::string text_;
  int pos_ = 0;
  int first_ = 0;  // the first character shown
  int refused_ = 0;
};

// Recolours the cursor's cell, holds it for kBlinkLength_ms, then makes the same call with the two
// colours swapped. The wait blocks, so a key pressed meanwhile is picked up only afterwards.
void Editor::Blink() const {
  const int x = CellX(pos_);
  RecolourRect(static_cast<int16_t>(x), static_cast<int16_t>(box_.y1 + 2), static_cast<int16_t>(x + 8),
               static_cast<int16_t>(box_.y2 - 1), gfx::kGreen, gfx::kBlue);
  clk::Delay(kBlinkLength_ms);
  RecolourRect(static_cast<int16_t>(x), static_cast<int16_t>(box_.y1 + 2), static_cast<int16_t>(x + 8),
               static_cast<int16_t>(box_.y2 - 1), gfx::kBlue, gfx::kGreen);
}

// DrawTextBoxContent paints with the current fill and colour, so both are set first. Only the text
// before pos_ is passed on, which leaves out a character just blanked by Backspace.
void Editor::Redraw() const {
  gfx::SetFillStyle(gfx::FillPattern::Solid, gfx::kBlue);
  gfx::SetColour(gfx::kWhite);
  DrawTextBoxContent(box_, text_.substr(0, static_cast<std::size_t>(pos_)), box_.visibleWidth,
                     static_cast<int16_t>(first_));
}

// Repaints a single cell, which is enough as long as the view does not scroll.
void Editor::Echo(int pos) const {
  const int x = CellX(pos);
  FillBar(static_cast<int16_t>(x), static_cast<int16_t>(box_.y1 + 2), static_cast<int16_t>(x + box_.charWidth - 1),
          static_cast<int16_t>(box_.y2 - 2), gfx::kBlue);
  const char cell[2] = {text_[static_cast<std::size_t>(pos)], 0};
  DrawTextAt(x, box_.y1 + 5, box_.charWidth / 8, gfx::kWhite, cell);
}

void Editor::Refuse() {
  SoundKeyBeep();
  if (kind_ == kDateBox && ++refused_ >= kHintAfterRefusals) {
    gfx::SetColour(gfx::kBlue);
    ShowStatusLine("Eg: 01-04-03");
  }
}

// Stores a character at the position and moves on, scrolling the view
// when it reaches the box's right edge.
void Editor::Put(char c) {
  if (static_cast<int>(text_.size()) <= pos_) text_.resize(static_cast<std::size_t>(pos_) + 1, ' ');
  text_[static_cast<std::size_t>(pos_)] = c;
  // The view holds visibleWidth - 1 characters. With a width of 10, positions 0 to 8 fit; a
  // character at position 9 moves first_ to 1 and the whole field is redrawn.
  const int lastVisible = box_.visibleWidth - 2;
  if (pos_ - first_ > lastVisible) {
    first_ = pos_ - lastVisible;
    // The position moves on before Redraw, which draws only what lies before it and would
    // otherwise miss the new character.
    ++pos_;
    Redraw();
    return;
  }
  Echo(pos_);
  ++pos_;
}

// A zero is refused in the first place, so a half is typed as .5. A minus is taken in the first
// place only, and only when the caller allows it.
bool Editor::TakeNumberKey(int key) {
  if (key == '0') {
    if (pos_ == 0) return false;
  } else if (key == '-') {
    if (pos_ != 0 || !allowMinus_) return false;
  } else if (!((key >= '1' && key <= '9') || key == '.')) {
    return false;
  }
  Put(static_cast<char>(key));
  return true;
}

bool Editor::TakeTextKey(int key) {
  if (key < 32 || key > 123) return false;
  char c = static_cast<char>(key);
  // The first letter of each word is raised: "john smith" is stored as "John Smith".
  if (pos_ == 0 || text_[static_cast<std::size_t>(pos_) - 1] == ' ')
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  Put(c);
  return true;
}

bool Editor::TakeDateKey(int key) {
  // TakeDateKey puts the separators in itself, so the position stands here only after Backspace
  // has removed one. The key pressed is used up by restoring it.
  if (pos_ == 2 || pos_ == 5) {
    // A separator place takes any key as the separator.
    Put('-');
    return true;
  }
  if (pos_ >= kDateLength) return false;
  const auto before = [&] { return text_[static_cast<std::size_t>(pos_) - 1]; };
  bool fine = false;
  // Each digit is judged by its place and at most the digit before it. After a 3 the day takes
  // only 0 or 1, and after a 1 the month takes only 0 to 2.
  switch (pos_) {
    case 0: fine = key >= '0' && key <= '3'; break;
    case 1: fine = before() == '3' ? key == '0' || key == '1' : key >= '0' && key <= '9'; break;
    case 3: fine = key == '0' || key == '1'; break;
    case 4: fine = before() == '0' ? key >= '1' && key <= '9' : key >= '0' && key <= '2'; break;
    default: fine = key >= '0' && key <= '9'; break;
  }
  if (!fine) return false;
  Put(static_cast<char>(key));
  // Typing 311203 fills in "31-12-03": the separator follows as soon as the second digit of the
  // day or the month is in.
  if (pos_ == 2 || pos_ == 5) Put('-');
  return true;
}

int Editor::WaitForKey() const {
  int64_t lastBlink = clk::Now_ms();
  while (!kbd::KeyWaiting()) {
    if (clk::Now_ms() - lastBlink >= kBlinkEvery_ms) {
      Blink();
      // The time is taken again after the blink, so the pause between blinks does not include the
      // blink itself.
      lastBlink = clk::Now_ms();
    }
  }
  return kbd::ReadKey();
}

// The caller's text changes only on Enter. Esc is tested first, so it works in a full field as
// well, and the mouse cursor stays hidden until the function returns.
int16_t Editor::Run(std::string& text) {
  if (box_.maxLength < box_.visibleWidth) ShowOkBox("Input-Box Error", 200, 200, 450, 260);
  text_ = Cut(text.c_str(), box_.maxLength);
  const HiddenMouseCursor hidden;
  FillBar(static_cast<int16_t>(box_.x1 + 2), static_cast<int16_t>(box_.y1 + 2), static_cast<int16_t>(box_.x2 - 2),
          static_cast<int16_t>(box_.y2 - 2), gfx::kBlue);
  // Leaving the loop because the length is reached counts as Enter.
  int16_t result = kKeyEnter;
  while (pos_ < box_.maxLength) {
    const int key = WaitForKey();
    if (key == kKeyEsc) {
      result = kKeyEsc;
      break;
    }
    if (key == ' ' && pos_ == 0) {
      Refuse();
      continue;
    }
    // The last place is never filled: with maxLength 9 the field takes 8 characters, which a date
    // needs in full. From there only Backspace, Enter and Esc work.
    if (pos_ == box_.maxLength - 1 && key != kKeyBackspace && key != kKeyEnter) {
      Refuse();
      continue;
    }
    if (key == kKeyBackspace) {
      if (pos_ == 0) {
        Refuse();
        continue;
      }
      --pos_;
      text_[static_cast<std::size_t>(pos_)] = ' ';
      // When the cursor reaches the first character shown, the view moves back by one, so the
      // character before the cursor stays visible.
      if (pos_ < first_ + 1 && first_ > 0) --first_;
      Redraw();
      continue;
    }
    if (key == kKeyEnter) {
      // A partly typed or empty date cannot be confirmed; Esc is the way out of it.
      if (kind_ == kDateBox && pos_ != kDateLength) {
        Refuse();
        continue;
      }
      break;
    }
    bool taken = false;
    switch (kind_) {
      case kNumberBox: taken = TakeNumberKey(key); break;
      case kDateBox: taken = TakeDateKey(key); break;
      default: taken = TakeTextKey(key); break;
    }
    if (!taken) Refuse();
  }
  if (kind_ == kDateBox) ShowStatusLine(" ");
  // What lies at or beyond pos_ is dropped, both blanks left by Backspace and any part of the
  // starting text not typed over.
  text_.resize(static_cast<std::size_t>(pos_) < text_.size() ? static_cast<std::size_t>(pos_) : text_.size());
  if (kind_ == kNumberBox) {
    // TruncateDecimals is handed a char pointer, so the text goes through a writable copy with its
    // own terminator and is read back from there.
    std::vector<char> buffer(text_.begin(), text_.end());
    buffer.push_back('\0');
    TruncateDecimals(buffer.data(), 2);
    text_ = buffer.data();
  }
  ReplaceColourInRect(box_.x1, box_.y1, static_cast<int16_t>(box_.x2 + 1), static_cast<int16_t>(box_.y2 + 1),
                      gfx::kBlue, gfx::kBlack);
  if (result == kKeyEnter) text = text_;
  return result;
}

}  // namespace

// Given null, it allocates a box that the caller then owns; otherwise the given box is set up
// anew. Room for the text plus one character on each side gives the right edge: x = 100,
// visibleWidth = 10 and charWidth = 8 make x2 = 100 + 80 + 16 = 196. Labels are cut to 59
// characters.
TextBox* TextBox::Place(TextBox* box, int16_t x, int16_t y, int16_t visibleWidth, int16_t maxLength, const char* label,
                        uint8_t showLabel, int16_t charWidth) {
  if (!box) box = new TextBox;
  box->x1 = x;
  box->y1 = y;
  box->charWidth = charWidth;
  box->visibleWidth = visibleWidth;
  box->maxLength = maxLength;
  box->showLabel = showLabel;
  std::snprintf(box->label, sizeof box->label, "%s", label ? label : "");
  box->x2 = static_cast<int16_t>(x + visibleWidth * charWidth + 2 * charWidth);
  box->y2 = static_cast<int16_t>(y + charWidth + 10);
  return box;
}

void TextBox::Move(int16_t x, int16_t y, const char* newLabel) {
  x1 = x;
  y1 = y;
  x2 = static_cast<int16_t>(x + charWidth * (visibleWidth + 2));
  y2 = static_cast<int16_t>(y + charWidth + 10);
  // A null label keeps the old one too.
  if (newLabel && std::strcmp(newLabel, "No Change") != 0) std::snprintf(label, sizeof label, "%s", newLabel);
}

void TextBox::Draw(const char* text, int16_t labelOffset, int16_t style, uint8_t eraseOld, int16_t colour) {
  const std::string shown = Cut(text, visibleWidth - 1);
  if (labelOffset == -1) labelOffset = static_cast<int16_t>(std::strlen(label) * charWidth + 15);
  const int size = charWidth / 8;
  const HiddenMouseCursor hidden;
  if (showLabel) DrawTextAt(x1 - labelOffset, y1 + 5, size, gfx::kMagenta, label);
  if (style == kPlainStyle) {
    if (eraseOld)
      ReplaceColourInRect(static_cast<int16_t>(x1 + 2), static_cast<int16_t>(y1 + 2), static_cast<int16_t>(x2 - 1),
                          static_cast<int16_t>(y2 - 1), gfx::kYellow, gfx::kBlack);
    // Plain rows count 10 pixels per character whatever charWidth is, so x2 is changed here, after
    // the old text was erased within the former edge. Move and Place set it back to the width
    // based on charWidth.
    x2 = static_cast<int16_t>(x1 + visibleWidth * 10 + 2 * charWidth);
    DrawTextAt(x1 + charWidth, y1 + 10, 1, colour, shown);
  } else if (style == kBlankStyle) {
    FillBar(static_cast<int16_t>(x1 + 2), static_cast<int16_t>(y1 + 2), static_cast<int16_t>(x2 - 2),
            static_cast<int16_t>(y2 - 2), gfx::kBlue);
    DrawTextAt(x1 + charWidth, y1 + 5, size, colour, shown);
    // This second fill covers the text just drawn, so the box ends up empty.
    FillBar(static_cast<int16_t>(x1 + 2), static_cast<int16_t>(y1 + 2), static_cast<int16_t>(x2 - 2),
            static_cast<int16_t>(y2 - 2), gfx::kBlue);
  } else {
    FillBar(static_cast<int16_t>(x1 + 2), static_cast<int16_t>(y1 + 2), static_cast<int16_t>(x2 - 2),
            static_cast<int16_t>(y2 - 2), gfx::kBlue);
    DrawTextAt(x1 + charWidth, y1 + 5, size, colour, shown);
  }
  // The text size is shared by all drawing, so it is put back to 1.
  gfx::SetTextStyle(gfx::Font::Default, gfx::Direction::Horizontal, 1);
}

void TextBox::ShowNumber(uint32_t value, int16_t labelOffset, int16_t style, int16_t colour) {
  // The largest value, 4294967295, takes 10 digits and the terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%u", value);
  Draw(text, labelOffset, style, 0, colour);
}

int16_t TextBox::Edit(uint8_t kind, std::string& text, uint8_t allowMinus) {
  // A new Editor for each call means that position, view and refusal count start at zero.
  Editor editor(*this, kind, allowMinus);
  return editor.Run(text);
}

int16_t TextBox::EditNumber(uint8_t kind, uint32_t& value) {
  std::string text;
  const int16_t result = Edit(kind, text, 1);
  if (result == kKeyEnter) value = LeadingUnsigned(text);
  return result;
}

int16_t TextBox::EditSignedNumber(uint8_t kind, int32_t& value) {
  std::string text;
  const int16_t result = Edit(kind, text, 1);
  if (result == kKeyEnter) value = TextToLong(text.c_str());
  return result;
}

int16_t TextBox::EditDate(uint8_t kind, PackedDate& value) {
  std::string text;
  const int16_t result = Edit(kind, text, 0);
  // Only Enter on the whole "dd-mm-yy" hands a date back; Esc leaves the
  // value for the caller to drop.
  if (result == kKeyEnter) value = ParseDateText(text.c_str());
  return result;
}

void DrawTextBoxContent(const TextBox& box, const std::string& text, int16_t visibleWidth, int16_t offset) {
  const HiddenMouseCursor hidden;
  const gfx::FillSettings fill = gfx::GetFillSettings();
  gfx::Bar(box.x1 + 2, box.y1 + 2, box.x2 - 2, box.y2 - 2);
  gfx::SetFillStyle(fill.pattern, fill.colour);
  // A negative offset counts as 0, and one past the end of the text leaves the field empty.
  const std::size_t first = offset > 0 ? static_cast<std::size_t>(offset) : 0;
  const std::string from = first < text.size() ? text.substr(first) : "";
  DrawTextAt(box.x1 + box.charWidth, box.y1 + 5, box.charWidth / 8, gfx::GetColour(),
             Cut(from.c_str(), visibleWidth - 1));
  gfx::SetTextStyle(gfx::Font::Default, gfx::Direction::Horizontal, 1);
}

void SoundKeyBeep() {
  snd::Sound(300);
  clk::Delay(30);
  snd::NoSound();
  FlushKeyboard();
}

uint32_t LeadingUnsigned(const std::string& text) {
  uint32_t value = 0;
  for (char c : text) {
    // Reading stops at the first character that is not a digit, so "12.75" gives 12. "4294967297"
    // wraps round to 1.
    if (c < '0' || c > '9') break;
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  return value;
}

}  // namespace query
