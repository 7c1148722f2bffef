// acctmain's reading of a voucher line and the cents the screen counts in.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "acctmain/books/voucher_amounts.h"
#include "acctmain/books/voucher_line_list.h"
#include "acctmain/books/voucher_screen.h"
#include "common/working_dates.h"

using namespace common;
using namespace entries;

namespace {

using namespace acctmain;

// Checks three things in turn: how a voucher line packs account, side and a kept top bit into one
// flags word, how lines pass between the list and a caller's copy, and how narration and amounts
// become bounded texts. The list tests depend on call order: create the first line, append, rewind
// the edit cursor, then store, load or advance. Amounts are compared as whole cents, so the noise
// of binary fractions never reaches a text.
TEST(VoucherLine, AccountFieldIsFourteenBitsSignedAndBitFifteenIsKept) {
  EntryLine line{};
  line.flags = 0x8000;
  // The mask drops bit 13, so 0x2ABC goes in as 0x0ABC and reads back positive.
  SetLineAccount(line, 0x2ABC & 0x1FFF);
  line.SetCredit(true);
  EXPECT_EQ(LineAccount(line), 0x0ABC);
  EXPECT_EQ(line.flags & 0x8000, 0x8000);
  SetLineAccount(line, 0x3000);  // bit 13 set: read back negative
  EXPECT_EQ(LineAccount(line), 0x3000 - 0x4000);
  // -1 sets all fourteen account bits; the credit side and bit 15 next to them must survive that.
  SetLineAccount(line, -1);
  EXPECT_EQ(LineAccount(line), -1);
  EXPECT_TRUE(line.IsCredit());
  EXPECT_EQ(line.flags & 0x8000, 0x8000);
}

TEST(VoucherLine, FreshLineIsEmptyDebitOnAccountZeroAtTheWorkingDate) {
  currentDate = PackedDate{2003, 25, 12};
  EntryLine line{};
  std::memset(line.text, 'x', sizeof line.text);
  // All bits set beforehand shows which ones creation clears: account and side go, bit 15 stays.
  line.flags = 0xFFFF;
  CreateVoucherLine(line);
  EXPECT_EQ(line.text[0], '\0');
  EXPECT_EQ(line.flags, 0x8000);
  EXPECT_EQ(line.date.day, 25);
  EXPECT_EQ(line.next, nullptr);
}

TEST(VoucherLine, ListCopiesKeepTheTargetsBitFifteenAndTheListsLinks) {
  EntryLineList list;
  CreateVoucherLine(list.firstLine);
  ASSERT_TRUE(AppendVoucherLine(list));
  EntryLineList::RewindEditCursor(list);
  EntryLine source{};
  CreateVoucherLine(source);
  source.flags = 0x8000;
  SetLineAccount(source, 0x2001);
  source.amount = 12.5;
  // The source has no next line. If storing copied this link, the list would lose its appended
  // line and the check for a next one would give 0.
  source.next = nullptr;
  StoreLineAtCursor(list, source);
  EXPECT_EQ(list.firstLine.flags & 0x8000, 0);
  EXPECT_EQ(LineAccount(list.firstLine), 0x2001 - 0x4000);
  EXPECT_EQ(HasNextAtEditCursor(list), 1);
  EntryLine target{};
  target.flags = 0x8000;
  LoadLineAtCursor(list, target);
  EXPECT_EQ(target.flags & 0x8000, 0x8000);
  EXPECT_EQ(target.amount, 12.5);
  EntryLineList::AdvanceEditCursor(list);
  EXPECT_EQ(HasNextAtEditCursor(list), 0);
}

TEST(VoucherNarration, EachLineCarriesItsTwentySixCharacters) {
  char narration[kNarrationBufferSize] = {};
  for (int i = 0; i < 153; ++i) narration[i] = static_cast<char>('a' + i % 26);
  // Offset 52 is two full alphabets in and would hold 'a'; the X proves that the slice starts
  // exactly there.
  narration[52] = 'X';
  char text[kEntryLineTextSize];
  SliceNarration(narration, 52, text);
  EXPECT_EQ(std::string(text), "X" + std::string("bcdefghijklmnopqrstuvwxyz"));
  SliceNarration(narration, 156, text);
  EXPECT_EQ(std::string(text), "");
  // 153 - 130 leaves 23 characters, so the last slice is shorter than 26.
  SliceNarration(narration, 130, text);
  EXPECT_EQ(std::string(text).size(), 23u);
}

TEST(VoucherAmounts, CentsAndTheirTexts) {
  struct Case {
    double amount;
    int64_t cents;
    const char* text;
  } cases[] = {{1000, 100000, "1000"}, {30.3, 3030, "30.3"}, {0.1 + 0.2, 30, "0.3"}, {100.05, 10005, "100.05"}};
  for (const Case& c : cases) {
    EXPECT_EQ(AmountToCents(c.amount), c.cents) << c.amount;
    EXPECT_EQ(CentsText(c.cents), c.text) << c.amount;
  }
  EXPECT_EQ(CentsText(-25005), "-250.05");
  // The three doubles need not cancel exactly; the rest must round to zero cents, with no minus
  // sign.
  EXPECT_EQ(BalanceText(10.1 + 20.2 - 30.3), "0");
  // A box never loses a digit of the whole part: decimals are cut, or the
  // box fills with '#'.
  struct Shown {
    int64_t cents;
    int width;
    const char* text;
  } boxes[] = {{999999999, 10, "9999999.99"},   {99999999, 9, "999999.99"},    {999999999900, 9, "#########"},
               {1000001024154, 9, "#########"}, {12345678950, 9, "123456789"}, {-99999999900, 9, "#########"},
               {1234567891, 9, "12345678"}};
  // In nine cells 12345678.91 becomes 12345678, without a dangling point, and 123456789.50 is cut,
  // not rounded up. -999999999 needs ten cells with its sign, so it gives '#'.
  for (const Shown& b : boxes) EXPECT_EQ(BoxAmountText(b.cents, b.width), b.text) << b.cents;
  EXPECT_EQ(ParseVoucherNumber("4294967295"), std::optional<uint32_t>(4294967295u));
  EXPECT_EQ(ParseVoucherNumber("12"), std::optional<uint32_t>(12u));
  // One past the 32-bit maximum must be refused, not wrapped round to 0.
  EXPECT_EQ(ParseVoucherNumber("4294967296"), std::nullopt);
  EXPECT_EQ(ParseVoucherNumber("9999999999"), std::nullopt);
  EXPECT_TRUE(LineAmountFits(9999999999.99));
  EXPECT_FALSE(LineAmountFits(10000000000.0));
  EXPECT_FALSE(LineAmountFits(-1));
  // NaN compares false with both bounds, so a test that only looks for values outside the range
  // would let it through.
  EXPECT_FALSE(LineAmountFits(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(LineAmountFits(std::numeric_limits<double>::infinity()));
}

}  // namespace
