/*
 * Checks the functions that append, overwrite, delete, replace and send vouchers, by comparing the
 * resulting file with an image the fixture encodes. A test opens a file from voucher specs, turns
 * another spec into the edit list with Build, calls a writer on the shared entriesFile and list,
 * and reads FileBytes. Offsets are bytes from the start of the file in records of 44; a voucher is
 * a chain of records, each but the last flagged as having more. Refusals and cut writes must leave
 * the earlier bytes unchanged. The last tests cover vouchers whose records disagree about being
 * deleted.
 */
#include "entries/entries_writers.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstring>

#include "common/exchange_file.h"
#include "tests/entries/entries_fixture.h"
#include "tests/support/reply_reader.h"

using namespace common;
using namespace entries;

namespace entriestest {
namespace {

class EntriesWriters : public EntriesTest {
 protected:
  // Fills the list with the lines of a voucher contents.
  void Build(const VoucherSpec& voucher) {
    EntryLineList::Clear(list);
    for (std::size_t i = 0; i < voucher.lines.size(); ++i) {
      EntryLine line{};
      // The line starts zeroed and the copy stops one byte short of the field, so a text that is
      // too long still ends in a zero.
      std::strncpy(line.text, voucher.lines[i].text.c_str(), sizeof line.text - 1);
      line.date = voucher.date;
      line.SetCredit(voucher.lines[i].credit);
      line.SetAccount(voucher.lines[i].account);
      line.amount = voucher.lines[i].amount;
      line.voucherNumber = voucher.number;
      EntryLineList::StoreAtCursor(list, line);
      // A new line is opened only when another one follows; opening it after the last would leave
      // a blank line that the writers count as one more record.
      if (i + 1 < voucher.lines.size()) EntryLineList::AppendLine(list);
    }
    // Filling leaves the cursors at the last line, while the writers have to start from the first.
    EntryLineList::ResetCursors(list);
  }
};

// In a forked copy: a write past the size fails instead of ending the copy.
void LimitFileSize(rlim_t bytes) {
  signal(SIGXFSZ, SIG_IGN);
  // The hard limit is lowered along with the soft one, and an ordinary process cannot raise it
  // again. That is why this runs in a forked copy and not in the test process.
  rlimit limit{bytes, bytes};
  setrlimit(RLIMIT_FSIZE, &limit);
}

// These vouchers take 2, 3 and 1 records, that is 88, 132 and 44 bytes. The offsets in the tests
// are sums of these sizes, so adding a line to one of them moves the expected offsets of many
// tests.
const VoucherSpec kTwo = Voucher(Date(1, 5, 2003), 1, {Dr(3, 100), Cr(0, 100)});
const VoucherSpec kThree = Voucher(Date(2, 5, 2003), 2, {Dr(4, 50), Dr(5, 50), Cr(0, 100)});
const VoucherSpec kOne = Voucher(Date(3, 5, 2003), 3, {Dr(6, 1)});

TEST_F(EntriesWriters, AppendingTwoLinesAddsTwoChainedLiveRecords) {
  Open({kThree, kOne});
  Build(kTwo);
  Result<int32_t> result = AppendVoucher(entriesFile, list);
  ASSERT_TRUE(result) << result.Message();
  // The result is the offset of the new voucher's first record: the 3 + 1 records already there
  // end at 4 * 44 = 176.
  EXPECT_EQ(*result, 176);
  std::vector<EntryRecord> records = fixture::DecodeEntriesFile(FileBytes());
  ASSERT_EQ(records.size(), 6u);
  // Masking both bits checks two things at once: the record is live, and it announces a further
  // record. The voucher's last record must have neither bit.
  EXPECT_EQ(records[4].flags & (kEntryDeleted | kEntryMoreRecords), kEntryMoreRecords);
  EXPECT_EQ(records[5].flags & (kEntryDeleted | kEntryMoreRecords), 0);
  EXPECT_EQ(FileBytes(), fixture::EntriesFileBytes({kThree, kOne, kTwo}));
}

TEST_F(EntriesWriters, AppendingLineByLine) {
  Open({kOne});
  Build(kTwo);
  // The caller moves the edit cursor and the disk cursor on together, one step for each line
  // written. The result must equal what a single AppendVoucher would give.
  while (!EntryLineList::IsDiskCursorAtEnd(list)) {
    ASSERT_TRUE(AppendVoucherLine(entriesFile, list));
    EntryLineList::AdvanceEditCursor(list);
    EntryLineList::AdvanceDiskCursor(list);
  }
  EXPECT_TRUE(FlushEntriesFile(entriesFile));
  EXPECT_EQ(FileBytes(), fixture::EntriesFileBytes({kOne, kTwo}));
}

TEST_F(EntriesWriters, OverwritingADeletedSlotOfThreeRecords) {
  VoucherSpec deleted = kThree;
  deleted.deleted = true;
  Open({kOne, deleted, kTwo});
  VoucherSpec fresh = Voucher(Date(9, 9, 2003), 9, {Dr(7, 1), Dr(8, 1), Cr(9, 2)});
  Build(fresh);
  // The position is set to 88, inside the slot being overwritten, so a write that left the stream
  // where it finished would show up in the comparison below.
  int64_t before = entriesFile.position = 88;  // the read position is kept
  Result<int32_t> result = OverwriteVoucherAt(entriesFile, list, 44);
  ASSERT_TRUE(result) << result.Message();
  EXPECT_EQ(entriesFile.position, before);
  EXPECT_EQ(FileBytes(), fixture::EntriesFileBytes({kOne, fresh, kTwo}));
}

TEST_F(EntriesWriters, OverwriteRefusesWhatIsNotAVoucherOfAsManyRecords) {
  Open({kOne, kThree, kTwo});
  std::vector<uint8_t> before = FileBytes();
  struct Case {
    int32_t offset;
    const VoucherSpec* lines;
  };
  // With one, three and two records the vouchers start at 0, 44 and 176 and the file ends at 264.
  // Two lines or one do not fill the three records at 44; 88 is the middle of that chain, although
  // exactly two records remain from there; 0 holds a single record; 264 is the end of the file; 50
  // is no multiple of 44; -44 lies before the start.
  const Case cases[] = {{44, &kTwo}, {44, &kOne}, {88, &kTwo}, {0, &kTwo}, {264, &kOne}, {50, &kOne}, {-44, &kOne}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    Build(*c.lines);
    Result<int32_t> result = OverwriteVoucherAt(entriesFile, list, c.offset);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.Message(), "Can Not Overwrite Entry To Disk");
    EXPECT_EQ(FileBytes(), before);
  }
}

TEST_F(EntriesWriters, DeletingChangesOnlyTheDeletedBits) {
  Open({kOne, kThree, kTwo});
  ASSERT_TRUE(DeleteVoucherAt(entriesFile, 44));
  std::vector<uint8_t> expected = fixture::EntriesFileBytes({kOne, kThree, kTwo});
  // Byte 27 of a record is the low byte of its flags and bit 0 marks it deleted. The voucher at 44
  // covers records 1 to 3, so the bytes expected to change are 71, 115 and 159.
  for (int i = 1; i <= 3; ++i) expected[i * 44 + 27] |= 1;
  EXPECT_EQ(FileBytes(), expected);
}

// Deleting at the end of the file marks the records as anywhere else; the file is not shortened.
TEST_F(EntriesWriters, DeletingTheLastVoucherOfTheFile) {
  Open({kOne, kTwo});
  ASSERT_TRUE(DeleteVoucherAt(entriesFile, 44));
  VoucherSpec deleted = kTwo;
  deleted.deleted = true;
  EXPECT_EQ(FileBytes(), fixture::EntriesFileBytes({kOne, deleted}));
}

TEST_F(EntriesWriters, DeleteRefusesOffsetsThatAreNoLiveVoucher) {
  VoucherSpec deleted = kOne;
  deleted.deleted = true;
  Open({kThree, deleted, kTwo});
  std::vector<uint8_t> before = FileBytes();
  // The vouchers start at 0, 132 and 176. So 220 and 44 are further records of live vouchers, 2200
  // is past the end, 132 is already deleted, and 7 and -1 are no record boundary.
  for (int32_t offset : {220, 2200, 44, 132, 7, -1}) {
    SCOPED_TRACE(offset);
    Result<> result = DeleteVoucherAt(entriesFile, offset);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.Message(), "Can Not Overwrite");
    EXPECT_EQ(FileBytes(), before);
  }
}

TEST_F(EntriesWriters, NewVouchersReuseOnlySlotsOfEqualSize) {
  VoucherSpec deletedThree = kThree;
  deletedThree.deleted = true;
  VoucherSpec deletedOne = kOne;
  deletedOne.deleted = true;
  // The deleted slots are three records at 0 and one record at 220, and the file ends at 264. A
  // voucher of two records must not go into the slot of three, since that would leave an odd
  // record behind.
  Open({deletedThree, kTwo, deletedOne});
  VoucherSpec two = Voucher(Date(4, 5, 2003), 4, {Dr(1, 5), Cr(2, 5)});
  Build(two);
  Result<int32_t> result = PlaceNewVoucher(entriesFile, list);
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, 264);  // appended: no deleted voucher of two records
  VoucherSpec one = Voucher(Date(5, 5, 2003), 5, {Dr(1, 7)});
  Build(one);
  result = PlaceNewVoucher(entriesFile, list);
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, 220);  // the deleted one-record voucher
  EXPECT_EQ(FileBytes(), fixture::EntriesFileBytes({deletedThree, kTwo, one, two}));
}

// A replacement with as many records stays at its offset. A longer one goes to the end, at 132,
// and only then is the old one marked deleted, so the caller has to take the returned offset as
// the voucher's new place.
TEST_F(EntriesWriters, ReplacingInPlaceOrAppendedBeforeTheOldIsDeleted) {
  Open({kOne, kTwo});
  VoucherSpec changed = Voucher(Date(1, 5, 2003), 1, {Dr(3, 120), Cr(0, 120)});
  Build(changed);
  Result<int32_t> result = ReplaceVoucherAt(entriesFile, list, 44);
  ASSERT_TRUE(result) << result.Message();
  EXPECT_EQ(*result, 44);
  EXPECT_EQ(FileBytes(), fixture::EntriesFileBytes({kOne, changed}));
  VoucherSpec longer = Voucher(Date(1, 5, 2003), 1, {Dr(3, 60), Dr(4, 60), Cr(0, 120)});
  Build(longer);
  result = ReplaceVoucherAt(entriesFile, list, 44);
  ASSERT_TRUE(result) << result.Message();
  EXPECT_EQ(*result, 132);
  VoucherSpec old = changed;
  old.deleted = true;
  EXPECT_EQ(FileBytes(), fixture::EntriesFileBytes({kOne, old, longer}));
  Build(kOne);
  EXPECT_FALSE(ReplaceVoucherAt(entriesFile, list, 44));  // deleted now
}

TEST_F(EntriesWriters, RoundTripComparedWithTheFixture) {
  Open({});
  // The vouchers take 88, 132 and 88 bytes and so start at 0, 88 and 220; the offsets below all
  // come from this.
  const std::vector<VoucherSpec> vouchers = {
      Voucher(Date(1, 4, 2003), 1, {Dr(3, 100), Cr(0, 100)}),
      Voucher(Date(2, 5, 2003), 2, {Dr(4, 50), Dr(5, 50), Cr(0, 100)}),
      Voucher(Date(3, 6, 2003), 3, {Dr(3, 7), Cr(6, 7)}),
  };
  for (const VoucherSpec& v : vouchers) {
    Build(v);
    ASSERT_TRUE(PlaceNewVoucher(entriesFile, list));
  }
  EXPECT_EQ(FileBytes(), fixture::EntriesFileBytes(vouchers));
  // Read back by account and by period.
  RewindEntriesFile(entriesFile);
  EntryLineList found;
  EXPECT_EQ(ReadNextFullEntryOfAnAccount(entriesFile, found, 3, kPeriodToDate, 1, 1), 0);
  EntryLineList::Clear(found);
  // The voucher at 88 has no line on account 3, so the search goes from 0 straight to 220.
  EXPECT_EQ(ReadNextFullEntryOfAnAccount(entriesFile, found, 3, kPeriodToDate, 1, 1), 220);
  EXPECT_EQ(found.firstLine.amount, 7);
  RewindEntriesFile(entriesFile);
  EXPECT_EQ(readnextfullentry(entriesFile, found, kPeriodToDate), 0);
  EXPECT_EQ(readnextfullentry(entriesFile, found, kPeriodToDate), 88);
  // The list was not cleared between these reads, yet it holds just the three lines of the last
  // voucher: readnextfullentry replaces what was there and does not add to it.
  EXPECT_EQ(found.Count(), 3);
  // Overwritten in place, deleted, its slot reused.
  VoucherSpec edited = Voucher(Date(2, 5, 2003), 2, {Dr(4, 40), Dr(5, 60), Cr(0, 100)});
  Build(edited);
  ASSERT_TRUE(ReplaceVoucherAt(entriesFile, list, 88));
  ASSERT_TRUE(DeleteVoucherAt(entriesFile, 88));
  RewindEntriesFile(entriesFile);
  EXPECT_EQ(readnextfullentry(entriesFile, found, kPeriodAll), 0);
  EXPECT_EQ(readnextfullentry(entriesFile, found, kPeriodAll), 220);
  VoucherSpec reused = Voucher(Date(4, 7, 2003), 4, {Dr(8, 9), Cr(0, 4), Cr(1, 5)});
  Build(reused);
  Result<int32_t> result = PlaceNewVoucher(entriesFile, list);
  ASSERT_TRUE(result);
  // The deleted voucher at 88 had three records and the new one has three lines, so the slot is
  // filled and the file keeps its length.
  EXPECT_EQ(*result, 88);
  EXPECT_EQ(FileBytes(), fixture::EntriesFileBytes({vouchers[0], reused, vouchers[2]}));
}

TEST_F(EntriesWriters, SendingAVoucherWrites48ByteLinesFromZero) {
  const VoucherSpec four = Voucher(Date(25, 12, 2003), 12, {Dr(3, 1), Dr(4, 2), Cr(5, 2), Cr(6, 1)});
  Open({kOne, four});
  // Four lines of 48 bytes take 192 of the 300, so the filler must still stand from byte 192 on.
  std::vector<uint8_t> request(300, 0x55);
  folder.WriteRequest(request);
  ASSERT_TRUE(OpenChildExchangeFile());
  ASSERT_TRUE(SendVoucherAt(entriesFile, 44));
  exchangeStream.Close();
  fixture::ReplyReader reply(folder.Reply());
  ASSERT_EQ(reply.Bytes().size(), 300u);  // never truncated
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(reply.Text(27), i < 2 ? "dr" : "cr");
    EXPECT_FALSE(PackedDate::Differs(reply.Date(), four.date));
    uint16_t flags = reply.U16();
    // In a sent line bit 0 means credit and the account number starts at bit 1. In a record on
    // disk bit 0 means deleted, so the two flag words must not be mixed up.
    EXPECT_EQ(flags & 1, i < 2 ? 0 : 1);
    EXPECT_EQ(flags >> 1, 3 + i);
    EXPECT_EQ(reply.F64(), four.lines[i].amount);
    EXPECT_EQ(reply.U32(), 12u);
    // The last four bytes of a line are nonzero while another line follows, which tells the
    // receiver where the voucher ends.
    EXPECT_EQ(reply.U32() != 0, i < 3);
  }
  EXPECT_EQ(reply.U8(), 0x55);
}

// Offset 44 is the voucher's second record and 88 the end of the file. The check comes before any
// output, so the request's three bytes are still there.
TEST_F(EntriesWriters, SendingANonVoucherWritesNothing) {
  Open({kTwo});
  folder.WriteRequest({1, 2, 3});
  ASSERT_TRUE(OpenChildExchangeFile());
  EXPECT_EQ(SendVoucherAt(entriesFile, 44).Message(), "Invalid Voucher Id");
  EXPECT_EQ(SendVoucherAt(entriesFile, 88).Message(), "Invalid Voucher Id");
  exchangeStream.Close();
  EXPECT_EQ(folder.Reply(), (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(EntriesWriters, ACrashTailIsCutBeforeTheNextAppend) {
  std::vector<uint8_t> bytes = fixture::EntriesFileBytes({kOne, kTwo});
  std::vector<uint8_t> good(bytes.begin(), bytes.begin() + 44);
  // What remains is a whole record at 44 that announces another, then 13 stray bytes. Both have to
  // go: a voucher appended behind the open chain would be read as its continuation.
  bytes.resize(88);  // kTwo lost its last record
  bytes.insert(bytes.end(), 13, 0xEE);
  OpenBytes(bytes);
  Build(kThree);
  Result<int32_t> result = AppendVoucher(entriesFile, list);
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, 44);
  EXPECT_EQ(FileBytes(), fixture::EntriesFileBytes({kOne, kThree}));
}

TEST_F(EntriesWriters, AShortTailIsCutBeforeALineAppend) {
  std::vector<uint8_t> bytes = fixture::EntriesFileBytes({kOne});
  bytes.insert(bytes.end(), 30, 0xEE);
  OpenBytes(bytes);
  Build(kOne);
  ASSERT_TRUE(AppendVoucherLine(entriesFile, list));
  EXPECT_EQ(FileBytes(), fixture::EntriesFileBytes({kOne, kOne}));
}

// A disk that fills up during the append: the file size limit of a forked
// copy stops the write part way.
TEST_F(EntriesWriters, AnAppendCutByAFullDiskLeavesTheFileAsItWas) {
  Open({kOne, kTwo});
  std::vector<uint8_t> before = FileBytes();
  fixture::ForkedRun run = fixture::RunForked([this] {
    // The file holds 132 bytes and may grow to 232, but the new voucher needs 264. Exit status 3
    // stands for an append that succeeded, so it cannot be mistaken for the expected failure, 1.
    LimitFileSize(132 + 100);
    Build(kThree);  // 132 bytes: only 100 fit
    Result<int32_t> result = AppendVoucher(entriesFile, list);
    std::exit(result ? 3 : ReportEntriesFailure(result.Message()));
  });
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "Can Not Write Entry To Disk");
  EXPECT_EQ(FileBytes(), before);
}

TEST_F(EntriesWriters, AFailedLineAppendWritesNoPartOfARecord) {
  Open({kOne});
  std::vector<uint8_t> before = FileBytes();
  fixture::ForkedRun run = fixture::RunForked([this] {
    LimitFileSize(44 + 20);
    Build(kOne);
    std::exit(AppendVoucherLine(entriesFile, list) ? 3 : 1);
  });
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(FileBytes(), before);
}

TEST_F(EntriesWriters, AReplacementThatCannotBeAppendedKeepsTheOldVoucher) {
  Open({kOne, kTwo});
  std::vector<uint8_t> before = FileBytes();
  fixture::ForkedRun run = fixture::RunForked([this] {
    // Three lines do not fit the two records at 44, so the replacement must be appended. It may
    // grow by 50 bytes, one record and six bytes more, and since the append fails the old voucher
    // is never marked.
    LimitFileSize(132 + 50);
    Build(kThree);
    std::exit(ReplaceVoucherAt(entriesFile, list, 44) ? 3 : 1);
  });
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(FileBytes(), before);
}

}  // namespace
}  // namespace entriestest

namespace entriestest {
namespace {

// What a marking cut short by a crash leaves: a voucher whose further
// records' deleted bits disagree with its first record's.
std::vector<uint8_t> WithDeletedBits(std::vector<uint8_t> bytes, std::initializer_list<int> records, bool deleted) {
  // The numbers are record indexes, not vouchers or offsets. The bytes are a copy, so the caller
  // keeps the whole image to compare with.
  for (int r : records) {
    uint8_t& flags = bytes[static_cast<std::size_t>(r) * 44 + 27];
    flags = deleted ? flags | kEntryDeleted : flags & ~kEntryDeleted;
  }
  return bytes;
}

// The readers go by a voucher's first record and read its chain whole: a
// live first record with deleted further records is a whole live voucher,
// which a request may name, and its further records are no free place.
TEST_F(EntriesWriters, AVoucherIsLiveByItsFirstRecord) {
  // Records 3 and 4 are the second and third of the voucher at 2 * 44 = 88. Taken alone they look
  // like free room for two records or for one.
  const std::vector<uint8_t> torn = WithDeletedBits(fixture::EntriesFileBytes({kTwo, kThree}), {3, 4}, true);
  OpenBytes(torn);
  EXPECT_TRUE(CheckVoucherId(entriesFile, 88));
  // Starting from 0, a valid offset, shows that the search itself reports -1 for no slot.
  int32_t slot = 0;
  FindFreeVoucherSlot(entriesFile, 2, slot);
  EXPECT_EQ(slot, -1);
  FindFreeVoucherSlot(entriesFile, 1, slot);
  EXPECT_EQ(slot, -1);
  VoucherSpec two = Voucher(Date(4, 5, 2003), 4, {Dr(1, 5), Cr(2, 5)});
  Build(two);
  Result<int32_t> placed = PlaceNewVoucher(entriesFile, list);
  ASSERT_TRUE(placed);
  EXPECT_EQ(*placed, 220);
}

// Before a change, each torn voucher's further records take its first
// record's bit; whole vouchers are not written.
TEST_F(EntriesWriters, TornMarkingsAreFinishedByTheFirstRecord) {
  VoucherSpec deleted = kThree;
  deleted.deleted = true;
  const std::vector<uint8_t> whole = fixture::EntriesFileBytes({kTwo, kThree, deleted, kOne});
  // Record 4 ends the live voucher at 88, records 6 and 7 continue the deleted one at 220. The
  // repair clears the bit in the first case and sets it in the other two.
  std::vector<uint8_t> torn = WithDeletedBits(whole, {4}, true);  // live first record
  torn = WithDeletedBits(torn, {6, 7}, false);                    // deleted first record
  OpenBytes(torn);
  EXPECT_EQ(FindTornVouchers(entriesFile), (std::vector<int32_t>{88, 220}));
  ASSERT_TRUE(RepairTornVouchers(entriesFile));
  EXPECT_EQ(FileBytes(), whole);
  EXPECT_TRUE(FindTornVouchers(entriesFile).empty());
}

// A rewrite in place goes by way of a deleted voucher and ends as the new
// voucher's records, byte for byte; a deletion changes only the bits.
TEST_F(EntriesWriters, RewritingALiveVoucherInPlaceEndsAsTheNewRecords) {
  Open({kOne, kThree, kTwo});
  VoucherSpec fresh = Voucher(Date(9, 9, 2003), 9, {Dr(7, 1), Dr(8, 1), Cr(9, 2)});
  Build(fresh);
  ASSERT_TRUE(OverwriteVoucherAt(entriesFile, list, 44));
  EXPECT_EQ(FileBytes(), fixture::EntriesFileBytes({kOne, fresh, kTwo}));
}

}  // namespace
}  // namespace entriestest
