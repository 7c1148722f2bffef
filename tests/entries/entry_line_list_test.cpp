/*
 * Checks the list of voucher lines held in memory and the two byte forms a line takes: 48 bytes in
 * the exchange file and 44 in the entries file. The first line is a member of the list and further
 * ones are chained behind it; the edit cursor says where lines are stored or appended, the disk
 * cursor which line becomes the next record. Tests follow lines from raw bytes into the list and
 * out again as records. They also pin which flag bits and links a copy must leave alone.
 */
#include "entries/entry_line_list.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/working_dates.h"
#include "tests/support/voucher_table.h"

using namespace common;
using namespace entries;

namespace {

// The text must fit the line's slot together with its ending zero, since strcpy does not check.
// The link to a next line stays null.
EntryLine Line(const char* text, bool credit, int account, double amount, uint32_t number) {
  EntryLine line{};
  std::strcpy(line.text, text);
  line.date = fixture::Date(25, 12, 2003);
  line.SetCredit(credit);
  line.SetAccount(account);
  line.amount = amount;
  line.voucherNumber = number;
  return line;
}

TEST(EntryLineList, NewListHasOneLineAndBothCursorsOnIt) {
  // Set before the list is made, because the constructor dates the first line with it.
  currentDate = fixture::Date(25, 12, 2003);
  EntryLineList list;
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.head, &list.firstLine);
  EXPECT_EQ(list.editCursor, &list.firstLine);
  EXPECT_EQ(list.diskCursor, &list.firstLine);
  EXPECT_STREQ(list.firstLine.text, " ");
  EXPECT_FALSE(PackedDate::Differs(list.firstLine.date, currentDate));
  // Standing on the last line is not yet the end; the disk cursor is at the end only after
  // stepping past it. Loops that write a line and then advance rely on this.
  EXPECT_EQ(EntryLineList::IsDiskCursorAtEnd(list), 0);
  EntryLineList::AdvanceDiskCursor(list);
  EXPECT_EQ(EntryLineList::IsDiskCursorAtEnd(list), 1);
}

TEST(EntryLineList, CreateAndDestroyOnTheHeap) {
  EntryLineList* list = EntryLineList::Create(nullptr);
  ASSERT_NE(list, nullptr);
  EntryLineList::AppendLine(*list);
  EntryLineList::AppendLine(*list);
  EXPECT_EQ(list->Count(), 3);
  EntryLineList::Destroy(list, 1);
}

TEST(EntryLineList, ClearKeepsTheFirstLinesContent) {
  EntryLineList list;
  EntryLineList::StoreAtCursor(list, Line("first", true, 5, 10, 1));
  // Four appends to the built-in first line give five lines and leave the edit cursor on the last,
  // so Clear has to bring it back.
  for (int i = 0; i < 4; ++i) EntryLineList::AppendLine(list);
  ASSERT_EQ(list.Count(), 5);
  EntryLineList::Clear(list);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.firstLine.next, nullptr);
  EXPECT_STREQ(list.firstLine.text, "first");
  EXPECT_EQ(list.firstLine.Account(), 5);
  EXPECT_EQ(list.editCursor, &list.firstLine);
  EXPECT_EQ(list.diskCursor, &list.firstLine);
}

TEST(EntryLineList, ReceivedLinesBuildTheVoucherAndItsRecordChain) {
  EntryLineList list;
  // The more flag makes StoreReceivedLine append a place for the next line. Passing false with the
  // last one leaves exactly three lines and no blank one.
  const bool more[] = {true, true, false};
  for (int i = 0; i < 3; ++i) {
    uint8_t raw[kEntryLineSize];
    EncodeEntryLine(Line("part", i == 2, i + 1, 10.0 * (i + 1), 9), more[i], raw);
    bool moreLines = false;
    EntryLine received = DecodeEntryLine(raw, moreLines);
    EXPECT_EQ(moreLines, more[i]);
    ASSERT_TRUE(EntryLineList::StoreReceivedLine(list, received, moreLines));
  }
  EXPECT_EQ(list.Count(), 3);
  EntryLineList::ResetCursors(list);
  const bool chained[] = {true, true, false};
  for (int i = 0; i < 3; ++i) {
    EntryRecord record{};
    EntryLineList::MakeRecordAtDiskCursor(list, record);
    // The record's more-records bit comes from the line having a successor in the list, not from a
    // flag kept with the line.
    EXPECT_EQ(record.HasMoreRecords(), chained[i]) << i;
    EXPECT_EQ(record.Account(), i + 1);
    EXPECT_EQ(record.IsCredit(), i == 2);
    EXPECT_EQ(record.amount, 10.0 * (i + 1));
    EntryLineList::AdvanceDiskCursor(list);
  }
  EXPECT_EQ(EntryLineList::IsDiskCursorAtEnd(list), 1);
}

TEST(EntryLineList, RecordSideAndAccountMoveBetweenTheirBits) {
  EntryRecord record{};
  std::strcpy(record.text, "rent");
  record.flags = kEntryCredit | 37 << kEntryAccountShift;
  record.date = fixture::Date(1, 5, 2003);
  record.amount = 1500.25;
  record.voucherNumber = 77;
  EntryLineList list;
  list.firstLine.flags = 0xC000;  // bits 14-15 belong to the caller
  ASSERT_TRUE(EntryLineList::StoreRecordAtCursor(list, record));
  const EntryLine& line = list.firstLine;
  // A record keeps the account from bit 3, a line from bit 1 with the credit side in bit 0.
  // Account 37 moves from 37 * 8 = 296 to 37 * 2 = 74, plus 1 for credit.
  EXPECT_EQ(line.flags, 0xC000 | 1 | 37 << 1);
  EXPECT_STREQ(line.text, "rent");
  EXPECT_EQ(line.amount, 1500.25);
  EXPECT_EQ(line.voucherNumber, 77u);
  EXPECT_EQ(list.Count(), 1);  // no more-records bit: no further line
  // The deleted bit belongs to the record being filled: it stays as it was, set or clear, while
  // side and account are written around it.
  for (uint16_t deleted : {uint16_t(0), kEntryDeleted}) {
    EntryRecord back{};
    back.flags = deleted;
    EntryLineList::MakeRecordAtDiskCursor(list, back);
    EXPECT_EQ(back.flags, deleted | kEntryCredit | 37 << kEntryAccountShift);
  }
}

TEST(EntryLineList, BitsFourteenAndFifteenSurviveCopies) {
  EntryLineList list;
  list.firstLine.flags = 0x8000;
  EntryLine source = Line("x", false, 12, 1, 1);
  source.flags |= 0x4000;
  EntryLineList::StoreAtCursor(list, source);
  // The list's line keeps its own 0x8000 and does not take the source's 0x4000; just the lower
  // bits are copied. Loading below follows the same rule in the other direction.
  EXPECT_EQ(list.firstLine.flags & 0xC000, 0x8000);
  EXPECT_EQ(list.firstLine.Account(), 12);
  EntryLine target{};
  target.flags = 0x4000;
  EntryLineList::LoadAtCursor(list, target);
  EXPECT_EQ(target.flags & 0xC000, 0x4000);
  EXPECT_EQ(target.Account(), 12);
}

// A line appended after the cursor replaces that line's successors: the
// list ends with the fresh line and the lines cut off are freed.
TEST(EntryLineList, AppendingInTheMiddleReplacesTheRest) {
  EntryLineList list;
  EntryLineList::StoreAtCursor(list, Line("one", false, 1, 1, 1));
  EntryLineList::AppendLine(list);
  EntryLineList::StoreAtCursor(list, Line("two", false, 2, 2, 1));
  EntryLineList::AppendLine(list);
  EntryLineList::StoreAtCursor(list, Line("three", true, 3, 3, 1));
  ASSERT_EQ(list.Count(), 3);
  // Back on the first line, so the append cuts off "two" and "three" and leaves "one" and a fresh
  // line.
  EntryLineList::RewindEditCursor(list);
  ASSERT_TRUE(EntryLineList::AppendLine(list));
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.editCursor, list.firstLine.next);
  EXPECT_STREQ(list.editCursor->text, " ");
  EXPECT_EQ(list.editCursor->next, nullptr);
  EXPECT_STREQ(list.firstLine.text, "one");
}

TEST(EntryLineList, ForeignLinksAreNeverAdopted) {
  EntryLineList a, b;
  EntryLineList::AppendLine(a);
  EntryLineList::RewindEditCursor(a);
  EntryLine copy{};
  EntryLineList::LoadAtCursor(a, copy);  // copy.next points into a
  ASSERT_NE(copy.next, nullptr);
  // If the link were copied too, both lists would hold the same line, and dropping it from one
  // would leave the other pointing at freed memory.
  EntryLineList::StoreAtCursor(b, copy);
  EXPECT_EQ(b.firstLine.next, nullptr);
  EXPECT_EQ(b.Count(), 1);
}

TEST(EntryLine, ExchangeFormIs48Bytes) {
  // Account 300 and this voucher number need more than one byte, so a wrong byte order would show.
  EntryLine line = Line("Being cash paid", true, 300, 12.5, 0x01020304);
  uint8_t raw[kEntryLineSize];
  EncodeEntryLine(line, true, raw);
  EXPECT_STREQ(reinterpret_cast<const char*>(raw), "Being cash paid");
  // Three bytes, low one first: 0xCC87D3 is 12 * 2^20 + 25 * 2^15 + 2003, that is month, day and
  // year.
  EXPECT_EQ(raw[27], 0xD3);  // 25-12-2003
  EXPECT_EQ(raw[28], 0x87);
  EXPECT_EQ(raw[29], 0xCC);
  EXPECT_EQ(raw[30] | raw[31] << 8, 1 | 300 << 1);
  EXPECT_EQ(raw[40], 0x04);
  EXPECT_EQ(raw[43], 0x01);
  EXPECT_EQ(raw[44] | raw[45] | raw[46] | raw[47], 1);
  // The same buffer is used again, so the zeros show that the field is written even when no line
  // follows.
  EncodeEntryLine(line, false, raw);
  EXPECT_EQ(raw[44] | raw[45] | raw[46] | raw[47], 0);
}

TEST(EntryLine, UnterminatedTextIsCutToItsSlot) {
  uint8_t raw[kEntryLineSize];
  // No zero byte anywhere: the text is cut to 26 characters to leave room for its end, and a more
  // field other than 0 or 1 still counts as true.
  std::memset(raw, 'z', sizeof raw);
  bool more = false;
  EntryLine line = DecodeEntryLine(raw, more);
  EXPECT_EQ(std::strlen(line.text), 26u);
  EXPECT_TRUE(more);
}

TEST(EntryRecord, StoredFormIs44Bytes) {
  EntryRecord record{};
  std::strcpy(record.text, "abc");
  record.flags = kEntryMoreRecords | 37 << kEntryAccountShift;
  record.date = fixture::Date(25, 12, 2003);
  record.amount = 1.0;
  record.voucherNumber = 5;
  uint8_t raw[kEntryRecordSize];
  EncodeEntryRecord(record, raw);
  // Here the flags come before the date, the reverse of the exchange form, and the more mark is
  // bit 2 of the flags instead of a field of its own. That saves the four bytes between 48 and 44.
  EXPECT_EQ(raw[27] | raw[28] << 8, 4 | 37 << 3);
  EXPECT_EQ(raw[29], 0xD3);
  EXPECT_EQ(raw[31], 0xCC);
  EXPECT_EQ(raw[39], 0x3F);  // 1.0 as a little-endian double
  EXPECT_EQ(raw[38], 0xF0);
  EXPECT_EQ(raw[40], 5);
  EntryRecord back = DecodeEntryRecord(raw);
  EXPECT_STREQ(back.text, "abc");
  EXPECT_EQ(back.flags, record.flags);
  EXPECT_EQ(back.voucherNumber, 5u);
}

}  // namespace
