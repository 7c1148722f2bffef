// The input box editor: keys into a box by the rules of its kind.
#include <cctype>
#include <cstring>
#include <optional>
#include <string>

#include "common/keys_mouse.h"
#include "common/screen_rects.h"
#include "common/text_entry.h"
#include "common/working_dates.h"
#include "platform/clock.h"
#include "platform/gfx.h"
#include "platform/kbd.h"
#include "widgets/clock_widget.h"
#include "widgets/date_checks.h"
#include "widgets/input_box.h"
#include "widgets/key_wait.h"
#include "widgets/list_picker.h"
#include "widgets/message_box.h"
#include "widgets/screen_basics.h"
#include "widgets/screen_state.h"

using namespace common;

namespace widgets {

namespace {

constexpr int kHintAfterRefusals = 6;
constexpr int kDateLength = 8;
constexpr int kTimeLength = 5;

// The key is compared at full width. Cut to a char, the Up code 328 would turn into 72, the letter
// H.
bool IsDigit(int16_t key, char low, char high) { return key >= low && key <= high; }

// One call of the editor.
class Editor {
 public:
  Editor(InputBox& box, uint8_t kind, char* text, const EditOptions& options)
      : box_(box),
        kind_(kind),
        text_(text),
        showOld_(options.showOld),
        noEmpty_(options.noEmpty),
        allowMinus_(options.allowMinus),
        checkBooks_(options.checkBooks),
        escOk_(options.escOk),
        multiLine_(options.multiLine && kind == kTextInput),
        given_(text),
        cw_(static_cast<int>(box.charWidth)),
        width_(static_cast<int16_t>(box.visibleWidth)),
        maxLength_(static_cast<int16_t>(box.maxLength)) {}

  int16_t Run();

 private:
  // Next waits for another key, Leave goes on to the closing checks in Edit, and Restart runs
  // Start again on a changed text.
  enum class Turn { Next, Leave, Restart };

  int CellX() const { return static_cast<int>(box_.x1) + cw_ + col_ * cw_; }
  int CellY() const { return static_cast<int>(box_.y1) + 5 + line_ * (cw_ + cw_ / 2); }
  void PlaceCursor() const { gfx::MoveTo(CellX(), CellY()); }
  void FillInnerBox() const {
    gfx::Bar(static_cast<int>(box_.x1) + 2, static_cast<int>(box_.y1) + 2, static_cast<int>(box_.x2) - 2,
             static_cast<int>(box_.y2) - 2);
  }
  // One line of a number or a text: the character under the caret is
  // always drawn. The view shows width - 1 characters and the caret's last
  // column lies past them, for typing at the end; a caret that comes to rest
  // there on a character of the text takes the view on by one.
  void KeepCaretOnShownText() {
    if (multiLine_ || (kind_ != kNumberInput && kind_ != kTextInput) || width_ < 2) return;
    if (pos_ >= len_ || col_ < width_ - 1) return;
    first_ = static_cast<int16_t>(first_ + col_ - (width_ - 2));
    col_ = static_cast<int16_t>(width_ - 2);
    ShowVisible();
    PlaceCursor();
  }
  // The visible part of the text; a password only ever as stars.
  void ShowVisible() {
    if (kind_ == kPasswordInput) {
      const std::string stars(std::strlen(text_), '*');
      box_.DrawVisibleText(stars.c_str(), width_, first_);
    } else {
      box_.DrawVisibleText(text_, width_, first_);
    }
  }
  void HideMouseOnce() {
    if (!hiddenCursor_) hiddenCursor_.emplace();
  }
  void ShowMouseAgain() { hiddenCursor_.reset(); }
  void Refuse() {
    Beep();
    ++refused_;
    if (refused_ >= kHintAfterRefusals) {
      if (kind_ == kDateInput) ShowStatusLine("Eg: 01-04-03");
      if (kind_ == kTimeInput) ShowStatusLine("Eg: 07:30");
    }
  }
  // A message box, then the editor's own colours again.
  void Message(const char* text) {
    ShowMouseAgain();
    ShowMessageBox(text, 200, 200, 450, 260);
    HideMouseOnce();
    gfx::SetFillStyle(gfx::FillPattern::Solid, gfx::kBlue);
    gfx::SetColour(gfx::kWhite);
    PlaceCursor();
  }
  // The cursor cell: the half-open strip of the cell's lowest three pixel
  // rows, one character wide.
  void Blink() const {
    const int x = CellX();
    const int y = static_cast<int>(box_.y2) - cw_ + line_ * (cw_ + cw_ / 2);
    const int bottom = static_cast<int>(box_.y2) - 5 + line_ * (cw_ + cw_ / 2);
    ReplaceColourInRect(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + 8),
                        static_cast<int16_t>(bottom), gfx::kBlue, gfx::kGreen);
    clk::Delay(kBlinkLength_ms);
    ReplaceColourInRect(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + 8),
                        static_cast<int16_t>(bottom), gfx::kGreen, gfx::kBlue);
  }

  // The edit itself; Run shows the mouse again on every way out.
  int16_t Edit();
  // Start: 0 to go on with the key loop, else the result of the whole edit.
  int16_t Start();
  void DrawMultiLine();
  // The key wait; -1 after the idle log-out.
  int16_t WaitForKey();
  Turn Take(int16_t key);
  bool Paste();
  bool EditingKey(int16_t key);
  // The column stops at the last cell while pos_ still moves on. Callers that have already
  // scrolled or changed line pass false.
  void Advance(bool moveCell) {
    if (moveCell && col_ < width_ - 1) ++col_;
    ++pos_;
    PlaceCursor();
  }
  // A character through PutTypedChar at the cursor, then one cell on.
  void Type(char c) {
    PlaceCursor();
    box_.PutTypedChar(text_, pos_, len_, c);
    Advance(true);
  }
  Turn TakeChar(int16_t key);
  Turn TakeDateOrTime(int16_t key);
  Turn AcceptDate();
  // Needs five characters in the text. Digit checks while typing are not enough: going Home in
  // "19:00" and typing 2 gives "29:00", which is caught here.
  bool TimeInRange() const {
    const int hours = (text_[0] - '0') * 10 + (text_[1] - '0');
    const int minutes = (text_[3] - '0') * 10 + (text_[4] - '0');
    return std::isdigit(static_cast<unsigned char>(text_[0])) && std::isdigit(static_cast<unsigned char>(text_[1])) &&
           text_[2] == ':' && std::isdigit(static_cast<unsigned char>(text_[3])) &&
           std::isdigit(static_cast<unsigned char>(text_[4])) && hours <= 23 && minutes <= 59;
  }

  InputBox& box_;
  const uint8_t kind_;
  char* text_;
  uint8_t showOld_;
  const uint8_t noEmpty_, allowMinus_, checkBooks_, escOk_, multiLine_;
  const std::string given_;
  const int cw_;
  const int16_t width_, maxLength_;
  int16_t pos_ = 0, len_ = 0, first_ = 0, col_ = 0, line_ = 0, linesOpened_ = 0;
  int refused_ = 0;
  int16_t result_ = kEditAccepted;
  // Held from the key loop's start to the edit's end, let go around a message.
  std::optional<HiddenMouseCursor> hiddenCursor_;
  // Lets Start notice a log-out that happened inside the Yes/No list, whose answer alone does not
  // show it.
  const int32_t logOutsAtStart_ = idleLogOutCount;
};

void Editor::DrawMultiLine() {
  const int left = static_cast<int>(box_.x1) + cw_;
  int y = CellY();
  gfx::Bar(static_cast<int>(box_.x1) + 2, y - 5, static_cast<int>(box_.x2) - 2, y + cw_);
  gfx::MoveTo(left, y);
  for (int16_t i = 0; i < len_; ++i) {
    DrawCharAt(text_[i], -1, -1);
    gfx::MoveRel(cw_, 0);
    // With a width of 20 the next row starts after the character at index 19. Each row is wiped
    // before it is drawn into, and a text that exactly fills its rows gets one empty row more.
    if (width_ > 0 && (i + 1) % width_ == 0) {
      y += cw_ + cw_ / 2;
      gfx::Bar(static_cast<int>(box_.x1) + 2, y - 5, static_cast<int>(box_.x2) - 2, y + cw_);
      gfx::MoveTo(left, y);
    }
  }
  PlaceCursor();
}

int16_t Editor::Start() {
  if (kind_ == kDateInput) ShortenDateText(text_);
  gfx::SetFillStyle(gfx::FillPattern::Solid, gfx::kBlue);
  refused_ = 0;
  linesOpened_ = first_ = line_ = col_ = pos_ = 0;
  gfx::SetColour(gfx::kWhite);
  PlaceCursor();
  if (kind_ == kDisplayInput) {
    const HiddenMouseCursor hidden;
    FillInnerBox();
    const std::string shown = std::string(text_).substr(0, width_ > 1 ? width_ - 1 : 0);
    gfx::OutTextXY(CellX(), CellY(), shown.c_str());
    return kEditAccepted;
  }
  if (kind_ == kYesNoInput) {
    FillInnerBox();
    box_.Draw("Yes", -1, kTextInput, 0, 0, 0);
    const char* choices[2] = {"Yes", "No."};
    const ScreenRect window{static_cast<int16_t>(box_.x1), static_cast<int16_t>(box_.y1 - 20),
                            static_cast<int16_t>(box_.x1 + 120), static_cast<int16_t>(box_.y1 + 90)};
    const int16_t picked =
        PickFromList(window, choices, 2, {.titled = 1, .title = box_.label, .saveBackground = 1, .drawTrail = 1});
    std::strcpy(text_, picked == 0 ? "Y" : "N");
    // After the idle log-out the screen is no longer the box's.
    if (LoggedOutSince(logOutsAtStart_)) return kEditEscaped;
    box_.ShowChoice(picked == 0 ? "Yes" : "No");
    return kEditAccepted;
  }
  text_[maxLength_] = '\0';
  HideMouseOnce();
  len_ = 0;
  if (!showOld_ || kind_ == kPasswordInput) {
    FillInnerBox();
  } else {
    len_ = static_cast<int16_t>(std::strlen(text_));
    if (multiLine_) DrawMultiLine();
    else ShowVisible();
  }
  result_ = kEditAccepted;
  return 0;
}

int16_t Editor::WaitForKey() {
  // Idle time starts again with each key wait, and the loop below keeps the clock and the cursor
  // alive meanwhile.
  idleStart = Now_s();
  int64_t lastBlink_ms = clk::Now_ms();
  while (!kbd::KeyWaiting()) {
    screenClock.Update();
    if (clk::Now_ms() - lastBlink_ms >= kBlinkEvery_ms) {
      Blink();
      lastBlink_ms = clk::Now_ms();
    }
    idleSeconds = Now_s() - idleStart;
    if (LoggedOutWhileIdle()) return -1;
  }
  return GetKey();
}

bool Editor::Paste() {
  // A text field takes a clipboard of whatever kind; other fields need the same kind as their own.
  if (clipboardKind != kind_ && kind_ != kTextInput) return false;
  // What the user sees is what the pasted text goes after.
  text_[len_] = '\0';
  // One byte is kept for the terminator: maxLength 10 with 4 characters present leaves room for 5.
  // A longer clipboard text is cut.
  const int room = maxLength_ - 1 - static_cast<int>(std::strlen(text_));
  if (room <= 0) return false;
  std::strncat(text_, clipboardText, static_cast<std::size_t>(room));
  // Makes the restart show the joined text instead of an empty box. The cursor then stands at the
  // start.
  showOld_ = 1;
  return true;
}

// Steps 8 to 13 of the key rules: true when the key was taken.
bool Editor::EditingKey(int16_t key) {
  const bool oneLine = !multiLine_;
  switch (key) {
    case kKeyBackspace:
      if (pos_ == len_ && pos_ > 0) --len_;
      if (col_ == 0 && !(oneLine ? first_ > 0 : line_ > 0)) return false;
      --pos_;
      text_[pos_] = ' ';
      if (col_ > 0) {
        --col_;
      } else if (oneLine) {
        --first_;
        ShowVisible();
        return true;
      } else {
        --line_;
        col_ = static_cast<int16_t>(width_ - 1);
      }
      PlaceCursor();
      gfx::Bar(CellX(), CellY() - 3, CellX() + cw_, CellY() + cw_);
      return true;
    case kKeyLeft:
      if (pos_ <= 0) return false;
      if (col_ > 0) --col_;
      else if (oneLine && first_ > 0) --first_, ShowVisible();
      else if (!oneLine && line_ > 0) col_ = static_cast<int16_t>(width_ - 1), --line_;
      else return false;
      --pos_;
      PlaceCursor();
      return true;
    case kKeyRight:
      if (pos_ >= len_) return false;
      if (col_ < width_ - 1) ++col_;
      else if (oneLine) ++first_, ShowVisible();
      else col_ = 0, ++line_;
      ++pos_;
      PlaceCursor();
      return true;
    case kKeyEnd:
      if (!oneLine) return false;
      pos_ = len_;
      if (len_ >= width_) first_ = static_cast<int16_t>(len_ - width_ + 1), col_ = static_cast<int16_t>(width_ - 1);
      else col_ = len_;
      ShowVisible();
      PlaceCursor();
      return true;
    case kKeyHome:
      if (!oneLine) return false;
      pos_ = first_ = col_ = 0;
      ShowVisible();
      PlaceCursor();
      return true;
    case kKeyDel:
      if (!oneLine || kind_ == kDateInput || kind_ == kPasswordInput || pos_ >= len_) return false;
      std::memmove(text_ + pos_, text_ + pos_ + 1, std::strlen(text_ + pos_));
      --len_;
      ShowVisible();
      PlaceCursor();
      return true;
    default: return false;
  }
}

Editor::Turn Editor::AcceptDate() {
  // The checker gets exactly eight characters, with the mouse visible while it runs.
  text_[kDateLength] = '\0';
  std::string message;
  ShowMouseAgain();
  const DateFieldCheck check = CheckDateField(text_, message);
  if (check == DateFieldCheck::Valid) {
    HideMouseOnce();
    // Raises the length from 8 to 10, the length of a "dd-mm-yyyy" date, so that the terminator
    // Edit writes does not cut the text at 8.
    len_ = static_cast<int16_t>(len_ + 2);
    return Turn::Leave;
  }
  Message(check == DateFieldCheck::Invalid ? message.c_str() : "Date Not Checked");
  return Turn::Next;
}

Editor::Turn Editor::TakeDateOrTime(int16_t key) {
  const bool date = kind_ == kDateInput;
  if (key == kKeyEnter) {
    if (date && len_ == kDateLength) return AcceptDate();
    // A time is taken only as a whole time of day.
    if (!date && len_ == kTimeLength && TimeInRange()) return Turn::Leave;
    Refuse();
    return Turn::Next;
  }
  const char separator = date ? '-' : ':';
  bool digitTaken = false;
  if (date) {
    switch (pos_) {
      case 0: digitTaken = IsDigit(key, '0', '3'); break;
      case 1: digitTaken = text_[0] == '3' ? IsDigit(key, '0', '1') : IsDigit(key, '0', '9'); break;
      case 3: digitTaken = IsDigit(key, '0', '1'); break;
      case 4: digitTaken = text_[3] == '0' ? IsDigit(key, '1', '9') : IsDigit(key, '0', '2'); break;
      case 6:
      case 7: digitTaken = IsDigit(key, '0', '9'); break;
      default: break;
    }
  } else {
    switch (pos_) {
      case 0: digitTaken = IsDigit(key, '0', '2'); break;
      case 1: digitTaken = text_[0] == '2' ? IsDigit(key, '0', '3') : IsDigit(key, '0', '9'); break;
      case 3: digitTaken = IsDigit(key, '0', '5'); break;
      case 4: digitTaken = IsDigit(key, '0', '9'); break;
      default: break;
    }
  }
  const bool separatorPlace = pos_ == 2 || (date && pos_ == 5);
  if (!digitTaken && !separatorPlace) {
    Refuse();
    return Turn::Next;
  }
  if (separatorPlace) {
    Type(separator);
    return Turn::Next;
  }
  PlaceCursor();
  box_.PutTypedChar(text_, pos_, len_, static_cast<char>(key));
  if (pos_ == 1 || (date && pos_ == 4)) {
    if (col_ < width_ - 1) ++col_;
    ++pos_;
    Type(separator);
    return Turn::Next;
  }
  Advance(true);
  return Turn::Next;
}

Editor::Turn Editor::TakeChar(int16_t key) {
  switch (kind_) {
    case kPasswordInput:
      if (key == kKeyEnter) {
        if (len_ > 2) return Turn::Leave;
        Message("Minimum 3 Characters Accepted");
        Refuse();
        return Turn::Next;
      }
      if (col_ >= width_ - 1) {
        Refuse();
        return Turn::Next;
      }
      box_.ExtendText(text_, len_, pos_);
      PlaceCursor();
      gfx::Bar(CellX(), CellY() - 3, CellX() + 8, CellY() + 8);
      text_[pos_] = static_cast<char>(key);
      DrawCharAt('*', -1, -1);
      Advance(true);
      return Turn::Next;
    case kTextInput:
      if (key == kKeyEnter) return Turn::Leave;
      if (col_ < width_ - 1) {
        Type(static_cast<char>(key));
      } else if (multiLine_) {
        PlaceCursor();
        box_.PutTypedChar(text_, pos_, len_, static_cast<char>(key));
        ++line_;
        if (line_ > linesOpened_) {
          ++linesOpened_;
          const int y = CellY() - (cw_ + cw_ / 2);
          gfx::Bar(static_cast<int>(box_.x1) + 2, y + cw_, static_cast<int>(box_.x2) - 2, y + 2 * cw_ + cw_ / 2);
        }
        col_ = 0;
        Advance(false);
      } else {
        // Ended before it is drawn.
        const char c = CapitalisedAt(text_, pos_, static_cast<char>(key));
        box_.ExtendText(text_, len_, pos_);
        text_[pos_] = c;
        ++first_;
        ShowVisible();
        Advance(false);
      }
      return Turn::Next;
    case kTimeInput:
    case kDateInput: return TakeDateOrTime(key);
    case kNumberInput:
    default:
      if (key == kKeyEnter) {
        if (text_[0] == '0' && noEmpty_ && len_ > 0) {
          Refuse();
          return Turn::Next;
        }
        return Turn::Leave;
      }
      if ((key == '0' && pos_ > 0) || IsDigit(key, '1', '9') || key == '.' ||
          (key == '-' && pos_ == 0 && allowMinus_)) {
        PlaceCursor();
        box_.PutNumberChar(text_, width_, first_, col_, pos_, len_, static_cast<char>(key));
        ++pos_;
        PlaceCursor();
        return Turn::Next;
      }
      Refuse();
      return Turn::Next;
  }
}

Editor::Turn Editor::Take(int16_t key) {
  if (kind_ != kPasswordInput) {
    if (key == kKeyCtrlA) {
      CopyToClipboard(std::string_view(text_, strnlen(text_, static_cast<std::size_t>(len_))), kind_);
    } else if (key == kKeyCtrlV) {
      if (Paste()) return Turn::Restart;
      Refuse();
      return Turn::Next;
    }
  }
  if ((key == kKeyEsc && escOk_) || (key == kKeyUp && upLeavesField)) {
    result_ = key;
    if (kind_ == kDateInput) {
      std::strcpy(text_, given_.c_str());
      first_ = 0;
      ShowVisible();
    }
    return Turn::Leave;
  }
  const bool refused =
      (noEmpty_ && len_ == 0 && (key == kKeyEnter || key == kKeyEsc)) || (key == kKeySpace && pos_ == 0) ||
      (pos_ == maxLength_ - 1 && key != kKeyBackspace && key != kKeyEnter && key != kKeyLeft && key != kKeyHome);
  if (refused) {
    Refuse();
    return Turn::Next;
  }
  if (EditingKey(key)) return Turn::Next;
  if (!((key >= 32 && key <= 123) || key == kKeyEnter)) {
    Refuse();
    return Turn::Next;
  }
  return TakeChar(key);
}

int16_t Editor::Run() {
  if (maxLength_ < width_) {
    // The message is a warning; editing goes on afterwards.
    Message("Input-Box Error");
    // The editor hides the mouse only once its key loop begins.
    ShowMouseAgain();
  }
  const int16_t result = Edit();
  ShowMouseAgain();
  return result;
}

int16_t Editor::Edit() {
  for (;;) {
    const int16_t done = Start();
    if (done != 0) return done;
    Turn turn = Turn::Next;
    while (pos_ < maxLength_ && turn == Turn::Next) {
      const int16_t key = WaitForKey();
      if (key < 0) return kEditEscaped;
      turn = Take(key);
      if (turn == Turn::Next) KeepCaretOnShownText();
    }
    if (turn == Turn::Restart) continue;
    ShowStatusLine("");
    if (result_ == kEditEscaped || result_ == kEditUp) return result_;
    text_[len_] = '\0';
    if (kind_ == kNumberInput) TrimDecimals(text_, 2);
    if (kind_ == kDateInput && !checkBooks_ && (IsAfterText(periodStart, text_) || IsBeforeText(periodEnd, text_))) {
      Message("Error: Out Of Period");
      continue;
    }
    return kEditAccepted;
  }
}

}  // namespace

EditResult InputBox::Edit(uint8_t kind, char* text, const EditOptions& options) {
  Editor editor(*this, kind, text, options);
  return static_cast<EditResult>(editor.Run());
}

}  // namespace widgets
