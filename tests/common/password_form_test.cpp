// Password slots: the one-way form against digests computed outside this
// code, the older form, and the slot rules of the company record.
#include "common/password_form.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace common;

namespace {

std::string Hex(const std::array<uint8_t, 32>& digest) {
  static const char* digits = "0123456789abcdef";
  std::string text;
  for (uint8_t b : digest) {
    text.push_back(digits[b >> 4]);
    text.push_back(digits[b & 15]);
  }
  return text;
}

TEST(Sha256, KnownVectors) {
  EXPECT_EQ(Hex(Sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Hex(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

// Expected forms computed with Python's hashlib over upper(name) NUL typed.
struct FormCase {
  const char* user;
  const char* typed;
  const char* form;
};
const FormCase kFormCases[] = {
    {"ADMIN", "secret", "ChraGt3khn"}, {"admin", "secret", "ChraGt3khn"},  // the name's letter case does not count
    {"Ravi", "secret", "0jusu6Agn+"},  {"Ravi", "abc", "Vd1Y2r9rMo"},     {"", "pass1234", "JgFw+5LUPZ"},
};

TEST(PasswordForm, MatchesAnIndependentDigest) {
  for (const FormCase& c : kFormCases) {
    EXPECT_EQ(PasswordForm(c.user, c.typed), c.form) << c.user << "/" << c.typed;
    char slot[kPasswordSlotSize];
    std::memset(slot, 'x', sizeof slot);
    StorePassword(slot, c.user, c.typed);
    EXPECT_EQ(std::string(slot), c.form);
    EXPECT_EQ(slot[10], '\0');
    EXPECT_EQ(PasswordMatches(slot, c.user, c.typed), 1);
    EXPECT_FALSE(IsOlderPasswordForm(slot));
  }
}

TEST(PasswordForm, SamePasswordOfTwoUsersGivesTwoSlots) {
  char first[kPasswordSlotSize], second[kPasswordSlotSize];
  StorePassword(first, "Ravi", "secret");
  StorePassword(second, "Asha", "secret");
  EXPECT_NE(std::memcmp(first, second, kPasswordSlotSize), 0);
  EXPECT_EQ(PasswordMatches(first, "Asha", "secret"), 0);
  EXPECT_EQ(PasswordMatches(first, "RAVI", "secret"), 1);
}

TEST(PasswordForm, EmptyPasswordLeavesAnEmptySlotThatNeverMatches) {
  char slot[kPasswordSlotSize];
  std::memset(slot, 'x', sizeof slot);
  StorePassword(slot, "Ravi", "");
  for (char c : slot) EXPECT_EQ(c, '\0');
  EXPECT_EQ(PasswordMatches(slot, "Ravi", ""), 0);
  EXPECT_EQ(PasswordMatches(slot, "Ravi", "abc"), 0);
}

TEST(PasswordForm, WrongPasswordsAreRefused) {
  char slot[kPasswordSlotSize];
  StorePassword(slot, "Ravi", "secret");
  for (const char* typed : {"Secret", "secre", "secrets", "", "ChraGt3khn"}) {
    EXPECT_EQ(PasswordMatches(slot, "Ravi", typed), 0) << typed;
  }
}

TEST(OlderPasswordForm, AcceptsItsSourceAndNothingElse) {
  // A slot as older records hold it: the shifted text, reversed.
  const std::string older = OlderPasswordForm("abc");
  ASSERT_EQ(older.size(), 3u);
  char slot[kPasswordSlotSize] = {};
  std::memcpy(slot, older.data(), older.size());
  EXPECT_TRUE(IsOlderPasswordForm(slot));
  EXPECT_EQ(PasswordMatches(slot, "anyone", "abc"), 1);
  EXPECT_EQ(PasswordMatches(slot, "anyone", "ABC"), 0);
  EXPECT_EQ(PasswordMatches(slot, "anyone", "abcd"), 0);
  EXPECT_EQ(PasswordMatches(slot, "anyone", "ab"), 0);
  // Bytes after the NUL of a stored slot do not take part.
  slot[8] = 'z';
  EXPECT_EQ(PasswordMatches(slot, "anyone", "abc"), 1);
}

TEST(OlderPasswordForm, ShiftsByParityThenReverses) {
  const std::string a = OlderPasswordForm("aaaa");
  // Even and odd positions shift differently; reversed, the last typed comes first.
  EXPECT_NE(a[0], a[1]);
  EXPECT_EQ(a[0], a[2]);
  EXPECT_EQ(OlderPasswordForm("ab")[1], OlderPasswordForm("a")[0]);
}

}  // namespace
