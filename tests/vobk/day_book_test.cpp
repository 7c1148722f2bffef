/*
 * Runs vobk's day book commands against small entries files: 3 lists the vouchers of the current
 * date, 4 turns a row of that list into a voucher id, 5 deletes the voucher with that id. A test
 * writes its entries, encodes a request, calls Run and then reads the reply and output that this
 * run left. The id is the byte offset of the voucher's first record, at 44 bytes a record.
 */
#include <gtest/gtest.h>

#include "vobk_fixture.h"

using namespace common;
using namespace entries;

namespace {

class DayBookTest : public VobkTest {
 protected:
  // Cuts n slots of 80 bytes out of the last reply, starting after the two bytes of the count. The
  // headings follow the rows in slots of the same size, so an n beyond Count() reads them too.
  std::vector<std::string> Rows(int n, std::size_t from = 2) const {
    std::vector<std::string> rows;
    for (int i = 0; i < n; ++i) {
      const char* slot = reinterpret_cast<const char*>(reply.data() + from + 80 * static_cast<std::size_t>(i));
      // A text that fills its slot has no closing zero, so the search stops at 80 instead of
      // running into the next slot.
      rows.emplace_back(slot, strnlen(slot, 80));
    }
    return rows;
  }
  // Low byte first; the cast to a signed type turns FF FF into the -1 of an empty list.
  int16_t Count() const { return static_cast<int16_t>(reply[0] | reply[1] << 8); }
  int32_t IdReply() const { return ByteReader(reply).I32(); }
};

const PackedDate kToday = Date(15, 3, 2004);

TEST_F(DayBookTest, ListsTheVouchersOfTheCurrentDateInFileOrder) {
  WriteEntries({VoucherRecords({{0, true, 1234.5678, kToday, 7}, {2, false, 1234.5678, kToday, 7}}),
                TwoLineVoucher(3, 0, 10, Date(14, 3, 2004), 8), TwoLineVoucher(3, 0, 99.5, kToday, 9),
                VoucherRecords({{4, false, 5, kToday, 10}, {0, true, 5, kToday, 10}}, true)});
  ASSERT_EQ(Run(3), 0);
  ASSERT_EQ(Count(), 2);
  std::vector<std::string> rows = Rows(5);
  // The amount is cut, not rounded: 1234.5678 shows as 1234.56. Account and side come from the
  // voucher's first record, here a credit to Cash, so the debit column stays blank.
  EXPECT_EQ(rows[0], "7" + std::string(12, ' ') + "Cash" + std::string(26 + 1 + 12 + 1 + 5, ' ') + "1234.56");
  EXPECT_EQ(rows[1],
            "9" + std::string(12, ' ') + "Bank" + std::string(26 + 1 + 8, ' ') + "99.5" + std::string(13, ' '));
  EXPECT_EQ(rows[2], "VoucherNo.   Particulars                             Debit       Credit      ");
  EXPECT_EQ(rows[3], "  Day Book               Test Traders                      ");
  EXPECT_EQ(rows[4], std::string(59, ' ') + "For 15-Mar-2004");
}

TEST_F(DayBookTest, NoVoucherRepliesMinusOneAndTheHeading) {
  WriteEntries({TwoLineVoucher(3, 0, 10, Date(14, 3, 2004), 8)});
  ASSERT_EQ(Run(3), 0);
  EXPECT_EQ(Count(), -1);
  EXPECT_EQ(Rows(1)[0], "VoucherNo.   Particulars                             Debit       Credit      ");
}

// Voucher 801 is left out, yet the run ends with status 0 and the heading follows directly in slot
// 800.
TEST_F(DayBookTest, ShowsAtMostEightHundredRows) {
  std::vector<std::vector<EntryRecord>> vouchers;
  for (uint32_t i = 0; i < 801; ++i) vouchers.push_back(VoucherRecords({{0, false, 1, kToday, i + 1}}));
  WriteEntries(vouchers);
  ASSERT_EQ(Run(3), 0);
  ASSERT_EQ(Count(), 800);
  std::vector<std::string> rows = Rows(801);
  EXPECT_EQ(rows[799].substr(0, 4), "800 ");
  EXPECT_EQ(rows[800].substr(0, 10), "VoucherNo.");
  EXPECT_NE(output.find("TOO MANY OPTIONS TO DISPLAY"), std::string::npos);
}

// The id of row r is the voucher the day book shows at row r, also when
// records of other dates and deleted vouchers lie between them.
TEST_F(DayBookTest, RowAndIdAgree) {
  WriteEntries({TwoLineVoucher(3, 0, 1, kToday, 1), TwoLineVoucher(3, 0, 2, Date(1, 3, 2004), 2),
                VoucherRecords({{3, false, 3, kToday, 3}, {0, true, 3, kToday, 3}}, true),
                VoucherRecords({{3, false, 4, kToday, 4}, {0, true, 2, kToday, 4}, {4, true, 2, kToday, 4}}),
                VoucherRecords({{0, false, 5, kToday, 5}})});
  ASSERT_EQ(Run(3), 0);
  ASSERT_EQ(Count(), 3);
  std::vector<std::string> rows = Rows(3);
  // Vouchers 1 to 3 have two records each, so voucher 4 starts at 6 * 44 = 264 and, with three
  // records, voucher 5 at 264 + 132 = 396.
  const int32_t expected[] = {0, 264, 396};
  for (int16_t row = 0; row < 3; ++row) {
    ByteWriter request;
    request.I16(row);
    ASSERT_EQ(Run(4, request), 0);
    EXPECT_EQ(IdReply(), expected[row]);
    EXPECT_EQ(rows[static_cast<std::size_t>(row)].substr(0, 1),
              std::to_string(ReadEntries()[static_cast<std::size_t>(IdReply() / 44)].voucherNumber));
  }
  // A row that names no voucher fails the run and leaves the request as it
  // was: acctmain must not take -1 for an id.
  for (int16_t row : {3, -1, 30000}) {
    SCOPED_TRACE(row);
    ByteWriter beyond;
    beyond.I16(row);
    EXPECT_EQ(Run(4, beyond), 1);
    EXPECT_EQ(output, "ERROR 015");
    EXPECT_EQ(reply, beyond.Data());
  }
}

TEST_F(DayBookTest, DeleteMarksThePickedVoucher) {
  WriteEntries({TwoLineVoucher(3, 0, 1, kToday, 1), TwoLineVoucher(3, 0, 2, kToday, 2)});
  ByteWriter request;
  request.I16(1);
  request.I32(88);
  ASSERT_EQ(Run(5, request), 0);
  std::vector<EntryRecord> records = ReadEntries();
  EXPECT_FALSE(records[0].IsDeleted() || records[1].IsDeleted());
  EXPECT_TRUE(records[2].IsDeleted() && records[3].IsDeleted());
  // Deleting adds a mark and keeps the rest: the flag that chains the records and the amounts must
  // survive.
  EXPECT_TRUE(records[2].HasMoreRecords());
  EXPECT_DOUBLE_EQ(records[3].amount, 2);
}

TEST_F(DayBookTest, DeleteWithANegativeRowDeletesNothing) {
  WriteEntries({TwoLineVoucher(3, 0, 1, kToday, 1)});
  const std::vector<uint8_t> before = ReadFile("ensif.dat");
  ByteWriter request;
  request.I16(-1);
  // Id 0 is a live voucher, so the row of -1 alone has to stop the command.
  request.I32(0);
  EXPECT_EQ(Run(5, request), 1);
  EXPECT_EQ(output, "Error 016");
  EXPECT_EQ(ReadFile("ensif.dat"), before);
}

TEST_F(DayBookTest, DeleteOfAnIdThatIsNoLiveVoucherChangesNothing) {
  WriteEntries({TwoLineVoucher(3, 0, 1, kToday, 1)});
  const std::vector<uint8_t> before = ReadFile("ensif.dat");
  // 44 is the voucher's second record, 88 the end of the file, 3 lies inside a record and -44
  // before the file.
  for (int32_t id : {44, 88, 3, -44}) {
    SCOPED_TRACE(id);
    ByteWriter request;
    request.I16(0);
    request.I32(id);
    EXPECT_EQ(Run(5, request), 1);
    EXPECT_EQ(output.rfind("Can Not Overwrite", 0), 0u) << output;
    EXPECT_EQ(ReadFile("ensif.dat"), before);
  }
}

}  // namespace
