// The function-key panel: its layout, the entries that answer for keys and
// clicks, and the blank entries that never do.
#include "widgets/key_panel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/kbd.h"
#include "platform/machine.h"
#include "tests/support/headless_run.h"

using namespace common;
using namespace widgets;

namespace {

using widget_test::Probe;
using widget_test::RunHeadless;

// Captions and codes are matched by index, so an entry added to one table needs its partner at the
// same place in the other.
const char kCaptions[11][kKeyPanelCaptionSize] = {"F1 Date",  "F2 Period", "F3 Create",  "F4 Select",
                                                  "F5 Alter", "F6 Backup", "F7 Restore", "F8 Settings",
                                                  "F9 Calc",  "F10 Close", "Alt+X"};
const int16_t kCodes[11] = {315, 316, 317, 318, 319, 320, 321, 322, 323, 324, 301};

TEST(KeyPanel, StartsEmptyAndLaysOutAllFourteenEntries) {
  // These checks read the global panel before this test lays anything out, so they hold only while
  // no earlier code in the process has changed it.
  EXPECT_EQ(keyPanel.x1, 541);
  EXPECT_EQ(keyPanel.y1, 83);
  EXPECT_EQ(keyPanel.x2, 637);
  EXPECT_EQ(keyPanel.y2, 383);
  for (int16_t code : keyPanel.keyCodes) EXPECT_EQ(code, -1);
  KeyPanel panel;
  KeyPanel::Create(&panel, 541, 83, 637, 383);
  panel.Layout(kCaptions, kCodes, 11);
  EXPECT_EQ(panel.visibleCount, 11);
  // h = 300 / 14 - 2 = 19, entries 21 pixels apart.
  for (int i = 0; i < kKeyPanelEntries; ++i) {
    const PushButton& b = panel.buttons[i];
    EXPECT_EQ(b.x1, 543u);
    EXPECT_EQ(b.x2, 635u);
    EXPECT_EQ(b.y1, 83u + 21u * i) << i;
    EXPECT_EQ(b.y2, 83u + 21u * i + 19u) << i;
    // Layout fills the entries past the given count as well: disabled, captioned with one blank
    // and given the code -1. Entries 11 to 13 are such blanks here.
    EXPECT_EQ(b.disabled, i < 11 ? 0u : 1u) << i;
    EXPECT_EQ(b.focused, 0u);
    EXPECT_STREQ(b.caption, i < 11 ? kCaptions[i] : " ");
    EXPECT_EQ(panel.keyCodes[i], i < 11 ? kCodes[i] : -1);
  }
  // The last entry ends 8 pixels above the panel's lower edge at 383: 6 are the remainder of 300 /
  // 14, and 2 are the gap below the entry.
  EXPECT_EQ(panel.buttons[13].y2, 375u);
}

// A caption slot filled to its last byte has no terminator: the button
// keeps its first 14 characters and reads no further.
TEST(KeyPanel, CaptionSlotWithoutTerminatorIsCut) {
  // The slot is a heap block of its own with nothing after it, so a read past its end leaves the
  // allocation, where a memory checker can report it.
  const auto full = std::make_unique<char[][kKeyPanelCaptionSize]>(1);
  // memcpy fills the slot without adding a terminator, which strcpy would write behind it.
  std::memcpy(full[0], "ABCDEFGHIJKLMNO", kKeyPanelCaptionSize);
  const int16_t code = 315;
  KeyPanel panel;
  KeyPanel::Create(&panel, 541, 83, 637, 383);
  panel.Layout(full.get(), &code, 1);
  EXPECT_STREQ(panel.buttons[0].caption, "ABCDEFGHIJKLMN");
}

TEST(KeyPanel, AnswersOnlyForItsVisibleEntries) {
  auto run = RunHeadless("", [](Probe& probe) {
    KeyPanel panel;
    KeyPanel::Create(&panel, 541, 83, 637, 383);
    panel.Layout(kCaptions, kCodes, 11);
    // This has to follow Layout, which sets visibleCount to the number of entries it was given.
    // Entries 9 and 10 keep their captions and codes but stop answering.
    panel.visibleCount = 9;
    probe.Equal(panel.Poll(316), 1, "F2");
    probe.Equal(panel.Poll(323), 8, "F9, the last visible entry");
    probe.Equal(panel.Poll(324), -1, "F10, laid out but not visible");
    // The blank entries hold -1 as their code, so a search that ran past the visible ones would
    // wrongly answer for this key.
    probe.Equal(panel.Poll(-1), -1, "the blank entries' code");
    probe.Equal(panel.Poll(-200), -1, "no key and no click");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  // Two answers, two beeps; the misses beep not.
  EXPECT_EQ(widget_test::TraceLines(run.trace, "tone 100 30").size(), 2u) << run.trace;
}

TEST(KeyPanel, TheFirstOfTwoEntriesWithOneKeyAnswers) {
  auto run = RunHeadless("", [](Probe& probe) {
    const char captions[3][kKeyPanelCaptionSize] = {"A", "B", "C"};
    // Entries 1 and 2 share code 200; the search runs from the top, so the answer is 1.
    const int16_t codes[3] = {100, 200, 200};
    KeyPanel panel;
    KeyPanel::Create(&panel, 541, 83, 637, 383);
    panel.Layout(captions, codes, 3);
    probe.Equal(panel.Poll(200), 1, "entry");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

TEST(KeyPanel, AClickOnAnEntryAnswers) {
  // Entry 3 spans y 146-165.
  auto run = RunHeadless(widget_test::Click(590, 155), [](Probe& probe) {
    KeyPanel panel;
    KeyPanel::Create(&panel, 541, 83, 637, 383);
    panel.Layout(kCaptions, kCodes, 11);
    panel.Draw();
    // The screen is taken after Draw, so whatever Poll changes to show the press must be undone by
    // the time it has answered.
    const auto before = widget_test::GrabScreen();
    const int mouse = widget_test::MouseCounter();
    int16_t answer = -1;
    // Poll returns -1 at once when nothing has happened, so it is called repeatedly until the
    // scripted click arrives. The limit of 1000 turns makes a lost click fail the test instead of
    // hanging it.
    for (int turn = 0; turn < 1000 && answer < 0; ++turn) answer = panel.Poll(-200);
    probe.Equal(answer, 3, "clicked entry");
    widget_test::ExpectScreenPutBack(probe, before, mouse);
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
}

TEST(KeyPanel, ClicksOnHiddenAndBlankEntriesNeverAnswer) {
  // Entry 9 (laid out, past the visible count) spans y 272-291, the blank
  // entry 12 y 335-354.
  auto run = RunHeadless(widget_test::Click(590, 280) + widget_test::Click(590, 345) + "wait 1\n", [](Probe& probe) {
    KeyPanel panel;
    KeyPanel::Create(&panel, 541, 83, 637, 383);
    panel.Layout(kCaptions, kCodes, 11);
    panel.visibleCount = 9;
    // Both clicks land on entries that Draw has painted, so being on the screen is not enough to
    // answer. Polling goes on until the script is used up, which lets both clicks arrive.
    panel.Draw();
    int16_t answer = -1;
    while (!pc::ScriptUsedUp() && answer < 0) answer = panel.Poll(-200);
    probe.Equal(answer, -1, "answer");
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  // The check is for any tone at all, so a beep without an answer would fail too.
  EXPECT_TRUE(widget_test::TraceLines(run.trace, "tone").empty()) << run.trace;
}

TEST(KeyPanel, DrawsEveryEntryWithBlankFaces) {
  // The script's snap takes the picture compared with the golden one at the end. The KeyWaiting
  // loop after the drawing runs the script to its end before the lambda returns.
  auto run = RunHeadless("snap key_panel\n", [](Probe& probe) {
    gfx::ClearDevice();
    KeyPanel::Create(&keyPanel, 541, 83, 637, 383);
    keyPanel.Layout(kCaptions, kCodes, 11);
    keyPanel.visibleCount = 9;
    keyPanel.Draw();
    // A blank entry is a plain face with its shadow.
    probe.Equal(gfx::GetPixel(560, 83 + 21 * 12 + 8), 7, "blank face");
    probe.Equal(gfx::GetPixel(635, 83 + 21 * 12 + 8), 5, "blank entry's shadow");
    gfx::MoveTo(0, 0);
    while (!pc::ScriptUsedUp()) kbd::KeyWaiting();
  });
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.failures, "");
  // The captions at (x1 + 5, y1 + h / 2 - 4) in colour 9, the eleven laid
  // out entries drawn though only nine answer.
  for (int i = 0; i < 11; ++i) {
    // Buttons start at x 543 and are 19 high, so the text is at 548 and, with whole-number
    // division, 19 / 2 - 4 = 5 below the top edge.
    EXPECT_TRUE(widget_test::HasText(run.trace, 548, 83 + 21 * i + 5, 9, kCaptions[i])) << i;
  }
  EXPECT_EQ(widget_test::CompareWithGolden(run, "key_panel"), "");
}

}  // namespace
