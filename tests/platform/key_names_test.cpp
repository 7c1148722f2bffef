/*
 * Follows a key from its name to the code a program reads. KeyWordFromName turns a name into a
 * BIOS key word, scan code in the high byte and character in the low one; Push puts the word in
 * the keyboard ring, and ReadKey or GetCh takes it out again. The ring is shared by all tests, so
 * the fixture empties it first.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/kbd.h"
#include "platform/key_names.h"
#include "platform/machine.h"
#include "tests/platform/headless_machine.h"

namespace {

class KeyNames : public ::testing::Test {
 protected:
  void SetUp() override {
    platformtest::StartHeadlessMachine();
    // Read depends on an empty ring: a key left waiting would be returned in place of the one it
    // pushes.
    kbd::Flush();
  }
  // The key as the programs read it, through the keyboard ring.
  static int Read(const char* name) {
    kbd::Push(kbd::KeyWordFromName(name));
    return kbd::ReadKey();
  }
};

struct NamedCode {
  const char* name;
  int code;
};

// A key with a character gives that character. One without gives 256 plus its scan code: F1 is
// 0x3B00, so 256 + 59 = 315.
TEST_F(KeyNames, ReadKeyGivesTheCodesThePrograms) {
  const NamedCode cases[] = {
      {"Ctrl+A", 1}, {"Backspace", 8}, {"Tab", 9},      {"Enter", 13},  {"Ctrl+V", 22}, {"Esc", 27},
      {"Space", 32}, {"Alt+C", 302},   {"F1", 315},     {"F10", 324},   {"Home", 327},  {"Up", 328},
      {"PgUp", 329}, {"Left", 331},    {"Right", 333},  {"End", 335},   {"Down", 336},  {"PgDn", 337},
      {"Ins", 338},  {"Del", 339},     {"a", 97},       {"A", 65},      {"7", 55},      {"-", 45},
      {"?", 63},     {"Shift+a", 65},  {"Shift+1", 33}, {"Alt+c", 302}, {"Ctrl+a", 1},  {"enter", 13},
  };
  for (const NamedCode& c : cases) EXPECT_EQ(Read(c.name), c.code) << c.name;
}

struct NamedWord {
  const char* name;
  uint16_t word;
};

// Modifiers change the scan code of function keys: F1 is 0x3B, with Shift 0x54, with Ctrl 0x5E and
// with Alt 0x68.
TEST_F(KeyNames, CombinationsGiveBiosScanCodes) {
  const NamedWord cases[] = {
      {"a", 0x1E61},         {"Enter", 0x1C0D},    {"Esc", 0x011B},     {"Space", 0x3920},     {"Shift+Tab", 0x0F00},
      {"Alt+X", 0x2D00},     {"Alt+1", 0x7800},    {"Alt+0", 0x8100},   {"Ctrl+Z", 0x2C1A},    {"Ctrl+Enter", 0x1C0A},
      {"F1", 0x3B00},        {"Shift+F1", 0x5400}, {"Ctrl+F1", 0x5E00}, {"Alt+F1", 0x6800},    {"F10", 0x4400},
      {"Shift+F10", 0x5D00}, {"Ctrl+F10", 0x6700}, {"Alt+F10", 0x7100}, {"Ctrl+Left", 0x7300}, {"Ctrl+Right", 0x7400},
      {"Ctrl+PgUp", 0x8400}, {"Alt+Up", 0x9800},   {"Del", 0x5300},     {"Shift+Del", 0x5300},
  };
  for (const NamedWord& c : cases) EXPECT_EQ(kbd::KeyWordFromName(c.name), c.word) << c.name;
}

// Zero stands for no key. It covers misspelt names, a modifier without a key, and combinations
// such as Ctrl+1 that have no key word.
TEST_F(KeyNames, UnknownNamesGiveNothing) {
  for (const char* name : {"", "F13", "Enter2", "Alt+", "Ctrl+;", "Hyper+a", "Ctrl+1"})
    EXPECT_EQ(kbd::KeyWordFromName(name), 0) << name;
}

TEST_F(KeyNames, FrontEndTranslationSharesTheTable) {
  EXPECT_EQ(kbd::BiosKeyWord('c', kbd::kAlt), 0x2E00);
  EXPECT_EQ(kbd::BiosKeyWord(kbd::Key::F2, kbd::kShift), 0x5500);
  // The shifted character alone is enough to find its key: scan code 0x02 with '!' (0x21), though
  // no Shift is passed.
  EXPECT_EQ(kbd::BiosKeyWord('!', 0), 0x0221);
  EXPECT_EQ(kbd::BiosKeyWord('\x01', 0), 0);
}

TEST_F(KeyNames, GetChReadsAnExtendedKeyInTwoCalls) {
  kbd::Push(kbd::KeyWordFromName("F1"));
  kbd::Push(kbd::KeyWordFromName("x"));
  // GetCh first gives 0 for the empty low byte of 0x3B00, then the scan code 59, before it goes on
  // to the next key.
  EXPECT_EQ(kbd::GetCh(), 0);
  EXPECT_TRUE(kbd::KeyWaiting()) << "the scan code is still to come";
  EXPECT_EQ(kbd::GetCh(), 59);
  EXPECT_EQ(kbd::GetCh(), 'x');
}

TEST_F(KeyNames, FlushDropsEveryKeyAndAFullRingDropsNewOnes) {
  for (int i = 0; i < pc::kKeyRingSize + 5; ++i) kbd::Push(kbd::KeyWordFromName("a"));
  int waiting = 0;
  while (kbd::KeyWaiting()) {
    kbd::ReadKey();
    ++waiting;
  }
  // The ring holds one key fewer than its size, so six of the kKeyRingSize + 5 pushes are lost.
  EXPECT_EQ(waiting, pc::kKeyRingSize - 1);
  kbd::Push(kbd::KeyWordFromName("b"));
  kbd::Flush();
  EXPECT_FALSE(kbd::KeyWaiting());
}

}  // namespace
