/*
 * Checks which vouchers the entries file's readers and finders yield, and what they answer at the
 * end of the file, on damaged data and on bad arguments. Each test builds a file from voucher
 * specs or raw bytes and compares the byte offsets that come back. A record takes 44 bytes, so a
 * voucher that follows a two-record one lies at 88. The readers go on from the cursor's place and
 * need a rewind before a new pass, while the finders are called without one. Cursor and line list
 * come from the fixture and are shared by the calls of a test.
 */
#include <gtest/gtest.h>

#include "entries/entries_file.h"
#include "entries/entries_scan.h"
#include "tests/entries/entries_fixture.h"

using namespace common;
using namespace entries;

namespace entriestest {
namespace {

// Turns a whole pass of either reader into a list of offsets. Both helpers rewind first, so a test
// can call them repeatedly on one open file.
class EntriesReaders : public EntriesTest {
 protected:
  // Every voucher the period reader yields, by offset, with atEnd 0.
  std::vector<int32_t> ByAccount(int16_t account, uint8_t type, int16_t month = 1, int16_t year = 1) {
    std::vector<int32_t> found;
    RewindEntriesFile(entriesFile);
    for (;;) {
      EntryLineList::Clear(list);
      int32_t offset = ReadNextFullEntryOfAnAccount(entriesFile, list, account, type, month, year);
      if (offset == -1 || entriesFile.atEnd) break;
      found.push_back(offset);
    }
    return found;
  }
  std::vector<int32_t> Full(uint8_t type) {
    std::vector<int32_t> found;
    RewindEntriesFile(entriesFile);
    for (;;) {
      int32_t offset = readnextfullentry(entriesFile, list, type);
      // The offset alone does not end the pass: an unfinished last voucher comes back with its
      // real offset and atEnd 1, and is left out here.
      if (offset == -1 || entriesFile.atEnd) break;
      found.push_back(offset);
    }
    return found;
  }
};

TEST_F(EntriesReaders, EmptyFile) {
  Open({});
  RewindEntriesFile(entriesFile);
  EXPECT_EQ(ReadNextFullEntryOfAnAccount(entriesFile, list, 0, kPeriodAll, 1, 1), -1);
  EXPECT_EQ(entriesFile.atEnd, 1);
  RewindEntriesFile(entriesFile);
  EXPECT_EQ(readnextfullentry(entriesFile, list, kPeriodAll), -1);
  EXPECT_EQ(entriesFile.atEnd, 1);
  EXPECT_EQ(FindHighestVoucherNumber(entriesFile), 0u);
  EXPECT_FALSE(PackedDate::Differs(FindLatestEntryDate(entriesFile, periodEnd), booksStartDate));
  // 0 is itself a valid offset, so the -1 below shows that a failed search writes its answer.
  int32_t slot = 0;
  FindFreeVoucherSlot(entriesFile, 1, slot);
  EXPECT_EQ(slot, -1);
  EXPECT_EQ(FindNthVoucherOfCurrentDate(entriesFile, 0), -1);
}

TEST_F(EntriesReaders, TheFileIsCreatedWhenMissing) {
  OpenEntries();
  EXPECT_TRUE(folder.Exists("ensif.dat"));
  EXPECT_EQ(FindHighestVoucherNumber(entriesFile), 0u);
}

TEST_F(EntriesReaders, AFileThatCannotBeOpenedReadsAsEmpty) {
  folder.MakeFolder("ensif.dat");
  // An EXPECT that fails in the child would not be counted by the parent, so the verdict travels
  // as the exit status: 7 when these calls answered as for an empty file and errno was 0,
  // otherwise 3.
  fixture::ForkedRun run = fixture::RunForked([this] {
    EntriesFileCursor::Create(&entriesFile);
    RewindEntriesFile(entriesFile);
    bool empty = readnextfullentry(entriesFile, list, kPeriodAll) == -1 && entriesFile.atEnd == 1 &&
                 FindHighestVoucherNumber(entriesFile) == 0 && FindNthVoucherOfCurrentDate(entriesFile, 0) == -1;
    std::exit(empty && errno == 0 ? 7 : 3);
  });
  EXPECT_EQ(run.output, "Entries File can't be opened");
  EXPECT_EQ(run.status, 7);
}

// Vouchers on account 3 at the bounds of the period (1-4-2003 to the
// current date 25-12-2003).
const std::vector<VoucherSpec> kBounds = {
    Voucher(Date(31, 3, 2003), 1, {Dr(3, 1), Cr(0, 1)}),        // 0: before the period
    Voucher(Date(1, 4, 2003), 2, {Dr(3, 2), Cr(0, 2)}),         // 88: first day
    Voucher(Date(25, 12, 2003), 3, {Dr(3, 3), Cr(0, 3)}),       // 176: current date
    Voucher(Date(26, 12, 2003), 4, {Dr(3, 4), Cr(0, 4)}),       // 264: after the current date
    Voucher(Date(1, 12, 2003), 5, {Dr(3, 5), Cr(0, 5)}),        // 352: same month, before
    Voucher(Date(25, 12, 2002), 6, {Dr(3, 6), Cr(0, 6)}),       // 440: same month, last year
    Voucher(Date(10, 6, 2003), 7, {Dr(3, 7), Cr(0, 7)}, true),  // 528: deleted
};

struct PeriodCase {
  uint8_t type;
  int16_t month, year;
  std::vector<int32_t> expected;
};

TEST_F(EntriesReaders, EachPeriodTypeAtThePeriodsBounds) {
  Open(kBounds);
  // The period to date includes both its ends: 88 and 176 are in, 0 (a day early) and 264 (a day
  // late) are out. A month is also cut off at the current date, so December 2003 gives 176 and 352
  // but not 264. It may lie before the period, though: December 2002 gives 440.
  const PeriodCase cases[] = {
      {kPeriodAll, 1, 1, {0, 88, 176, 264, 352, 440}},
      {kPeriodToDate, 1, 1, {88, 176, 352}},
      {kPeriodBefore, 1, 1, {0, 440}},
      {kPeriodMonth, 12, 2003, {176, 352}},
      {kPeriodMonth, 12, 2002, {440}},
      {kPeriodMonth, 6, 2003, {}},
      {9, 1, 1, {88, 176, 352}},  // any other type is the period to date
  };
  for (const PeriodCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " " << c.month << "/" << c.year);
    EXPECT_EQ(ByAccount(3, c.type, c.month, c.year), c.expected);
    EXPECT_TRUE(ByAccount(4, c.type, c.month, c.year).empty());
  }
  EXPECT_EQ(Full(kPeriodAll), (std::vector<int32_t>{0, 88, 176, 264, 352, 440}));
  EXPECT_EQ(Full(kPeriodToDate), (std::vector<int32_t>{88, 176, 352}));
  EXPECT_EQ(Full(kPeriodCurrentDate), (std::vector<int32_t>{176}));
}

// The arguments after the file are index, month, account and year. The index counts from 0 in file
// order, not date order: 176 (25-12) comes before 352 (1-12). The voucher at 264 is past the
// current date, so index 2 finds nothing.
TEST_F(EntriesReaders, MonthFinderCountsWhatTheMonthReaderYields) {
  Open(kBounds);
  EXPECT_EQ(FindNthVoucherOfAccountInMonth(entriesFile, 0, 12, 3, 2003), 176);
  EXPECT_EQ(FindNthVoucherOfAccountInMonth(entriesFile, 1, 12, 3, 2003), 352);
  EXPECT_EQ(FindNthVoucherOfAccountInMonth(entriesFile, 2, 12, 3, 2003), -1);
  EXPECT_EQ(FindNthVoucherOfAccountInMonth(entriesFile, 0, 12, 0, 2002), 440);
  EXPECT_EQ(FindNthVoucherOfAccountInMonth(entriesFile, 0, 12, 9, 2003), -1);
  EXPECT_EQ(FindNthVoucherOfAccountInMonth(entriesFile, 0, 6, 3, 2003), -1);  // deleted
}

TEST_F(EntriesReaders, ReadersLoadTheVouchersLines) {
  Open(kBounds);
  RewindEntriesFile(entriesFile);
  ASSERT_EQ(ReadNextFullEntryOfAnAccount(entriesFile, list, 3, kPeriodToDate, 1, 1), 88);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.firstLine.Account(), 3);
  EXPECT_FALSE(list.firstLine.IsCredit());
  EXPECT_EQ(list.firstLine.amount, 2);
  EXPECT_EQ(list.firstLine.voucherNumber, 2u);
  EXPECT_TRUE(list.firstLine.next->IsCredit());
  EXPECT_EQ(list.firstLine.next->next, nullptr);
}

TEST_F(EntriesReaders, VoucherWithoutTheAccountIsSkippedAndItsLinesDropped) {
  Open({Voucher(Date(1, 5, 2003), 1, {Dr(3, 1), Cr(5, 1)}), Voucher(Date(2, 5, 2003), 2, {Dr(7, 9), Cr(5, 9)})});
  RewindEntriesFile(entriesFile);
  // The voucher at 0 is passed over on the way to 88. Had its lines stayed in the list, the count
  // would be 4 and the first amount 1.
  EXPECT_EQ(ReadNextFullEntryOfAnAccount(entriesFile, list, 7, kPeriodToDate, 1, 1), 88);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.firstLine.amount, 9);
  EntryLineList::Clear(list);
  RewindEntriesFile(entriesFile);
  EXPECT_EQ(ReadNextFullEntryOfAnAccount(entriesFile, list, 8, kPeriodToDate, 1, 1), -1);
  EXPECT_EQ(entriesFile.atEnd, 1);
  // A search that finds nothing leaves a count of 1, the same as a one-record voucher gives, so
  // the returned offset must tell the two apart.
  EXPECT_EQ(list.Count(), 1);
}

TEST_F(EntriesReaders, AVoucherStartsAtTheFirstRecordThatPasses) {
  // The first record lies before the period, the second inside it.
  std::vector<uint8_t> bytes = fixture::EntriesFileBytes({Voucher(Date(31, 3, 2003), 1, {Dr(3, 1), Cr(0, 1)})});
  bytes[44 + 29] = 0;  // the second record's date: 1-4-2003
  uint8_t date[3];
  EncodePackedDate(Date(1, 4, 2003), date);
  // The packed date takes three bytes from byte 29 of a record; 44 skips the first record.
  std::copy(date, date + 3, bytes.begin() + 44 + 29);
  OpenBytes(bytes);
  // The period is tested record by record, so the voucher is reported at 44 and holds only the
  // credit to account 0. Account 3 is named only in the record at 0, which was passed over.
  EXPECT_EQ(Full(kPeriodToDate), (std::vector<int32_t>{44}));
  EXPECT_EQ(ByAccount(0, kPeriodToDate), (std::vector<int32_t>{44}));
  EXPECT_TRUE(ByAccount(3, kPeriodToDate).empty());
}

TEST_F(EntriesReaders, LastVoucherIsReturnedBeforeTheEnd) {
  Open({Voucher(Date(1, 5, 2003), 1, {Dr(3, 1), Cr(0, 1)})});
  RewindEntriesFile(entriesFile);
  EXPECT_EQ(readnextfullentry(entriesFile, list, kPeriodAll), 0);
  // Reading the last complete voucher does not set atEnd; the next read, which finds no record,
  // does. ByAccount and Full rely on this, or they would lose the last voucher.
  EXPECT_EQ(entriesFile.atEnd, 0);
  EXPECT_EQ(readnextfullentry(entriesFile, list, kPeriodAll), -1);
  EXPECT_EQ(entriesFile.atEnd, 1);
}

TEST_F(EntriesReaders, OneAndTwoRecordVouchersAndTheirSlots) {
  Open({Voucher(Date(1, 5, 2003), 1, {Dr(3, 1)}, true), Voucher(Date(1, 5, 2003), 2, {Dr(3, 1), Cr(0, 1)})});
  EXPECT_EQ(Full(kPeriodAll), (std::vector<int32_t>{44}));
  int32_t slot = 0;
  FindFreeVoucherSlot(entriesFile, 1, slot);
  EXPECT_EQ(slot, 0);
  FindFreeVoucherSlot(entriesFile, 2, slot);
  EXPECT_EQ(slot, -1);
  // Unlike the readers, a slot search that finds nothing leaves atEnd at 0.
  EXPECT_EQ(entriesFile.atEnd, 0);
}

TEST_F(EntriesReaders, SlotsNeedExactlyTheNumberOfRecords) {
  Open({Voucher(Date(1, 5, 2003), 1, {Dr(3, 1), Cr(0, 1), Cr(1, 1)}, true),
        Voucher(Date(1, 5, 2003), 2, {Dr(3, 1), Cr(0, 1)}), Voucher(Date(1, 5, 2003), 3, {Dr(3, 1), Cr(0, 1)}, true),
        Voucher(Date(1, 5, 2003), 4, {Dr(3, 1), Cr(0, 1), Cr(0, 1)}, true)});
  struct Case {
    int16_t n;
    int32_t slot;
  };
  // The run of deleted records must match the wanted number exactly; a longer one is not split.
  // The vouchers lie at 0 (3 deleted), 132 (2 live), 220 (2 deleted) and 308 (3 deleted). One
  // record therefore fits nowhere, two fit at 220, and three take the first match, 0, rather than
  // 308.
  for (const Case& c : {Case{1, -1}, Case{2, 220}, Case{3, 0}, Case{4, -1}}) {
    int32_t slot = 99;
    FindFreeVoucherSlot(entriesFile, c.n, slot);
    EXPECT_EQ(slot, c.slot) << c.n;
  }
}

TEST_F(EntriesReaders, ARunMixingDeletedAndLiveRecordsIsNeitherSlotNorVoucher) {
  std::vector<uint8_t> bytes = fixture::EntriesFileBytes({Voucher(Date(1, 5, 2003), 1, {Dr(3, 1), Cr(0, 1)}, true)});
  bytes[44 + 27] &= static_cast<uint8_t>(~kEntryDeleted);  // the second record is live
  OpenBytes(bytes);
  int32_t slot = 0;
  FindFreeVoucherSlot(entriesFile, 2, slot);
  EXPECT_EQ(slot, -1);
  EXPECT_FALSE(CheckVoucherId(entriesFile, 0));
  // The record at 44 is live but lies inside the voucher begun at 0, so it is refused as an id
  // although the reader below yields it.
  EXPECT_FALSE(CheckVoucherId(entriesFile, 44));
  EXPECT_EQ(Full(kPeriodAll), (std::vector<int32_t>{44}));  // the readers still see the live record
}

TEST_F(EntriesReaders, NthVoucherOfTheCurrentDate) {
  Open({Voucher(currentDate, 1, {Dr(1, 1), Cr(0, 1), Cr(0, 1)}), Voucher(currentDate, 2, {Dr(1, 1), Cr(0, 1)}),
        Voucher(Date(24, 12, 2003), 3, {Dr(1, 1)}, false), Voucher(currentDate, 4, {Dr(1, 1)}, true),
        Voucher(currentDate, 5, {Dr(1, 1), Cr(0, 1)})});
  // 3, 2, 1, 1 and 2 records: the live vouchers of the day lie at 0, 132 and 308.
  const int32_t expected[] = {0, 132, 308, -1};
  // The index counts live vouchers of the day, not records. The voucher at 220 is a day older and
  // the one at 264 is deleted, so neither takes a number.
  for (int16_t n = 0; n < 4; ++n) EXPECT_EQ(FindNthVoucherOfCurrentDate(entriesFile, n), expected[n]) << n;
}

TEST_F(EntriesReaders, ThreeVouchersOfTheDayAtTheDocumentedOffsets) {
  Open({Voucher(currentDate, 1, {Dr(1, 1), Cr(0, 1), Cr(0, 1)}), Voucher(currentDate, 2, {Dr(1, 1), Cr(0, 1)}),
        Voucher(currentDate, 3, {Dr(1, 1), Cr(0, 1)}), Voucher(Date(24, 12, 2003), 4, {Dr(1, 1), Cr(0, 1)})});
  EXPECT_EQ(FindNthVoucherOfCurrentDate(entriesFile, 0), 0);
  EXPECT_EQ(FindNthVoucherOfCurrentDate(entriesFile, 1), 132);
  EXPECT_EQ(FindNthVoucherOfCurrentDate(entriesFile, 2), 220);
  EXPECT_EQ(FindNthVoucherOfCurrentDate(entriesFile, 3), -1);
}

TEST_F(EntriesReaders, LatestDateAndHighestNumberSkipDeletedVouchers) {
  Open({Voucher(Date(1, 5, 2003), 7, {Dr(3, 1), Cr(0, 1)}), Voucher(Date(9, 9, 2003), 90, {Dr(3, 1)}, true),
        Voucher(Date(3, 3, 2004), 12, {Dr(3, 1)}), Voucher(Date(31, 3, 2004), 8, {Dr(3, 1)}),
        Voucher(Date(1, 1, 2002), 9, {Dr(3, 1)})});
  EXPECT_EQ(FindHighestVoucherNumber(entriesFile), 12u);
  // The date passed in is the bound, not the current date: 3-3-2004 is found although it is later
  // than 25-12-2003.
  PackedDate latest = FindLatestEntryDate(entriesFile, periodEnd);  // strictly before 31-3-2004
  EXPECT_FALSE(PackedDate::Differs(latest, Date(3, 3, 2004)));
  latest = FindLatestEntryDate(entriesFile, Date(1, 5, 2003));
  EXPECT_FALSE(PackedDate::Differs(latest, booksStartDate));  // 1-1-2002 is before the books begin
}

TEST_F(EntriesReaders, LoadVoucherAtCountsItsRecords) {
  Open({Voucher(Date(1, 5, 2003), 1, {Dr(3, 1)}), Voucher(Date(1, 5, 2003), 2, {Dr(3, 1), Cr(0, 1), Cr(4, 2)})});
  EXPECT_EQ(LoadVoucherAt(entriesFile, list, 44), 3);
  EXPECT_EQ(list.Count(), 3);
  // A load replaces what the list held: the count falls from 3 to 1 without a Clear in between.
  EXPECT_EQ(LoadVoucherAt(entriesFile, list, 0), 1);
  EXPECT_EQ(list.Count(), 1);
  // The four records end at 4 * 44 = 176, so there is nothing to load there.
  EXPECT_EQ(LoadVoucherAt(entriesFile, list, 176), 0);
}

TEST_F(EntriesReaders, AShortTailIsNoRecord) {
  std::vector<uint8_t> bytes = fixture::EntriesFileBytes({Voucher(Date(1, 5, 2003), 1, {Dr(3, 1), Cr(0, 1)})});
  // 20 bytes are less than a record, so the file of 108 bytes still counts two.
  bytes.insert(bytes.end(), 20, 0xEE);
  OpenBytes(bytes);
  RewindEntriesFile(entriesFile);
  EXPECT_EQ(readnextfullentry(entriesFile, list, kPeriodAll), 0);
  EXPECT_EQ(entriesFile.atEnd, 0);
  EXPECT_EQ(readnextfullentry(entriesFile, list, kPeriodAll), -1);
  EXPECT_EQ(entriesFile.RecordCount(), 2);
}

TEST_F(EntriesReaders, AnUnfinishedLastVoucherComesWithTheEnd) {
  std::vector<uint8_t> bytes = fixture::EntriesFileBytes(
      {Voucher(Date(1, 5, 2003), 1, {Dr(3, 1), Cr(0, 1)}), Voucher(Date(2, 5, 2003), 2, {Dr(3, 1), Cr(0, 1)})});
  bytes.resize(bytes.size() - 44);  // the last record of the second voucher is lost
  OpenBytes(bytes);
  EXPECT_EQ(Full(kPeriodAll), (std::vector<int32_t>{0}));
  RewindEntriesFile(entriesFile);
  readnextfullentry(entriesFile, list, kPeriodAll);
  // What is left of the second voucher is still handed over, with atEnd 1 as the sign that it is
  // incomplete. A caller that needs whole vouchers must check atEnd as well as the offset.
  EXPECT_EQ(readnextfullentry(entriesFile, list, kPeriodAll), 88);
  EXPECT_EQ(entriesFile.atEnd, 1);
  // The highest number does take in the unfinished voucher.
  EXPECT_EQ(FindHighestVoucherNumber(entriesFile), 2u);
}

struct IdCase {
  int32_t offset;
  bool valid;
};

TEST_F(EntriesReaders, VoucherIdsMustStartALiveCompleteVoucher) {
  std::vector<uint8_t> bytes = fixture::EntriesFileBytes(
      {Voucher(Date(1, 5, 2003), 1, {Dr(3, 1), Cr(0, 1)}), Voucher(Date(1, 5, 2003), 2, {Dr(3, 1)}, true),
       Voucher(Date(1, 5, 2003), 3, {Dr(3, 1)}), Voucher(Date(1, 5, 2003), 4, {Dr(3, 1), Cr(0, 1)})});
  bytes.resize(bytes.size() - 44);  // the last voucher is unfinished
  OpenBytes(bytes);
  // Vouchers start at 0, 88 (deleted), 132 and 176 (unfinished), and the file ends at 220. The
  // other refused ids are a second record (44), an offset that is no multiple of 44, a negative
  // one, the end itself and one far past it.
  const IdCase cases[] = {{0, true},   {44, false},  {88, false},  {132, true},  {176, false},
                          {22, false}, {-44, false}, {220, false}, {4400, false}};
  for (const IdCase& c : cases) {
    const Result<> checked = CheckVoucherId(entriesFile, c.offset);
    EXPECT_EQ(checked.Ok(), c.valid) << c.offset;
    EXPECT_EQ(checked.Message(), c.valid ? "" : "Invalid Voucher Id") << c.offset;
  }
}

TEST_F(EntriesReaders, ABadPeriodTypeStopsTheFullEntryReader) {
  Open({Voucher(Date(1, 5, 2003), 1, {Dr(3, 1)})});
  // The reader ends the process on this type, hence the fork. ReadNextFullEntryOfAnAccount is more
  // lenient: it takes type 9 as the period to date.
  fixture::ForkedRun run = fixture::RunForked([this] {
    RewindEntriesFile(entriesFile);
    readnextfullentry(entriesFile, list, 2);
  });
  EXPECT_EQ(run.output, "\nCode not written for this period type in readnextfullentry");
  EXPECT_EQ(run.status, 1);
}

TEST_F(EntriesReaders, AMonthWithoutItsYearStopsTheAccountReader) {
  // Year 1 counts as no year given. The file is empty, so the stop does not depend on finding a
  // record.
  Open({});
  fixture::ForkedRun run =
      fixture::RunForked([this] { ReadNextFullEntryOfAnAccount(entriesFile, list, 3, kPeriodMonth, 12, 1); });
  EXPECT_EQ(run.output, "\nError: YEAR IS NOT PASSED TO ReadNextFullEntryOfAnAccount FOR MONTH");
  EXPECT_EQ(run.status, 1);
}

}  // namespace
}  // namespace entriestest

// The passes compare dates by a key turned out of a record's bytes: it
// orders dates as PackedDate does, whatever the flags' byte before the date.
TEST(EntriesOrderKey, OrdersDatesAsTheirFieldsDo) {
  // The fixed seed repeats the same dates on each run. The shift drops the generator's lowest
  // bits, which cycle after few steps.
  uint32_t seed = 7;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
  auto date = [&] {
    common::PackedDate d{};
    // The masks give 15 bits of year, 5 of day and 4 of month, together the 24 bits of the packed
    // date. Day 0 or month 15 can come up, so the order is tested beyond real calendar dates.
    d.year = static_cast<uint16_t>(next() & 0x7FFF);
    d.day = static_cast<uint8_t>(next() & 0x1F);
    d.month = static_cast<uint8_t>(next() & 0xF);
    return d;
  };
  for (int i = 0; i < 20000; ++i) {
    // Two random dates are rarely equal, so each third pair uses the same date twice to test equal
    // keys.
    const common::PackedDate a = date(), b = i % 3 ? date() : a;
    EXPECT_EQ(entries::OrderKey(a) < entries::OrderKey(b), entries::DateKey(a) < entries::DateKey(b));
    EXPECT_EQ(entries::OrderKey(a) == entries::OrderKey(b), entries::DateKey(a) == entries::DateKey(b));
    EntryRecord r{};
    // Random flags sit right before the date in the record; if they leaked into the view's key, it
    // would differ from the key made from the date alone.
    r.flags = static_cast<uint16_t>(next());
    r.date = a;
    uint8_t bytes[kEntryRecordSize];
    EncodeEntryRecord(r, bytes);
    const entries::RecordView view(bytes);
    ASSERT_EQ(view.OrderKey(), entries::OrderKey(a)) << "flags " << r.flags;
    ASSERT_EQ(view.Key(), entries::DateKey(a));
  }
}
