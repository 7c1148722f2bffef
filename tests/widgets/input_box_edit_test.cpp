// The input box editor, one table of scripted keys per field kind: what is
// taken, what is refused, what the caller gets back, and the date check
// through the real fima.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "common/child_run.h"
#include "common/working_dates.h"
#include "platform/dos.h"
#include "tests/support/headless_run.h"
#include "tests/support/picture_cells.h"
#include "tests/support/temp_folder.h"
#include "tests/widgets/test_hooks.h"
#include "widgets/input_box.h"
#include "widgets/screen_state.h"

using namespace common;
using namespace widgets;

namespace {

using widget_test::Probe;
using widget_test::RunHeadless;

constexpr int kBoxX = 100, kBoxY = 200;
// Where the box's characters are drawn.
constexpr int kTextY = kBoxY + 5;

// One scripted edit and what it must give. The helpers below fill the first members by position,
// so a new member goes after the ones they name, or their braces shift.
struct EditCase {
  std::string name;
  uint8_t kind;
  std::string given;
  std::string script;
  // 13 when Enter ends the edit, 27 when Esc does.
  int result;
  std::string text;        // the buffer afterwards
  std::string shown = "";  // a text the trace must hold ("" none)
  uint8_t showOld = 1, noEmpty = 0, allowMinus = 0, escOk = 1;
  // Typed text can be one character shorter than maxLength at most: a password field of 9 takes
  // eight characters. A width above maxLength brings up a warning box that needs its own Enter,
  // hence 20 beside 21.
  int width = 20, maxLength = 21;
  bool beeps = false;
  uint8_t multiLine = 0;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

// The period of these tests: 1 April 2003 to 31 March 2004; fima from the
// program folder checks the dates.
void UseFimaAndPeriod(Probe& probe) {
  // Static so that the change of folder lasts after this function returns, while the run's edits
  // may start fima. emplace ends an earlier change before it makes the new one.
  static std::optional<fixture::ScopedCurrentDirectory> here;
  here.emplace(probe.Folder());
  const std::string home = dos::DosPathOfHost(ORVANTA_PROGRAM_DIR) + "\\data";
  std::snprintf(homeDataPath, sizeof homeDataPath, "%s", home.c_str());
  // PackedDate takes year, day, month: {2003, 1, 4} is 1 April, not 4 January.
  periodStart = PackedDate{2003, 1, 4};
  periodEnd = PackedDate{2004, 31, 3};
}

int16_t EditIn(const EditCase& c, char* buffer) {
  InputBox box;
  InputBox::Place(&box, kBoxX, kBoxY, static_cast<int16_t>(c.width), static_cast<int16_t>(c.maxLength), "Field", 1);
  box.Draw(" ", -1, kTextInput, 0, 0, 0);
  return box.Edit(c.kind, buffer,
                  {.showOld = c.showOld,
                   .noEmpty = c.noEmpty,
                   .allowMinus = c.allowMinus,
                   .escOk = c.escOk,
                   .multiLine = c.multiLine});
}

// A text on the screen: whole, typed into the box, or word by word as the
// message boxes draw it.
bool Shown(const std::string& trace, const std::string& text) {
  if (trace.find("\"" + text + "\"") != std::string::npos) return true;
  if (widget_test::TextOnRow(trace, kTextY).find(text) != std::string::npos) return true;
  std::string words;
  for (const auto& t : widget_test::DrawnTexts(trace)) words += t.text + (t.text.size() > 1 ? " " : "");
  return words.find(text) != std::string::npos;
}

class EditKinds : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditKinds, TakesRefusesAndHandsBack) {
  const EditCase c = GetParam();
  auto run = RunHeadless(c.script, [&c](Probe& probe) {
    screenDirty = 1;
    UseFimaAndPeriod(probe);
    const int mouse = widget_test::MouseCounter();
    char buffer[128] = {};
    std::snprintf(buffer, sizeof buffer, "%s", c.given.c_str());
    probe.Equal(EditIn(c, buffer), c.result, "result");
    probe.Equal(std::string(buffer), c.text, "text");
    // Each hiding of the mouse must have its showing, whether the edit ends with Enter or Esc.
    probe.Equal(widget_test::MouseCounter(), mouse, "mouse counter");
    probe.Check(pc::ScriptUsedUp(), "ended before the last key");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  if (!c.shown.empty()) {
    EXPECT_TRUE(Shown(run.trace, c.shown)) << c.shown << "\n" << run.trace;
  }
  if (c.beeps) {
    EXPECT_FALSE(widget_test::TraceLines(run.trace, "tone 100").empty());
  }
}

// showOld is 0, so a date field opens empty even when given holds a date; that date stays in the
// buffer and is what Esc hands back. Ten is the length of 31-12-2003, the form handed back, while
// the field shows the shorter 31-12-03.
EditCase Date(std::string name, std::string given, std::string script, int result, std::string text,
              std::string shown = "") {
  EditCase c{std::move(name), kDateInput,      std::move(given), std::move(script),
             result,          std::move(text), std::move(shown)};
  c.width = 10;
  c.maxLength = 10;
  c.showOld = 0;
  return c;
}

// A refused digit is dropped and the edit goes on with the next: text 32 then 00403 keeps 3,
// refuses 2 and gives 30-04-03, handed back as 30-04-2003. In 0113 the last 3 would make month 13,
// so the 2 after it makes month 12. A complete date is checked at Enter, and the following Enter
// closes the message. A date outside the period or the calendar keeps the edit open, so the script
// either corrects it or leaves with Esc.
INSTANTIATE_TEST_SUITE_P(
    Dates, EditKinds,
    ::testing::Values(
        Date("TypedDigitsGetTheirHyphens", "", "text 311203\nkey Enter\n", 13, "31-12-2003", "31-12-03"),
        Date("FourFirstRefused", "", "key 4\ntext 010403\nkey Enter\n", 13, "01-04-2003"),
        Date("TwoAfterThreeRefused", "", "text 32\ntext 00403\nkey Enter\n", 13, "30-04-2003"),
        Date("ThreeAsMonthRefused", "", "text 153\ntext 0603\nkey Enter\n", 13, "15-06-2003"),
        Date("ThirteenthMonthRefused", "", "text 0113\ntext 203\nkey Enter\n", 13, "01-12-2003"),
        Date("SixthRefusalShowsHint", "", "text 999999\ntext 010403\nkey Enter\n", 13, "01-04-2003", "Eg: 01-04-03"),
        Date("LetterAtHyphenPlace", "", "text 01\nkey Backspace\nkey x\ntext 0403\nkey Enter\n", 13, "01-04-2003"),
        Date("ShortDateRefusesEnter", "", "text 01040\nkey Enter\nkey 3\nkey Enter\n", 13, "01-04-2003"),
        Date("BeforePeriodRefused", "15-05-2003", "text 010303\nkey Enter\nkey Enter\nkey Esc\n", 27, "15-05-2003",
             "Error: Out Of Period"),
        Date("AfterPeriodRefused", "15-05-2003", "text 010404\nkey Enter\nkey Enter\nkey Esc\n", 27, "15-05-2003",
             "Error: Out Of Period"),
        Date("RefusedThenRetyped", "", "text 010303\nkey Enter\nkey Enter\ntext 010603\nkey Enter\n", 13, "01-06-2003"),
        Date("InvalidDateKeepsTheField", "",
             "text 310403\nkey Enter\nkey Enter\nkey Backspace\nkey Backspace\n"
             "key Backspace\nkey Backspace\ntext 0503\nkey Enter\n",
             13, "31-05-2003"),
        Date("NotALeapYear", "", "text 290203\nkey Enter\nkey Enter\nkey Esc\n", 27, "", "Not A Leap Year"),
        Date("EscHandsBackTheCallersDate", "15-05-2003", "text 01\nkey Esc\n", 27, "15-05-2003")),
    [](const auto& testInfo) { return testInfo.param.name; });

EditCase Number(std::string name, std::string script, std::string text, uint8_t allowMinus = 0, int width = 20) {
  EditCase c{std::move(name), kNumberInput, "", std::move(script), 13, std::move(text)};
  c.allowMinus = allowMinus;
  c.width = width;
  return c;
}

// Refused keys leave the number as it was: 1a2 gives 12, and in 12.3456 the 5 and the 6 come after
// two decimals and are dropped. A zero is refused as the first digit but taken after the 5. Seven
// digits in a box of width 5 scroll and all come back. Ctrl+V finds text on the clipboard, as
// nothing was copied yet, and a number field does not take text.
INSTANTIATE_TEST_SUITE_P(Numbers, EditKinds,
                         ::testing::Values(Number("LeadingZeroRefused", "key 0\nkey 5\nkey 0\nkey Enter\n", "50"),
                                           Number("PointFirst", "text .5\nkey Enter\n", ".5"),
                                           Number("CutAfterTwoDecimals", "text 12.3456\nkey Enter\n", "12.34"),
                                           Number("MinusRefused", "text -5\nkey Enter\n", "5"),
                                           Number("MinusAllowed", "text -5\nkey Enter\n", "-5", 1),
                                           Number("LettersRefused", "text 1a2\nkey Enter\n", "12"),
                                           Number("ScrollsInItsLastColumn", "text 1234567\nkey Enter\n", "1234567", 0,
                                                  5),
                                           Number("PasteOfATextRefused", "key Ctrl+V\nkey 7\nkey Enter\n", "7"),
                                           Number("BackspaceAtTheEnd", "text 123\nkey Backspace\nkey Enter\n", "12")),
                         [](const auto& testInfo) { return testInfo.param.name; });

// The five characters of hh:mm fit in a maxLength of 6; the scripts type the digits and the field
// adds the colon.
EditCase Time(std::string name, std::string script, int result, std::string text, std::string shown = "") {
  EditCase c{std::move(name), kTimeInput, "", std::move(script), result, std::move(text), std::move(shown)};
  c.width = 6;
  c.maxLength = 6;
  return c;
}

// Digits are judged against those before them: after 2 a 4 is refused and a 3 taken, so 24 and 359
// give 23:59. Overwriting can still make a wrong hour: Home and 2 turn 19:00 into 29:00, so Enter
// checks the hours again and refuses. Unlike a date, a time left with Esc comes back as typed,
// 29:00 or 07:3.
INSTANTIATE_TEST_SUITE_P(Times, EditKinds,
                         ::testing::Values(Time("DigitsGetTheirColon", "text 0730\nkey Enter\n", 13, "07:30", "07:30"),
                                           Time("ShortTimeRefusesEnter", "text 073\nkey Enter\nkey Esc\n", 27, "07:3"),
                                           Time("HourPast23Refused", "text 24\ntext 359\nkey Enter\n", 13, "23:59"),
                                           Time("MinutesPast59Refused", "text 126\ntext 59\nkey Enter\n", 13, "12:59"),
                                           Time("ThirdHourDigitRefused", "key 3\ntext 0000\nkey Enter\n", 13, "00:00"),
                                           Time("HoursPast23ByEditingRefused",
                                                "text 1900\nkey Home\nkey 2\nkey Enter\nkey Esc\n", 27, "29:00"),
                                           Time("SixthRefusalShowsHint", "text 999999\ntext 0000\nkey Enter\n", 13,
                                                "00:00", "Eg: 07:30")),
                         [](const auto& testInfo) { return testInfo.param.name; });

EditCase Password(std::string name, std::string script, std::string text, std::string shown = "") {
  EditCase c{std::move(name), kPasswordInput, "old", std::move(script), 13, std::move(text), std::move(shown)};
  c.width = 9;
  c.maxLength = 9;
  return c;
}

// The buffer starts with "old". Two letters typed over it would make abd, three characters; that
// ab is refused as too short shows that the field opens empty. The second Enter closes the message
// and c completes abc. Letters keep their case, where a text field would capitalise.
INSTANTIATE_TEST_SUITE_P(
    Passwords, EditKinds,
    ::testing::Values(Password("StarsAndTheTypedText", "text abc\nkey Enter\n", "abc", "***"),
                      Password("TwoCharactersTooFew", "text ab\nkey Enter\nkey Enter\nkey c\nkey Enter\n", "abc",
                               "Minimum 3 Characters Accepted"),
                      Password("AtMostEightCharacters", "text abcdefghij\nkey Enter\n", "abcdefgh"),
                      Password("KeptAsTyped", "text a B\nkey Enter\n", "a B")),
    [](const auto& testInfo) { return testInfo.param.name; });

EditCase Text(std::string name, std::string given, std::string script, int result, std::string text,
              uint8_t showOld = 1, uint8_t noEmpty = 0, uint8_t escOk = 1) {
  EditCase c{std::move(name), kTextInput, std::move(given), std::move(script), result, std::move(text)};
  c.showOld = showOld;
  c.noEmpty = noEmpty;
  c.escOk = escOk;
  return c;
}

// Typing overwrites: x on Abc gives Xbc, and two steps right and one left put z on the b, giving
// Azc. Backspace inside a text blanks the character before the caret and leaves the gap, so Abc
// becomes A c, while Del closes it and gives bc. With showOld 0 the old text is dropped even if
// nothing is typed. Before any copy the clipboard holds the words Ctrl+A - Copy, and Ctrl+V pastes
// them.
INSTANTIATE_TEST_SUITE_P(
    Texts, EditKinds,
    ::testing::Values(Text("Capitalised", "", "text cash in hand\nkey Enter\n", 13, "Cash In Hand"),
                      Text("ShowOldZeroStartsEmpty", "Old Name", "key Enter\n", 13, "", 0),
                      Text("ShowOldZeroTypingOverwrites", "Old Name", "text new\nkey Enter\n", 13, "New", 0),
                      Text("NoEmptyRefusesEnter", "", "key Enter\nkey x\nkey Enter\n", 13, "X", 1, 1),
                      Text("BlankFirstRefused", "", "key Space\nkey a\nkey Enter\n", 13, "A"),
                      Text("EscWithoutEscOkRefused", "", "key Esc\nkey a\nkey Enter\n", 13, "A", 1, 0, 0),
                      Text("EscHandsBack", "Abc", "key Esc\n", 27, "Abc"),
                      Text("OldTextShownAndOverwritten", "Abc", "key x\nkey Enter\n", 13, "Xbc"),
                      Text("EndThenAppend", "Abc", "key End\nkey d\nkey Enter\n", 13, "Abcd"),
                      Text("HomeDel", "Abc", "key End\nkey Home\nkey Del\nkey Enter\n", 13, "bc"),
                      Text("LeftRight", "Abc", "key Right\nkey Right\nkey Left\nkey z\nkey Enter\n", 13, "Azc"),
                      Text("BackspaceInsideBlanks", "Abc", "key Right\nkey Right\nkey Backspace\nkey Enter\n", 13,
                           "A c"),
                      Text("UpRefusedInFirstField", "", "key Up\nkey a\nkey Enter\n", 13, "A"),
                      Text("PasteBeforeAnyCopy", "", "key Ctrl+V\nkey Enter\n", 13, "Ctrl+A - Copy")),
    [](const auto& testInfo) { return testInfo.param.name; });

// A width of 5 shows four letters a line, and a maxLength of 30 leaves room for several lines.
EditCase Lines(std::string name, std::string script, std::string text) {
  EditCase c{std::move(name), kTextInput, "", std::move(script), 13, std::move(text)};
  c.width = 5;
  c.maxLength = 30;
  c.multiLine = 1;
  return c;
}

// DisplayOnlyAnswersAtOnce has an empty script: that kind returns 13 without reading a key. In the
// multi-line cases abcdef stands as Abcd over ef. Two Backspaces take away ef and leave Abcd; two
// steps left put the caret on e, so x gives Abcdxf.
INSTANTIATE_TEST_SUITE_P(
    Others, EditKinds,
    ::testing::Values(
        EditCase{"DisplayOnlyAnswersAtOnce", kDisplayInput, "Shown", "", 13, "Shown", "Shown"},
        [] {
          EditCase c{"WidthPastTheBufferWarned", kTextInput, "", "key Enter\nkey a\nkey Enter\n", 13, "A",
                     "Input-Box Error"};
          // Below the default width of 20, so the warning comes first and takes the first Enter; a
          // and the second Enter then edit as usual.
          c.maxLength = 5;
          return c;
        }(),
        [] {
          // Backspace in the first column of a scrolled view
          // takes the view back one character.
          EditCase c{"BackspaceScrollsTheViewBack",
                     kTextInput,
                     "",
                     "text abcdefgh\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n"
                     "key Backspace\nkey x\nkey Enter\n",
                     13,
                     "Abcx"};
          c.width = 5;
          c.maxLength = 30;
          return c;
        }(),
        [] {
          // Right onto the fifth letter in a box that shows four: the view
          // moves on, so the letter under the caret is drawn.
          EditCase c{"CaretOnALetterPastTheViewScrollsIt",
                     kTextInput,
                     "Abcdefgh",
                     "key Right\nkey Right\nkey Right\nkey Right\nkey x\nkey Enter\n",
                     13,
                     "Abcdxfgh",
                     "bcde"};
          // With four letters in view, the fourth step right reaches e and the view turns from
          // Abcd to bcde. x then overwrites e.
          c.width = 5;
          c.maxLength = 30;
          return c;
        }(),
        Lines("MultiLineWrapsOntoTheNextLine", "text abcdefgh\nkey Enter\n", "Abcdefgh"),
        Lines("MultiLineBackspaceAcrossLines", "text abcdef\nkey Backspace\nkey Backspace\nkey Enter\n", "Abcd"),
        Lines("MultiLineLeftAcrossLines", "text abcdef\nkey Left\nkey Left\nkey x\nkey Enter\n", "Abcdxf")),
    [](const auto& testInfo) { return testInfo.param.name; });

// The result is 13 for each choice, Esc included: in a Yes/No list Esc picks N instead of leaving.
EditCase Choice(std::string name, std::string script, std::string text) {
  return EditCase{std::move(name), kYesNoInput, "", std::move(script), 13, std::move(text)};
}

INSTANTIATE_TEST_SUITE_P(YesNo, EditKinds,
                         ::testing::Values(Choice("EnterIsYes", "key Enter\n", "Y"),
                                           Choice("DownEnterIsNo", "key Down\nkey Enter\n", "N"),
                                           Choice("EscIsNo", "key Esc\n", "N")),
                         [](const auto& testInfo) { return testInfo.param.name; });

// The clipboard between two fields of one screen.
struct ClipboardCase {
  std::string name;
  uint8_t fromKind, toKind;
  std::string fromKeys, toGiven;
  int toMaxLength;
  std::string expected;
};

void PrintTo(const ClipboardCase& c, std::ostream* os) { *os << c.name; }

class Clipboard : public ::testing::TestWithParam<ClipboardCase> {};

TEST_P(Clipboard, CopyInOneFieldPasteInAnother) {
  const ClipboardCase c = GetParam();
  // Ctrl+A copies the first field and Enter leaves it. End moves behind the given text, where the
  // paste is added instead of overwriting it.
  auto run = RunHeadless(c.fromKeys + "key Ctrl+A\nkey Enter\nkey End\nkey Ctrl+V\nkey Enter\n", [&c](Probe& probe) {
    screenDirty = 1;
    char from[64] = {};
    InputBox a;
    InputBox::Place(&a, kBoxX, kBoxY, 9, 9, "From", 1);
    a.Edit(c.fromKind, from);
    // A password is not copied, so the clipboard keeps what it held and its kind need not be the
    // field's.
    if (c.fromKind != kPasswordInput) {
      probe.Equal(static_cast<int>(clipboardKind), static_cast<int>(c.fromKind), "clipboard kind");
    }
    char to[64] = {};
    std::snprintf(to, sizeof to, "%s", c.toGiven.c_str());
    InputBox b;
    InputBox::Place(&b, kBoxX, kBoxY + 40, static_cast<int16_t>(c.toMaxLength), static_cast<int16_t>(c.toMaxLength),
                    "To", 1);
    b.Edit(c.toKind, to);
    probe.Equal(std::string(to), c.expected, "pasted");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  // Ctrl+A is refused as a key after copying, so it beeps.
  EXPECT_FALSE(widget_test::TraceLines(run.trace, "tone 100").empty());
}

// In CutToTheRoom a maxLength of 6 takes five characters: xy is there, so three of Abcdef fit and
// the result is xyAbc. A number goes into a text field, but text does not go into a number field.
// After the refused copy of a password the paste brings the clipboard's starting words.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Clipboard,
    ::testing::Values(ClipboardCase{"TextToText", kTextInput, kTextInput, "text abc\n", "x", 9, "xAbc"},
                      ClipboardCase{"CutToTheRoom", kTextInput, kTextInput, "text abcdef\n", "xy", 6, "xyAbc"},
                      ClipboardCase{"NumberToNumber", kNumberInput, kNumberInput, "text 42\n", "1", 9, "142"},
                      ClipboardCase{"NumberToText", kNumberInput, kTextInput, "text 42\n", "X", 9, "X42"},
                      ClipboardCase{"TextToNumberRefused", kTextInput, kNumberInput, "text abc\n", "1", 9, "1"},
                      ClipboardCase{"PasswordNeverCopied", kPasswordInput, kTextInput, "text secret\n", "x", 30,
                                    "xCtrl+A - Copy"}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST(InputBoxEdit, PasswordNeverDrawnInClear) {
  // End, Home and Left move the caret over characters already typed, since a redraw on a move
  // could show a letter just as the typing could.
  auto run = RunHeadless("text qwe\nkey End\nkey Home\nkey Left\nkey Enter\n", [](Probe& probe) {
    screenDirty = 1;
    char buffer[32] = {};
    InputBox box;
    InputBox::Place(&box, kBoxX, kBoxY, 9, 9, "Password", 1);
    probe.Equal(box.Edit(kPasswordInput, buffer, {.showOld = 0}), 13, "result");
    probe.Equal(std::string(buffer), std::string("qwe"), "text");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  for (const auto& t : widget_test::DrawnTexts(run.trace)) {
    // find_first_of looks for any one of q, w and e, so a single letter drawn in clear is enough
    // to fail.
    EXPECT_EQ(t.text.find_first_of("qwe"), std::string::npos) << t.text;
  }
}

TEST(InputBoxEdit, UpLeavesTheFieldWhenAllowed) {
  auto run = RunHeadless("key a\nkey Up\n", [](Probe& probe) {
    screenDirty = 1;
    char buffer[32] = {};
    InputBox box;
    InputBox::Place(&box, kBoxX, kBoxY, 9, 9, "Field", 1);
    // Without this flag Up is refused, as in UpRefusedInFirstField. With it Edit ends with 328,
    // apart from 13 and 27, and the caller gets the text so far.
    upLeavesField = 1;
    probe.Equal(box.Edit(kTextInput, buffer), 328, "result");
    probe.Equal(std::string(buffer), std::string("A"), "text as typed so far");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

TEST(InputBoxEdit, IdleLogOutEndsEveryKindAtOnce) {
  // kDisplayInput is left out, as it returns without waiting for a key.
  for (const uint8_t kind : {kNumberInput, kTextInput, kDateInput, kYesNoInput, kPasswordInput, kTimeInput}) {
    auto run = RunHeadless("key 1\nwait 70\n", [kind](Probe& probe) {
      screenDirty = 1;
      widget_test::logOutMinutes = 1;
      const int mouse = widget_test::MouseCounter();
      char buffer[32] = {};
      InputBox box;
      InputBox::Place(&box, kBoxX, kBoxY, 9, 10, "Field", 1);
      // escOk is 0, so a typed Esc would be refused, and a Yes/No list answers Esc with 13. The 27
      // therefore comes from the log-out, which 70 idle seconds bring on at a limit of one minute.
      probe.Equal(box.Edit(kind, buffer, {.escOk = 0}), 27, "result");
      probe.Equal(widget_test::MouseCounter(), mouse, "mouse counter");
    });
    EXPECT_EQ(run.status, 0) << int(kind);
    EXPECT_EQ(run.failures, "") << int(kind);
    // No date check for a company that is no longer open.
    EXPECT_TRUE(widget_test::TraceLines(run.trace, "run ").empty()) << int(kind);
  }
}

TEST(InputBoxEdit, CursorBlinksWhileWaiting) {
  auto run = RunHeadless("wait 3\nkey Enter\n", [](Probe& probe) {
    screenDirty = 1;
    char buffer[32] = {};
    InputBox box;
    InputBox::Place(&box, kBoxX, kBoxY, 9, 9, "Field", 1);
    box.Edit(kTextInput, buffer);
    // The cell is back in the box's colour after each blink.
    int green = 0;
    for (int y = kBoxY; y <= kBoxY + 18; ++y) {
      for (int x = kBoxX; x <= kBoxX + 100; ++x) green += gfx::GetPixel(x, y) == gfx::kGreen;
    }
    probe.Equal(green, 0, "green pixels left");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

// A box whose buffer is smaller than its width is reported, and the Yes/No
// list that follows still shows the mouse cursor.
TEST(InputBoxEdit, MouseShownInTheChoiceListAfterTheWidthWarning) {
  auto run = RunHeadless("key Enter\nwait 1\nkey Enter\n", [](Probe& probe) {
    screenDirty = 1;
    char buffer[32] = {};
    InputBox box;
    InputBox::Place(&box, kBoxX, kBoxY, 9, 5, "Field", 1);
    int hiddenWaits = 0;
    // A counter other than 0 at a wait means that the cursor is hidden just when the user is to
    // choose.
    widget_test::whileIdle = [&] { hiddenWaits += widget_test::MouseCounter() != 0; };
    probe.Equal(box.Edit(kYesNoInput, buffer), 13, "result");
    // The hook holds a reference to hiddenWaits, so it is taken off before that variable goes out
    // of scope.
    widget_test::whileIdle = nullptr;
    probe.Equal(std::string(buffer), std::string("Y"), "choice");
    probe.Equal(hiddenWaits, 0, "waits with the mouse cursor hidden");
    probe.Equal(widget_test::MouseCounter(), 0, "mouse counter");
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  EXPECT_TRUE(Shown(run.trace, "Input-Box Error")) << run.trace;
}

// The blink turns the cursor cell's blue pixels green and back: the lowest
// three pixel rows of the character cell, eight columns wide. A green pixel
// inside that strip comes back blue; one just outside it is not touched.
TEST(InputBoxEdit, CursorBlinkCoversTheLowestThreeRowsOfItsCell) {
  auto run = RunHeadless("wait 3\nkey Enter\n", [](Probe& probe) {
    screenDirty = 1;
    char buffer[32] = {};
    InputBox box;
    InputBox::Place(&box, kBoxX, kBoxY, 9, 9, "Field", 1);
    // Column 0's cell: x 108-115, y 205-212; the strip is rows 210-212.
    const int left = kBoxX + 8, top = kBoxY + 10;
    struct Pixel {
      int x, y;
      bool inside;
    };
    // Two opposite corners of the strip, (108, 210) and (115, 212), and one pixel beyond each
    // side: x 116, x 107, y 209 and y 213.
    const std::vector<Pixel> marks = {{left, top, true},      {left + 7, top + 2, true}, {left + 8, top, false},
                                      {left - 1, top, false}, {left, top - 1, false},    {left, top + 3, false}};
    bool painted = false;
    widget_test::whileIdle = [&] {
      // Painted once, at the first wait. Painting again at later waits could leave green in the
      // strip after the last blink and hide what the blink did.
      if (painted) return;
      painted = true;
      for (const Pixel& p : marks) gfx::PutPixel(p.x, p.y, gfx::kGreen);
    };
    probe.Equal(box.Edit(kTextInput, buffer), 13, "result");
    widget_test::whileIdle = nullptr;
    probe.Check(painted, "waited");
    for (const Pixel& p : marks) {
      probe.Equal(gfx::GetPixel(p.x, p.y), p.inside ? gfx::kBlue : gfx::kGreen,
                  "pixel " + std::to_string(p.x) + "," + std::to_string(p.y));
    }
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

}  // namespace

namespace {

// The caret walked through a number longer than its box, in a box of the
// voucher's amount (nine characters shown and the caret's own cell): at every
// wait for a key the caret stands inside the box, on its character drawn or
// in the cell after the last one, and the box shows the nine characters of
// the text that its cells stand for.
TEST(InputBoxEdit, CaretWalksANumberLongerThanItsBoxOnShownCharacters) {
  const std::string text = "1234567890.25";
  const int length = static_cast<int>(text.size());
  // The keys, and where each leaves the caret in the text.
  std::vector<std::pair<std::string, int>> moves;
  // Each entry holds the caret's index after the key: 13 steps right reach the end, 13 steps left
  // return to 0, and after End, Home and End four more steps left stop at 9. That makes 33 keys.
  for (int i = 1; i <= length; ++i) moves.emplace_back("Right", i);
  for (int i = length - 1; i >= 0; --i) moves.emplace_back("Left", i);
  moves.emplace_back("End", length);
  moves.emplace_back("Home", 0);
  moves.emplace_back("End", length);
  for (int i = length - 1; i >= length - 4; --i) moves.emplace_back("Left", i);
  std::string script;
  for (const auto& [key, index] : moves) script += "key " + key + "\n";
  auto run = RunHeadless(script + "key Enter\n", [&](Probe& probe) {
    screenDirty = 1;
    InputBox box;
    InputBox::Place(&box, 370, 100, 10, 11, "", 0);
    box.Draw(" ", -1, kTextInput, 0, 0, 0);
    struct Seen {
      std::string cells;
      int column, y;
      bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    widget_test::whileIdle = [&] {
      // Cells are eight pixels wide and the first starts at 378, eight right of the box. Ten are
      // read, the last being the caret's own; a pixel that is not blue counts as ink. The drawing
      // position gives the caret.
      const Seen now{fixture::CellText([](int x, int y) { return gfx::GetPixel(x, y) != gfx::kBlue; }, 378, 105, 10),
                     (gfx::GetX() - 378) / 8, gfx::GetY()};
      // Equal states in a row are kept once, however many polls a wait takes. Each key must change
      // the caret or the view, which leaves 34 states for 33 keys, the first from before any key.
      if (seen.empty() || !(seen.back() == now)) seen.push_back(now);
    };
    // A quarter is exact in binary, so the value can be compared for equality after the edit.
    double value = 1234567890.25;
    probe.Equal(static_cast<int>(box.EditDouble(kNumberInput, value, {.noEmpty = 1})), 13, "result");
    widget_test::whileIdle = nullptr;
    probe.Equal(value, 1234567890.25, "value kept");
    probe.Equal(seen.size(), moves.size() + 1, "waits with another view or caret");
    for (std::size_t i = 0; i < seen.size() && i <= moves.size(); ++i) {
      // State 0 is from before the first key, with the caret at 0; state i shows the effect of
      // moves[i - 1].
      const int index = i == 0 ? 0 : moves[i - 1].second;
      const Seen& s = seen[i];
      const std::string at = "after key " + std::to_string(i) + ": ";
      probe.Equal(s.y, 105, at + "caret row");
      probe.Check(s.column >= 0 && s.column <= 9, at + "caret outside the box: column " + std::to_string(s.column));
      // The tenth cell, column 9, is for the caret behind the last character; on a character it
      // has to be in the nine shown.
      probe.Check(index == length || s.column <= 8, at + "caret on a character not drawn");
      // index - column is the first character in view. At the end, index 13 and column 9 give 4,
      // so the cells must read 567890.25. A negative difference would turn into a huge size_t and
      // make substr throw, so it is caught first.
      std::string expected = index - s.column >= 0 ? text.substr(static_cast<std::size_t>(index - s.column), 9) : "";
      expected.resize(10, ' ');
      probe.Equal(s.cells, expected, at + "cells");
    }
  });
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

}  // namespace
