// The report requests acctmain writes and vobk reads: their bytes, their
// round trips, and the refusal of a short request.
#include "common/report_requests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/byte_codec.h"
#include "tests/common/short_records.h"

using namespace common;

namespace {

// The smallest chart: one group and one account, which lies in group 0 with nothing brought
// forward. The tests of the options can thus take ChartBlockSize(1, 1) as the offset where the
// options start.
ChartBlock OneGroup(int16_t groupIndex = 1) {
  ChartBlock block;
  block.groupIndex = groupIndex;
  block.groups = {{"Primary", 0, 0}};
  block.accountGroup = {0};
  block.broughtForward = {0};
  return block;
}

TEST(ReportRequests, FieldsBackToBack) {
  ByteWriter ledger, month, voucher, dayBook;
  // Account 3 goes low byte first, then the double 1.5, whose last two bytes are F8 3F: 2 + 8 = 10
  // bytes with no padding between them.
  EncodeLedgerMonthsRequest(ledger, {3, 1.5});
  EncodeMonthVouchersRequest(month, {2, 3});
  // Different values check the order row, monthRow, account: -1 becomes FF FF, and 0x0103 becomes
  // 03 01, which would show swapped bytes.
  EncodeMonthVoucherRequest(voucher, {-1, 2, 0x0103});
  EncodeDayBookVoucherRequest(dayBook, {5});
  ASSERT_EQ(ledger.Size(), kLedgerMonthsRequestSize);
  EXPECT_EQ(ledger.Data(), (std::vector<uint8_t>{3, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}));
  EXPECT_EQ(month.Data(), (std::vector<uint8_t>{2, 0, 3, 0}));
  EXPECT_EQ(voucher.Data(), (std::vector<uint8_t>{0xFF, 0xFF, 2, 0, 3, 1}));
  EXPECT_EQ(dayBook.Data(), (std::vector<uint8_t>{5, 0}));

  // The options follow the chart block: percent, then the scale.
  ByteWriter summary;
  // One byte for percent and four for the scale: 1000 is 0x3E8, sent as E8 03 00 00.
  EncodeGroupSummaryRequest(summary, {OneGroup(), 1, 1000});
  const std::size_t chart = ChartBlockSize(1, 1);
  ASSERT_EQ(summary.Size(), chart + kGroupSummaryOptionsSize);
  EXPECT_EQ(std::vector<uint8_t>(summary.Data().begin() + chart, summary.Data().end()),
            (std::vector<uint8_t>{1, 0xE8, 0x03, 0, 0}));
  // The sheet: last side, the profit and loss result, percent, scale.
  ByteWriter sheet;
  // As a double, -2 has C0 as its top byte and zeros elsewhere, so C0 comes eighth after the side.
  // The options make 1 + 8 + 1 + 4 = 14 bytes.
  EncodeBalanceSheetRequest(sheet, {OneGroup(), 1, -2, 0, 10});
  ASSERT_EQ(sheet.Size(), chart + kBalanceSheetOptionsSize);
  EXPECT_EQ(std::vector<uint8_t>(sheet.Data().begin() + chart, sheet.Data().end()),
            (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 10, 0, 0, 0}));
}

TEST(ReportRequests, RoundTrips) {
  {
    ByteWriter out;
    EncodeLedgerMonthsRequest(out, {7, -3.25});
    ByteReader in(out.Data());
    const Result<LedgerMonthsRequest> back = DecodeLedgerMonthsRequest(in);
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(back->account, 7);
    EXPECT_EQ(back->broughtForward, -3.25);
  }
  {
    ByteWriter out;
    EncodeMonthVoucherRequest(out, {4, 5, 6});
    ByteReader in(out.Data());
    const Result<MonthVoucherRequest> back = DecodeMonthVoucherRequest(in);
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(back->row, 4);
    EXPECT_EQ(back->monthRow, 5);
    EXPECT_EQ(back->account, 6);
  }
  {
    ByteWriter out;
    // 100000 doesn't fit in 16 bits, so the scale comes back right only if its upper bytes are
    // carried too.
    EncodeGroupSummaryRequest(out, {OneGroup(0), 1, 100000});
    ByteReader in(out.Data());
    const Result<GroupSummaryRequest> back = DecodeGroupSummaryRequest(in, 1);
    ASSERT_TRUE(back.Ok()) << back.Message();
    EXPECT_EQ(back->chart.groupIndex, 0);
    EXPECT_EQ(back->percent, 1);
    EXPECT_EQ(back->scale, 100000u);
  }
  {
    ByteWriter out;
    // A scale of 0 passes the decoder unchanged, so whoever uses the scale has to reckon with it.
    EncodeBalanceSheetRequest(out, {OneGroup(), 1, 250.5, 1, 0});
    ByteReader in(out.Data());
    const Result<BalanceSheetRequest> back = DecodeBalanceSheetRequest(in, 1);
    ASSERT_TRUE(back.Ok()) << back.Message();
    EXPECT_EQ(back->lastSide, 1);
    EXPECT_EQ(back->profitAndLossNet, 250.5);
    EXPECT_EQ(back->percent, 1);
    EXPECT_EQ(back->scale, 0u);
  }
}

// A request one byte short is refused, the chart's own faults first.
TEST(ReportRequests, ShortRequestsAreRefused) {
  // The cases below hold references to these writers, so the writers have to outlive the call.
  ByteWriter ledger, month, voucher, dayBook, summary, sheet, badChart;
  EncodeLedgerMonthsRequest(ledger, {});
  EncodeMonthVouchersRequest(month, {});
  EncodeMonthVoucherRequest(voucher, {});
  EncodeDayBookVoucherRequest(dayBook, {});
  EncodeGroupSummaryRequest(summary, {OneGroup(), 0, 1});
  EncodeBalanceSheetRequest(sheet, {OneGroup(), 0, 0, 0, 1});
  ChartBlock damaged = OneGroup();
  // The chart has just group 0, so 4 names no group. The byte cut off belongs to the scale behind
  // the chart, which leaves the chart whole: its fault is found before the missing byte is, and
  // gives the message.
  damaged.accountGroup[0] = 4;
  EncodeGroupSummaryRequest(badChart, {damaged, 0, 1});
  const char* const incomplete = "Error: the request is incomplete";
  ExpectRefusedOneByteShort({
      {"ledger months", ledger, [](ByteReader& in) { return DecodeLedgerMonthsRequest(in).Message(); }, incomplete},
      {"month vouchers", month, [](ByteReader& in) { return DecodeMonthVouchersRequest(in).Message(); }, incomplete},
      {"month voucher", voucher, [](ByteReader& in) { return DecodeMonthVoucherRequest(in).Message(); }, incomplete},
      {"day-book voucher", dayBook, [](ByteReader& in) { return DecodeDayBookVoucherRequest(in).Message(); },
       incomplete},
      {"group summary", summary, [](ByteReader& in) { return DecodeGroupSummaryRequest(in, 1).Message(); }, incomplete},
      {"balance sheet", sheet, [](ByteReader& in) { return DecodeBalanceSheetRequest(in, 1).Message(); }, incomplete},
      {"damaged chart", badChart, [](ByteReader& in) { return DecodeGroupSummaryRequest(in, 1).Message(); },
       "Error: the group of an account, 4 is no group of the chart"},
  });
}

}  // namespace
