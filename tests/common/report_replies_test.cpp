// vobk's report replies: taken apart from hand-made bytes (fields in order,
// slots bounded), encoded and decoded again, and refused with acctmain's
// texts when counts, indices or the length are wrong.
#include "common/report_replies.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/byte_codec.h"

using namespace common;

namespace {

// Writes each text into a slot size bytes wide whatever the text's length, so the offsets in a
// hand-made reply can be summed. Rows of the ledger and month list pass 62.
void Slots(ByteWriter& out, std::initializer_list<const char*> texts, std::size_t size = 80) {
  for (const char* text : texts) out.TextSlot(text, size);
}

// A slot filled to its end: the reader keeps size - 1 characters.
void FullSlot(ByteWriter& out, std::size_t size) { out.Bytes(std::string(size, 'x').data(), size); }

// The reply runs: month count, title, one 62-byte line a month, graph flag, one bar a month, scale
// line. A bar is four 16-bit numbers and a 4-byte label, 12 bytes. The bytes are made without
// EncodeLedgerMonths, so a mistake made alike in encoder and decoder can't cancel out.
TEST(ReportReplies, LedgerMonthsWithTheirGraph) {
  ByteWriter out;
  out.I16(2);
  Slots(out, {"Monthly Summary Of A/c Cash"});
  Slots(out, {"April        100", "May          50"}, 62);
  // With flag 1 the bars follow. Their number is not sent: it is the month count, here 2.
  out.U8(1);
  for (int16_t x : {8, 274}) {
    out.I16(x);
    out.I16(380);
    out.I16(static_cast<int16_t>(x + 133));
    out.I16(420);
    if (x == 8) out.TextSlot("Apr", 4);
    else out.Bytes("June", 4);  // a four-letter name fills the slot, no NUL
  }
  Slots(out, {"Vertical Scaling Used Per Pixel : 2.50 "});
  Slots(out, {"heading 1"});
  ByteReader in(out.Data());
  const Result<LedgerMonthsReply> decoded = DecodeLedgerMonths(in);
  ASSERT_TRUE(decoded.Ok()) << decoded.Message();
  const LedgerMonthsReply& reply = *decoded;
  EXPECT_EQ(reply.title, "Monthly Summary Of A/c Cash");
  ASSERT_EQ(reply.lines.size(), 2u);
  EXPECT_EQ(reply.lines[1], "May          50");
  ASSERT_EQ(reply.bars.size(), 2u);
  EXPECT_EQ(reply.bars[1].x, 274);
  EXPECT_EQ(reply.bars[1].topY, 380);
  EXPECT_EQ(reply.bars[1].centreX, 407);
  EXPECT_EQ(reply.bars[1].baseY, 420);
  EXPECT_EQ(reply.bars[0].label, "Apr");
  // The label keeps its fourth byte, unlike the text lines, where the last byte of a full slot is
  // dropped. Read their way it would come out as "Jun".
  EXPECT_EQ(reply.bars[1].label, "June");
  EXPECT_EQ(reply.scaleLine, "Vertical Scaling Used Per Pixel : 2.50 ");
  EXPECT_FALSE(reply.cutToLimit);
  // The heading lines begin where the decoder stopped.
  EXPECT_EQ(in.Position(), out.Size() - 80);
}

// Of 100 months sent, 96 are kept. The decoder must still step over the four surplus lines of 62
// bytes: stopping after the 96th would take the graph flag and scale line from the text of the
// next row.
TEST(ReportReplies, LedgerOfMoreMonthsThanShownKeepsTheFirst96) {
  ByteWriter out;
  out.I16(100);
  Slots(out, {"title"});
  for (int i = 0; i < 100; ++i) out.TextSlot(std::to_string(i).c_str(), 62);
  out.U8(0);
  Slots(out, {"scale"});
  ByteReader in(out.Data());
  const Result<LedgerMonthsReply> decoded = DecodeLedgerMonths(in);
  ASSERT_TRUE(decoded.Ok()) << decoded.Message();
  const LedgerMonthsReply& reply = *decoded;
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
  Result<MonthVouchersReply> reply = DecodeMonthVouchers(in);
  ASSERT_TRUE(reply.Ok()) << reply.Message();
  ASSERT_EQ(reply->lines.size(), 1u);
  EXPECT_EQ(reply->lines[0], std::string(61, 'x'));
  EXPECT_EQ(reply->title, "Journal Vouchers Of A/c Cash for month April");

  ByteWriter none;
  // A count of 0 is the whole reply: no title follows, and the decoder must succeed on these two
  // bytes instead of asking for 80 more.
  none.I16(0);
  ByteReader empty(none.Data());
  reply = DecodeMonthVouchers(empty);
  ASSERT_TRUE(reply.Ok());
  EXPECT_TRUE(reply->lines.empty());

  ByteWriter id;
  id.I32(88);
  ByteReader idIn(id.Data());
  const Result<VoucherIdReply> voucher = DecodeVoucherId(idIn);
  ASSERT_TRUE(voucher.Ok());
  EXPECT_EQ(voucher->voucherId, 88);
}

TEST(ReportReplies, GroupSummarySubGroupsThenAccounts) {
  ByteWriter out;
  // Two counts come first, sub-groups then accounts. Next come all indices in that order, then a
  // line for each: 2 + 1 gives three indices and three lines, and lines[2] belongs to accounts[0].
  out.I16(2);
  out.I16(1);
  out.I16(29);
  out.I16(30);
  out.I16(0);
  Slots(out, {"Debtors (G)", "Stock (G)", "Cash (A)", "Particulars", " GrandTotal"});
  ByteReader in(out.Data());
  const Result<GroupSummaryReply> decoded = DecodeGroupSummary(in, 31, 3);
  ASSERT_TRUE(decoded.Ok()) << decoded.Message();
  const GroupSummaryReply& reply = *decoded;
  EXPECT_EQ(reply.groups, (std::vector<int16_t>{29, 30}));
  EXPECT_EQ(reply.accounts, (std::vector<int16_t>{0}));
  EXPECT_EQ(reply.lines, (std::vector<std::string>{"Debtors (G)", "Stock (G)", "Cash (A)"}));
  EXPECT_EQ(reply.listTitle, "Particulars");
  EXPECT_EQ(reply.totalLine, " GrandTotal");
  // A sub-group beyond the chart is refused.
  ByteReader small(out.Data());
  // The same bytes against a chart of 30 groups instead of 31: valid indices now end at 29, so 30
  // is refused though the length is right.
  EXPECT_EQ(DecodeGroupSummary(small, 30, 3).Message(), "Report Does Not Fit Chart");
}

// Left column: Purchases, Net Profit; right column: Sales.
void TwoSidedBody(ByteWriter& out) {
  // The right column's count and indices precede the left's. Both columns share the rows, so there
  // are as many lines as the longer column has entries: max(1, 2) = 2.
  out.I16(1);  // nR
  out.I16(2);  // nL
  out.I16(40);
  out.I16(41);
  // The net profit row carries -1 in place of an index, and the decoder must hand it on as it is.
  out.I16(-1);
  Slots(out, {"Purchases 600  Sales 1000", "Net Profit 400", "Profit And Loss Account"});
  // Types go row by row, left before right: (1, 1) and (2, 0) give leftTypes {1, 2} and rightTypes
  // {1, 0}. Read column after column they would give {1, 1} and {2, 0}. The 0 fills the shorter
  // right column.
  for (uint8_t type : {1, 1, 2, 0}) out.U8(type);
}

TEST(ReportReplies, ProfitAndLossAccount) {
  ByteWriter out;
  TwoSidedBody(out);
  // The result keeps its sign, negative here although the row's text shows a profit of 400. It
  // follows the types, while a balance sheet opens with its result.
  out.F64(-400);
  Slots(out, {"Total 1000"});
  ByteReader in(out.Data());
  const Result<TwoSidedReply> decoded = DecodeProfitAndLoss(in);
  ASSERT_TRUE(decoded.Ok()) << decoded.Message();
  const TwoSidedReply& reply = *decoded;
  EXPECT_EQ(reply.rightIndices, (std::vector<int16_t>{40}));
  EXPECT_EQ(reply.leftIndices, (std::vector<int16_t>{41, -1}));
  EXPECT_EQ(reply.Rows(), 2);
  EXPECT_EQ(reply.listTitle, "Profit And Loss Account");
  EXPECT_EQ(reply.leftTypes, (std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(reply.rightTypes, (std::vector<uint8_t>{1, 0}));
  EXPECT_EQ(reply.netResult, -400);
  EXPECT_EQ(reply.totalLine, "Total 1000");
}

// The head is an 8-byte result and a 1-byte side; the body, the profit and loss row and the total
// line follow. DecodeBalanceSheet's flag chooses whether to stop after the head.
TEST(ReportReplies, BalanceSheetResultThenRows) {
  ByteWriter out;
  out.F64(300);
  out.U8(1);
  TwoSidedBody(out);
  out.I16(1);
  Slots(out, {"Total 1300"});
  ByteReader in(out.Data());
  const Result<TwoSidedReply> head = DecodeBalanceSheet(in, true);
  ASSERT_TRUE(head.Ok());
  EXPECT_EQ(head->result, 300);
  EXPECT_EQ(head->side, 1);
  // The head ends at 8 + 1 = 9, and the reader must stand there even though the rows are in the
  // buffer.
  EXPECT_EQ(in.Position(), 9u);
  ByteReader whole(out.Data());
  const Result<TwoSidedReply> reply = DecodeBalanceSheet(whole, false);
  ASSERT_TRUE(reply.Ok()) << reply.Message();
  EXPECT_EQ(reply->result, 300);
  EXPECT_EQ(reply->leftIndices, (std::vector<int16_t>{41, -1}));
  EXPECT_EQ(reply->profitAndLossRow, 1);
  EXPECT_EQ(reply->totalLine, "Total 1300");
}

// After the count, all types come as single bytes and then all group indices as 16-bit numbers, so
// 1, 2, 28, 0 belong to the rows as (1, 28) and (2, 0).
TEST(ReportReplies, TrialBalanceAndDayBook) {
  ByteWriter out;
  out.I16(2);
  out.U8(1);
  out.U8(2);
  out.I16(28);
  out.I16(0);
  Slots(out, {"Capital", "P&L Account", "     Particulars", "GrandTotal"});
  ByteReader in(out.Data());
  const Result<TrialBalanceReply> tb = DecodeTrialBalance(in);
  ASSERT_TRUE(tb.Ok()) << tb.Message();
  EXPECT_EQ(tb->types, (std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(tb->groups, (std::vector<int16_t>{28, 0}));
  EXPECT_EQ(tb->lines[1], "P&L Account");
  EXPECT_EQ(tb->listTitle, "     Particulars");
  EXPECT_EQ(tb->totalLine, "GrandTotal");

  ByteWriter none;
  // A day book without rows says so by -1, and its list title still follows. The month list marks
  // emptiness by 0 and sends nothing more.
  none.I16(-1);
  Slots(none, {"VoucherNo.   Particulars"});
  ByteReader noneIn(none.Data());
  const Result<DayBookReply> day = DecodeDayBook(noneIn);
  ASSERT_TRUE(day.Ok());
  EXPECT_TRUE(day->rows.empty());
  EXPECT_EQ(day->listTitle, "VoucherNo.   Particulars");
}

// What vobk sends, byte for byte: the tree reports' lines fill their 80
// bytes with no NUL when full, the ledger's and day book's always end in
// one, and an empty list sends no list title.
TEST(ReportReplies, EncodedSlotsAsVobkSendsThem) {
  GroupSummaryReply summary;
  summary.groups = {29};
  // Three characters more than the slot holds: the encoder cuts the line to 80 and leaves no NUL,
  // so a reader gets 79 of them back.
  summary.lines = {std::string(83, 'x')};
  summary.listTitle = "Particulars";
  summary.totalLine = " GrandTotal";
  summary.headings = {"Group Summary", "  Primary"};
  ByteWriter out;
  EncodeGroupSummary(out, summary);
  ByteWriter expected;
  expected.I16(1);
  expected.I16(0);
  expected.I16(29);
  FullSlot(expected, 80);
  Slots(expected, {"Particulars", " GrandTotal", "Group Summary", "  Primary"});
  EXPECT_EQ(out.Data(), expected.Data());

  GroupSummaryReply empty;
  // The title is set to show that the encoder leaves it out when both counts are 0; the total line
  // is still sent.
  empty.listTitle = "Particulars";
  empty.totalLine = " GrandTotal";
  ByteWriter none;
  EncodeGroupSummary(none, empty);
  ByteWriter noTitle;
  noTitle.I16(0);
  noTitle.I16(0);
  Slots(noTitle, {" GrandTotal"});
  EXPECT_EQ(none.Data(), noTitle.Data());

  MonthVouchersReply month;
  // 70 characters go into a 62-byte slot: 61 are kept and the last byte is the NUL, so a text of
  // 61 characters yields the same bytes.
  month.lines = {std::string(70, 'y')};
  month.title = "Journal";
  ByteWriter ledger;
  EncodeMonthVouchers(ledger, month);
  ByteWriter cut;
  cut.I16(1);
  Slots(cut, {std::string(61, 'y').c_str()}, 62);
  Slots(cut, {"Journal"});
  EXPECT_EQ(ledger.Data(), cut.Data());

  DayBookReply day;
  day.listTitle = "VoucherNo.";
  day.headings = {"  Day Book", "For"};  // not sent without rows
  ByteWriter noRows;
  EncodeDayBook(noRows, day);
  ByteWriter minusOne;
  minusOne.I16(-1);
  Slots(minusOne, {"VoucherNo."});
  EXPECT_EQ(noRows.Data(), minusOne.Data());
}

// The part that both two-sided reports share. One right and two left entries make two rows, so
// lines and both type lists hold two items each. The caller adds what differs: netResult for
// profit and loss; result, side and profitAndLossRow for the balance sheet.
TwoSidedReply SampleTwoSided() {
  TwoSidedReply reply;
  reply.rightIndices = {40};
  reply.leftIndices = {41, 26};
  reply.lines = {"Purchases 600  Sales 1000", "Net Profit 400"};
  reply.listTitle = "Balance Sheet";
  reply.leftTypes = {1, 1};
  reply.rightTypes = {1, 0};
  reply.totalLine = "Total 1000";
  reply.headings = {"Balance Sheet   Company", "Liabilities"};
  return reply;
}

// Leaves out the results, which the callers check for their own report, and the headings, which
// the decoder doesn't read; ExpectHeadingsAt looks at those.
void ExpectSameTwoSided(const TwoSidedReply& a, const TwoSidedReply& b) {
  EXPECT_EQ(a.rightIndices, b.rightIndices);
  EXPECT_EQ(a.leftIndices, b.leftIndices);
  EXPECT_EQ(a.lines, b.lines);
  EXPECT_EQ(a.listTitle, b.listTitle);
  EXPECT_EQ(a.leftTypes, b.leftTypes);
  EXPECT_EQ(a.rightTypes, b.rightTypes);
  EXPECT_EQ(a.totalLine, b.totalLine);
}

// The heading lines stand, in order, where the decoder stopped.
void ExpectHeadingsAt(const ByteWriter& out, std::size_t position, const std::vector<std::string>& headings) {
  // The exact size rules out both a missing heading and bytes left over. Being fatal, the check
  // also ends the function before the subtraction below could wrap around for a position past the
  // end.
  ASSERT_EQ(out.Size(), position + 80 * headings.size());
  ByteReader rest(out.Data().data() + position, out.Size() - position);
  for (const std::string& heading : headings) EXPECT_EQ(rest.TextSlot(80), heading);
}

// Each reply encoded as vobk sends it reads back as it was, and the
// decoder stops where the list picker's heading lines begin.
TEST(ReportReplies, RoundTrips) {
  {
    LedgerMonthsReply ledger;
    ledger.title = "Monthly Summary Of A/c Cash";
    ledger.lines = {"April", "May"};
    ledger.graphFlag = 1;
    ledger.bars = {{8, 380, 141, 420, "Apr"}, {274, 400, 407, 420, "June"}};
    ledger.scaleLine = "Vertical Scaling Used Per Pixel : 2.50 ";
    ByteWriter out;
    EncodeLedgerMonths(out, ledger);
    ByteReader in(out.Data());
    const Result<LedgerMonthsReply> back = DecodeLedgerMonths(in);
    ASSERT_TRUE(back.Ok()) << back.Message();
    EXPECT_EQ(back->title, ledger.title);
    EXPECT_EQ(back->lines, ledger.lines);
    ASSERT_EQ(back->bars.size(), 2u);
    EXPECT_EQ(back->bars[1].label, "June");
    EXPECT_EQ(back->bars[1].centreX, 407);
    EXPECT_EQ(back->scaleLine, ledger.scaleLine);
    EXPECT_EQ(in.Position(), out.Size());
  }
  {
    GroupSummaryReply summary;
    summary.groups = {3, 29};
    summary.accounts = {0};
    summary.lines = {"Debtors (G)", "Stock (G)", "Cash (A)"};
    summary.listTitle = "Particulars";
    summary.totalLine = " GrandTotal";
    summary.headings = {"Group Summary", "  Primary"};
    ByteWriter out;
    EncodeGroupSummary(out, summary);
    ByteReader in(out.Data());
    // The smallest chart that these indices fit: sub-group 29 needs 30 groups, account 0 needs one
    // account.
    const Result<GroupSummaryReply> back = DecodeGroupSummary(in, 30, 1);
    ASSERT_TRUE(back.Ok()) << back.Message();
    EXPECT_EQ(back->groups, summary.groups);
    EXPECT_EQ(back->accounts, summary.accounts);
    EXPECT_EQ(back->lines, summary.lines);
    EXPECT_EQ(back->listTitle, summary.listTitle);
    EXPECT_EQ(back->totalLine, summary.totalLine);
    ExpectHeadingsAt(out, in.Position(), summary.headings);
  }
  {
    TwoSidedReply pl = SampleTwoSided();
    pl.netResult = -400;
    ByteWriter out;
    EncodeProfitAndLoss(out, pl);
    ByteReader in(out.Data());
    const Result<TwoSidedReply> back = DecodeProfitAndLoss(in);
    ASSERT_TRUE(back.Ok()) << back.Message();
    ExpectSameTwoSided(*back, pl);
    EXPECT_EQ(back->netResult, -400);
    ExpectHeadingsAt(out, in.Position(), pl.headings);
  }
  {
    TwoSidedReply sheet = SampleTwoSided();
    sheet.result = 400;
    sheet.side = 1;
    sheet.profitAndLossRow = 1;
    ByteWriter out;
    EncodeBalanceSheet(out, sheet);
    ByteReader in(out.Data());
    const Result<TwoSidedReply> back = DecodeBalanceSheet(in, false);
    ASSERT_TRUE(back.Ok()) << back.Message();
    ExpectSameTwoSided(*back, sheet);
    EXPECT_EQ(back->result, 400);
    EXPECT_EQ(back->side, 1);
    EXPECT_EQ(back->profitAndLossRow, 1);
    ExpectHeadingsAt(out, in.Position(), sheet.headings);
  }
  {
    TrialBalanceReply tb;
    tb.types = {1, 2, 2};
    tb.groups = {28, 0, 0};
    tb.lines = {"Capital", "P&L Account", "Opn Bal Diff"};
    tb.listTitle = "     Particulars";
    tb.totalLine = "GrandTotal";
    tb.headings = {"  Trial Balance", "Closing Balances"};
    ByteWriter out;
    EncodeTrialBalance(out, tb);
    ByteReader in(out.Data());
    const Result<TrialBalanceReply> back = DecodeTrialBalance(in);
    ASSERT_TRUE(back.Ok()) << back.Message();
    EXPECT_EQ(back->types, tb.types);
    EXPECT_EQ(back->groups, tb.groups);
    EXPECT_EQ(back->lines, tb.lines);
    EXPECT_EQ(back->listTitle, tb.listTitle);
    EXPECT_EQ(back->totalLine, tb.totalLine);
    ExpectHeadingsAt(out, in.Position(), tb.headings);
  }
  {
    DayBookReply day;
    day.rows = {"1  Cash  100.00", "2  Bank  50.00"};
    day.listTitle = "VoucherNo.   Particulars";
    day.headings = {"  Day Book", "For 1-Apr-2004"};
    ByteWriter out;
    EncodeDayBook(out, day);
    ByteReader in(out.Data());
    const Result<DayBookReply> back = DecodeDayBook(in);
    ASSERT_TRUE(back.Ok()) << back.Message();
    EXPECT_EQ(back->rows, day.rows);
    EXPECT_EQ(back->listTitle, day.listTitle);
    ExpectHeadingsAt(out, in.Position(), day.headings);
  }
}

// Counts beyond what the lists hold, indices outside the chart and replies
// that end early are refused with the text acctmain shows, before any row
// is read.
TEST(ReportReplies, RefusesBadCountsAndShortReplies) {
  using Decode = std::function<std::string(ByteReader&)>;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    Decode decode;
    const char* expected;  // empty: the reply is usable
  };
  // Builds counts and indices followed by padding zero bytes. A case for a wrong count gets
  // padding enough for its rows, such as 1201 * 62 + 80, so that the refusal can come from the
  // count alone and not from the length.
  auto shorts = [](std::initializer_list<int16_t> values, std::size_t padding = 0) {
    ByteWriter out;
    for (int16_t v : values) out.I16(v);
    out.Zeros(padding);
    return out.Data();
  };
  auto sheet = [&](std::initializer_list<int16_t> values, std::size_t padding) {
    // Nine zero bytes are the head, an 8-byte result of 0 and a side of 0, that must precede the
    // counts.
    std::vector<uint8_t> bytes(9, 0);
    const std::vector<uint8_t> body = shorts(values, padding);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
  };
  const Decode ledger = [](ByteReader& in) { return DecodeLedgerMonths(in).Message(); };
  const Decode month = [](ByteReader& in) { return DecodeMonthVouchers(in).Message(); };
  const Decode summary = [](ByteReader& in) { return DecodeGroupSummary(in, 128, 4000).Message(); };
  const Decode pl = [](ByteReader& in) { return DecodeProfitAndLoss(in).Message(); };
  const Decode bs = [](ByteReader& in) { return DecodeBalanceSheet(in, false).Message(); };
  const Decode bsResult = [](ByteReader& in) { return DecodeBalanceSheet(in, true).Message(); };
  const Decode tb = [](ByteReader& in) { return DecodeTrialBalance(in).Message(); };
  const Decode day = [](ByteReader& in) { return DecodeDayBook(in).Message(); };
  const Decode id = [](ByteReader& in) { return DecodeVoucherId(in).Message(); };
  const char* const incomplete = "Report Incomplete";
  const char* const tooMany = "Too Many Rows In Report";
  // The cut cases stop at different depths. The summary cut in half has one byte of its second
  // count. The sheet result has 2 + 6 = 8 of its 9 bytes. A trial balance of two rows needs 2 type
  // bytes and 4 index bytes, and gets 5. Two cases are accepted: a summary with both counts 0
  // needs just its 80-byte total line, and the result alone needs no rows.
  const Case cases[] = {
      {"ledger without months", shorts({0}, 200), ledger, tooMany},
      {"ledger cut in its rows", shorts({3}, 80 + 62), ledger, incomplete},
      {"ledger graph cut", shorts({1}, 80 + 62 + 1 + 6), ledger, incomplete},
      {"huge month list", shorts({1201}, 1201 * 62 + 80), month, tooMany},
      {"month list cut", shorts({2}, 62), month, incomplete},
      {"negative sub-group count", shorts({-1, 0}, 400), summary, tooMany},
      {"summary account beyond the chart", shorts({0, 1, 4000}, 400), summary, "Report Does Not Fit Chart"},
      {"summary cut", shorts({0, 1, 0}, 100), summary, incomplete},
      {"empty summary", shorts({0, 0}, 80), summary, ""},
      {"summary count cut in half", {0, 0, 1}, summary, incomplete},
      {"profit and loss column too long", shorts({118, 0}, 20000), pl, tooMany},
      {"profit and loss cut before its result", shorts({0, 0}, 80), pl, incomplete},
      {"balance sheet column too long", sheet({0, 114}, 20000), bs, tooMany},
      {"balance sheet cut in its rows", sheet({1, 1, 0, 0}, 100), bs, incomplete},
      {"balance sheet result alone", sheet({}, 0), bsResult, ""},
      {"balance sheet result cut", shorts({0}, 6), bsResult, incomplete},
      {"trial balance too long", shorts({129}, 20000), tb, tooMany},
      {"trial balance cut", shorts({2}, 5), tb, incomplete},
      {"day book too long", shorts({801}, 801 * 80 + 80), day, tooMany},
      {"day book negative", shorts({-2}, 80), day, tooMany},
      {"empty reply", {}, day, incomplete},
      {"voucher id cut", shorts({7}), id, incomplete},
  };
  for (const Case& c : cases) {
    ByteReader in(c.bytes);
    // A usable reply has an empty message, so success and failure are compared in the same way.
    EXPECT_EQ(c.decode(in), c.expected) << c.what;
  }
}

}  // namespace
