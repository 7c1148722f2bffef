// vobk's report replies taken apart from hand-made bytes: fields in order,
// slots bounded, and counts, indices and short replies refused before any
// row is read.
#include "common/report_replies.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/byte_codec.h"

using namespace common;

namespace {

void Slots(ByteWriter& out, std::initializer_list<const char*> texts, std::size_t size = 80) {
  for (const char* text : texts) out.TextSlot(text, size);
}

// A slot filled to its end: the reader keeps size - 1 characters.
void FullSlot(ByteWriter& out, std::size_t size) { out.Bytes(std::string(size, 'x').data(), size); }

TEST(ReportReplies, LedgerMonthsWithTheirGraph) {
  ByteWriter out;
  out.I16(2);
  Slots(out, {"Monthly Summary Of A/c Cash"});
  Slots(out, {"April        100", "May          50"}, 62);
  out.U8(1);
  for (int16_t x : {8, 274}) {
    out.I16(x);
    out.I16(380);
    out.I16(static_cast<int16_t>(x + 133));
    out.I16(420);
    if (x == 8)
      out.TextSlot("Apr", 4);
    else
      out.Bytes("June", 4);  // a four-letter name fills the slot, no NUL
  }
  Slots(out, {"Vertical Scaling Used Per Pixel : 2.50 "});
  Slots(out, {"heading 1"});
  ByteReader in(out.Data());
  LedgerMonthsReply reply;
  ASSERT_EQ(DecodeLedgerMonths(in, reply), ReplyCheck::Good);
  EXPECT_EQ(reply.title, "Monthly Summary Of A/c Cash");
  ASSERT_EQ(reply.lines.size(), 2u);
  EXPECT_EQ(reply.lines[1], "May          50");
  ASSERT_EQ(reply.bars.size(), 2u);
  EXPECT_EQ(reply.bars[1].x, 274);
  EXPECT_EQ(reply.bars[1].topY, 380);
  EXPECT_EQ(reply.bars[1].centreX, 407);
  EXPECT_EQ(reply.bars[1].baseY, 420);
  EXPECT_EQ(reply.bars[0].label, "Apr");
  EXPECT_EQ(reply.bars[1].label, "June");
  EXPECT_EQ(reply.scaleLine, "Vertical Scaling Used Per Pixel : 2.50 ");
  EXPECT_FALSE(reply.cutToLimit);
  // The heading lines begin where the decoder stopped.
  EXPECT_EQ(in.Position(), out.Size() - 80);
}

TEST(ReportReplies, LedgerOfMoreMonthsThanShownKeepsTheFirst96) {
  ByteWriter out;
  out.I16(100);
  Slots(out, {"title"});
  for (int i = 0; i < 100; ++i) out.TextSlot(std::to_string(i).c_str(), 62);
  out.U8(0);
  Slots(out, {"scale"});
  ByteReader in(out.Data());
  LedgerMonthsReply reply;
  ASSERT_EQ(DecodeLedgerMonths(in, reply), ReplyCheck::Good);
  EXPECT_TRUE(reply.cutToLimit);
  ASSERT_EQ(reply.lines.size(), 96u);
  EXPECT_EQ(reply.lines[95], "95");
  EXPECT_TRUE(reply.bars.empty());
  EXPECT_EQ(reply.scaleLine, "scale");
}

TEST(ReportReplies, MonthVouchersAndVoucherId) {
  ByteWriter out;
  out.I16(1);
  FullSlot(out, 62);
  Slots(out, {"Journal Vouchers Of A/c Cash for month April"});
  ByteReader in(out.Data());
  MonthVouchersReply reply;
  ASSERT_EQ(DecodeMonthVouchers(in, reply), ReplyCheck::Good);
  ASSERT_EQ(reply.lines.size(), 1u);
  EXPECT_EQ(reply.lines[0], std::string(61, 'x'));
  EXPECT_EQ(reply.title, "Journal Vouchers Of A/c Cash for month April");

  ByteWriter none;
  none.I16(0);
  ByteReader empty(none.Data());
  ASSERT_EQ(DecodeMonthVouchers(empty, reply), ReplyCheck::Good);
  EXPECT_TRUE(reply.lines.empty());

  ByteWriter id;
  id.I32(88);
  ByteReader idIn(id.Data());
  int32_t voucherId = 0;
  ASSERT_EQ(DecodeVoucherId(idIn, voucherId), ReplyCheck::Good);
  EXPECT_EQ(voucherId, 88);
}

TEST(ReportReplies, GroupSummarySubGroupsThenAccounts) {
  ByteWriter out;
  out.I16(2);
  out.I16(1);
  out.I16(29);
  out.I16(30);
  out.I16(0);
  Slots(out, {"Debtors (G)", "Stock (G)", "Cash (A)", "Particulars", " GrandTotal"});
  ByteReader in(out.Data());
  GroupSummaryReply reply;
  ASSERT_EQ(DecodeGroupSummary(in, 31, 3, reply), ReplyCheck::Good);
  EXPECT_EQ(reply.groups, (std::vector<int16_t>{29, 30}));
  EXPECT_EQ(reply.accounts, (std::vector<int16_t>{0}));
  EXPECT_EQ(reply.lines, (std::vector<std::string>{"Debtors (G)", "Stock (G)", "Cash (A)"}));
  EXPECT_EQ(reply.listTitle, "Particulars");
  EXPECT_EQ(reply.totalLine, " GrandTotal");
  // A sub-group beyond the chart is refused.
  ByteReader small(out.Data());
  EXPECT_EQ(DecodeGroupSummary(small, 30, 3, reply), ReplyCheck::BadIndex);
}

// Left column: Purchases, Net Profit; right column: Sales.
void TwoSidedBody(ByteWriter& out) {
  out.I16(1);  // nR
  out.I16(2);  // nL
  out.I16(40);
  out.I16(41);
  out.I16(-1);
  Slots(out, {"Purchases 600  Sales 1000", "Net Profit 400", "Profit And Loss Account"});
  for (uint8_t type : {1, 1, 2, 0}) out.U8(type);
}

TEST(ReportReplies, ProfitAndLossAccount) {
  ByteWriter out;
  TwoSidedBody(out);
  out.F64(-400);
  Slots(out, {"Total 1000"});
  ByteReader in(out.Data());
  TwoSidedReply reply;
  ASSERT_EQ(DecodeProfitAndLoss(in, reply), ReplyCheck::Good);
  EXPECT_EQ(reply.rightIndices, (std::vector<int16_t>{40}));
  EXPECT_EQ(reply.leftIndices, (std::vector<int16_t>{41, -1}));
  EXPECT_EQ(reply.Rows(), 2);
  EXPECT_EQ(reply.listTitle, "Profit And Loss Account");
  EXPECT_EQ(reply.leftTypes, (std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(reply.rightTypes, (std::vector<uint8_t>{1, 0}));
  EXPECT_EQ(reply.netResult, -400);
  EXPECT_EQ(reply.totalLine, "Total 1000");
}

TEST(ReportReplies, BalanceSheetResultThenRows) {
  ByteWriter out;
  out.F64(300);
  out.U8(1);
  TwoSidedBody(out);
  out.I16(1);
  Slots(out, {"Total 1300"});
  ByteReader in(out.Data());
  TwoSidedReply reply;
  ASSERT_EQ(DecodeBalanceSheetResult(in, reply), ReplyCheck::Good);
  EXPECT_EQ(reply.result, 300);
  EXPECT_EQ(reply.side, 1);
  EXPECT_EQ(in.Position(), 9u);
  ASSERT_EQ(DecodeBalanceSheetRows(in, reply), ReplyCheck::Good);
  EXPECT_EQ(reply.profitAndLossRow, 1);
  EXPECT_EQ(reply.totalLine, "Total 1300");
}

TEST(ReportReplies, TrialBalanceAndDayBook) {
  ByteWriter out;
  out.I16(2);
  out.U8(1);
  out.U8(2);
  out.I16(28);
  out.I16(0);
  Slots(out, {"Capital", "P&L Account", "     Particulars", "GrandTotal"});
  ByteReader in(out.Data());
  TrialBalanceReply tb;
  ASSERT_EQ(DecodeTrialBalance(in, tb), ReplyCheck::Good);
  EXPECT_EQ(tb.types, (std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(tb.groups, (std::vector<int16_t>{28, 0}));
  EXPECT_EQ(tb.lines[1], "P&L Account");
  EXPECT_EQ(tb.totalLine, "GrandTotal");

  ByteWriter none;
  none.I16(-1);
  Slots(none, {"VoucherNo.   Particulars"});
  ByteReader noneIn(none.Data());
  DayBookReply day;
  ASSERT_EQ(DecodeDayBook(noneIn, day), ReplyCheck::Good);
  EXPECT_TRUE(day.rows.empty());
  EXPECT_EQ(day.listTitle, "VoucherNo.   Particulars");
}

// Counts beyond what the lists hold, and replies that end early, are never
// read as rows.
TEST(ReportReplies, RefusesBadCountsAndShortReplies) {
  using Decode = std::function<ReplyCheck(ByteReader&)>;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    Decode decode;
    ReplyCheck expected;
  };
  auto shorts = [](std::initializer_list<int16_t> values, std::size_t padding = 0) {
    ByteWriter out;
    for (int16_t v : values) out.I16(v);
    out.Zeros(padding);
    return out.Data();
  };
  LedgerMonthsReply ledger;
  MonthVouchersReply month;
  GroupSummaryReply summary;
  TwoSidedReply twoSided;
  TrialBalanceReply tb;
  DayBookReply day;
  const Decode ledgerDecode = [&](ByteReader& in) { return DecodeLedgerMonths(in, ledger); };
  const Decode monthDecode = [&](ByteReader& in) { return DecodeMonthVouchers(in, month); };
  const Decode summaryDecode = [&](ByteReader& in) { return DecodeGroupSummary(in, 128, 4000, summary); };
  const Decode plDecode = [&](ByteReader& in) { return DecodeProfitAndLoss(in, twoSided); };
  const Decode bsDecode = [&](ByteReader& in) { return DecodeBalanceSheetRows(in, twoSided); };
  const Decode tbDecode = [&](ByteReader& in) { return DecodeTrialBalance(in, tb); };
  const Decode dayDecode = [&](ByteReader& in) { return DecodeDayBook(in, day); };
  const Case cases[] = {
      {"ledger without months", shorts({0}, 200), ledgerDecode, ReplyCheck::BadCount},
      {"ledger cut in its rows", shorts({3}, 80 + 62), ledgerDecode, ReplyCheck::Short},
      {"ledger graph cut", shorts({1}, 80 + 62 + 1 + 6), ledgerDecode, ReplyCheck::Short},
      {"huge month list", shorts({1201}, 1201 * 62 + 80), monthDecode, ReplyCheck::BadCount},
      {"month list cut", shorts({2}, 62), monthDecode, ReplyCheck::Short},
      {"negative sub-group count", shorts({-1, 0}, 400), summaryDecode, ReplyCheck::BadCount},
      {"summary account beyond the chart", shorts({0, 1, 4000}, 400), summaryDecode, ReplyCheck::BadIndex},
      {"summary cut", shorts({0, 1, 0}, 100), summaryDecode, ReplyCheck::Short},
      {"profit and loss column too long", shorts({118, 0}, 20000), plDecode, ReplyCheck::BadCount},
      {"profit and loss cut before its result", shorts({0, 0}, 80), plDecode, ReplyCheck::Short},
      {"balance sheet column too long", shorts({0, 114}, 20000), bsDecode, ReplyCheck::BadCount},
      {"trial balance too long", shorts({129}, 20000), tbDecode, ReplyCheck::BadCount},
      {"trial balance cut", shorts({2}, 5), tbDecode, ReplyCheck::Short},
      {"day book too long", shorts({801}, 801 * 80 + 80), dayDecode, ReplyCheck::BadCount},
      {"day book negative", shorts({-2}, 80), dayDecode, ReplyCheck::BadCount},
      {"empty reply", {}, dayDecode, ReplyCheck::Short},
  };
  for (const Case& c : cases) {
    ByteReader in(c.bytes);
    EXPECT_EQ(c.decode(in), c.expected) << c.what;
  }
}

}  // namespace
