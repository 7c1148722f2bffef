/*
 * Turns the report replies into bytes and back. Each encoder has a decoder that takes the same
 * fields in the same order, and nothing in the stream names a field, so a change to one side must
 * be made to the other. A decoder tests a count first, then that the bytes for its rows are there,
 * and only then builds its tables. A short reply, a bad count or a bad index comes back as a
 * failure with its own text. Heading lines written at the end of a reply are left unread by the
 * decoders.
 */
#include "common/report_replies.h"

#include <algorithm>

#include "common/byte_codec.h"

namespace common {

namespace {

// Counts are checked against the bytes left before rows are read, so a
// damaged count never makes a large table.
bool Fits(const ByteReader& in, std::size_t count, std::size_t each) {
  // Dividing the bytes left avoids the overflow a product could have: with 200 bytes left and rows
  // of 80, 2 fit and 3 are refused. A negative count cast to size_t is huge and is refused too.
  return each == 0 || count <= in.Remaining() / each;
}

// A tree report's line: up to 80 characters, NUL-terminated when shorter.
void PutReportLine(ByteWriter& out, const std::string& text) {
  // A text of 85 characters is cut to 80 and gets no zeros; one of 30 gets 50 zeros. The line
  // takes 80 bytes either way, which keeps the next field in its place.
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(kReplyLineSize));
  out.Bytes(text.data(), n);
  out.Zeros(kReplyLineSize - n);
}

void PutReportLines(ByteWriter& out, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) PutReportLine(out, line);
}

// The rows of a tree report and the list title after them; with no row
// neither is sent.
void PutRowsAndTitle(ByteWriter& out, const std::vector<std::string>& lines, const std::string& listTitle) {
  if (lines.empty()) return;
  PutReportLines(out, lines);
  PutReportLine(out, listTitle);
}

void PutSlots(ByteWriter& out, const std::vector<std::string>& lines, int16_t slotSize) {
  for (const std::string& line : lines) out.TextSlot(line.c_str(), static_cast<std::size_t>(slotSize));
}

void PutShorts(ByteWriter& out, const std::vector<int16_t>& values) {
  for (int16_t v : values) out.I16(v);
}

std::string ReadSlot(ByteReader& in, int16_t slotSize = kReplyLineSize) {
  // The last byte of the slot is skipped, not kept, so a full 80-character line comes back as 79
  // while the reader still moves on by the whole slot.
  std::string text = in.TextSlot(static_cast<std::size_t>(slotSize - 1));
  in.Skip(1);
  return text;
}

Result<std::vector<std::string>> ReadSlots(ByteReader& in, int count, int16_t slotSize) {
  // Must come before reserve, which would otherwise take its size from an untested count.
  if (!Fits(in, static_cast<std::size_t>(count), static_cast<std::size_t>(slotSize))) return Fail(kReplyShortText);
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) lines.push_back(ReadSlot(in, slotSize));
  return lines;
}

Result<std::vector<int16_t>> ReadShorts(ByteReader& in, int count) {
  if (!Fits(in, static_cast<std::size_t>(count), 2)) return Fail(kReplyShortText);
  std::vector<int16_t> values;
  values.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) values.push_back(in.I16());
  return values;
}

// The two index lists of a reply: both counts, then the entries of each.
void PutIndexLists(ByteWriter& out, const std::vector<int16_t>& first, const std::vector<int16_t>& second) {
  out.I16(static_cast<int16_t>(first.size()));
  out.I16(static_cast<int16_t>(second.size()));
  PutShorts(out, first);
  PutShorts(out, second);
}

// The same read back; a count below zero or above its list's capacity is refused.
Result<> TakeIndexLists(ByteReader& in, int16_t firstCapacity, int16_t secondCapacity, std::vector<int16_t>& first,
                        std::vector<int16_t>& second) {
  // Declarators are evaluated left to right, so the counts are read in the order PutIndexLists
  // wrote them; as arguments of one call their order would not be fixed.
  const int16_t nFirst = in.I16(), nSecond = in.I16();
  // Tested before the range, so a reply that ends here is reported as short and not as a bad
  // count.
  if (!in.Ok()) return Fail(kReplyShortText);
  if (nFirst < 0 || nSecond < 0 || nFirst > firstCapacity || nSecond > secondCapacity) return Fail(kReplyBadCountText);
  ORVANTA_TRY_ASSIGN(first, ReadShorts(in, nFirst));
  ORVANTA_TRY_ASSIGN(second, ReadShorts(in, nSecond));
  return Done();
}

// Rows and, with rows, the list title.
Result<std::vector<std::string>> ReadRowsAndTitle(ByteReader& in, int count, std::string& listTitle) {
  Result<std::vector<std::string>> lines = ReadSlots(in, count, kReplyLineSize);
  // PutRowsAndTitle sends no title for zero rows; reading one here would eat the field that
  // follows.
  if (lines.Ok() && count > 0) listTitle = ReadSlot(in);
  return lines;
}

// The index lists, rows, list title and row types that the profit and loss
// account and the balance sheet share.
void EncodeTwoSidedBody(ByteWriter& out, const TwoSidedReply& reply) {
  // The right list goes first, though the type pairs below go left then right. No row count is
  // sent: the decoder takes the length of the longer list, so reply.lines must have just that many
  // rows.
  PutIndexLists(out, reply.rightIndices, reply.leftIndices);
  PutRowsAndTitle(out, reply.lines, reply.listTitle);
  for (std::size_t i = 0; i < reply.lines.size(); ++i) {
    out.U8(i < reply.leftTypes.size() ? reply.leftTypes[i] : 0);
    out.U8(i < reply.rightTypes.size() ? reply.rightTypes[i] : 0);
  }
}

Result<> DecodeTwoSidedBody(ByteReader& in, int16_t capacity, TwoSidedReply& reply) {
  ORVANTA_TRY(TakeIndexLists(in, capacity, capacity, reply.rightIndices, reply.leftIndices));
  // With 5 right and 3 left entries there are 5 rows, one title and 10 type bytes. Both sizes are
  // within capacity, so the cast loses nothing.
  const int16_t m = static_cast<int16_t>(std::max(reply.rightIndices.size(), reply.leftIndices.size()));
  ORVANTA_TRY_ASSIGN(reply.lines, ReadRowsAndTitle(in, m, reply.listTitle));
  if (!Fits(in, static_cast<std::size_t>(m), 2)) return Fail(kReplyShortText);
  reply.leftTypes.assign(static_cast<std::size_t>(m), 0);
  reply.rightTypes.assign(static_cast<std::size_t>(m), 0);
  for (std::size_t i = 0; i < static_cast<std::size_t>(m); ++i) {
    reply.leftTypes[i] = in.U8();
    reply.rightTypes[i] = in.U8();
  }
  return Done();
}

}  // namespace

void EncodeLedgerMonths(ByteWriter& out, const LedgerMonthsReply& reply) {
  out.I16(static_cast<int16_t>(reply.lines.size()));
  out.TextSlot(reply.title.c_str(), kReplyLineSize);
  PutSlots(out, reply.lines, kLedgerReplyLineSize);
  out.U8(reply.graphFlag);
  if (reply.graphFlag) {
    // The number of bars is not sent; the decoder reads one per line, so bars must match lines
    // when the flag is set.
    for (const LedgerBar& bar : reply.bars) {
      out.I16(bar.x);
      out.I16(bar.topY);
      out.I16(bar.centreX);
      out.I16(bar.baseY);
      const std::size_t n = std::min(bar.label.size(), kLedgerBarLabelSize);
      out.Bytes(bar.label.data(), n);
      out.Zeros(kLedgerBarLabelSize - n);
    }
  }
  out.TextSlot(reply.scaleLine.c_str(), kReplyLineSize);
}

Result<LedgerMonthsReply> DecodeLedgerMonths(ByteReader& in) {
  LedgerMonthsReply reply;
  const int16_t n = in.I16();
  if (!in.Ok()) return Fail(kReplyShortText);
  if (n < 1) return Fail(kReplyBadCountText);
  reply.title = ReadSlot(in);
  // All n months are read even when the screen takes fewer, since the graph and the scale line
  // come after them; the cut waits until the end.
  ORVANTA_TRY_ASSIGN(reply.lines, ReadSlots(in, n, kLedgerReplyLineSize));
  reply.graphFlag = in.U8();
  if (reply.graphFlag) {
    if (!Fits(in, static_cast<std::size_t>(n), kLedgerBarSize)) return Fail(kReplyShortText);
    for (int i = 0; i < n; ++i) {
      LedgerBar bar;
      bar.x = in.I16();
      bar.topY = in.I16();
      bar.centreX = in.I16();
      bar.baseY = in.I16();
      bar.label = in.TextSlot(kLedgerBarLabelSize);
      reply.bars.push_back(bar);
    }
  }
  reply.scaleLine = ReadSlot(in);
  // More months than the screen takes: the first ones are shown.
  reply.cutToLimit = n > kLedgerMonthsShown;
  if (reply.cutToLimit) {
    reply.lines.resize(kLedgerMonthsShown);
    // Without a graph bars is empty, and resize would fill it with blank bars.
    if (!reply.bars.empty()) reply.bars.resize(kLedgerMonthsShown);
  }
  return WholeOr(in, std::move(reply), kReplyShortText);
}

void EncodeMonthVouchers(ByteWriter& out, const MonthVouchersReply& reply) {
  out.I16(static_cast<int16_t>(reply.lines.size()));
  if (reply.lines.empty()) return;
  PutSlots(out, reply.lines, kLedgerReplyLineSize);
  out.TextSlot(reply.title.c_str(), kReplyLineSize);
}

Result<MonthVouchersReply> DecodeMonthVouchers(ByteReader& in) {
  MonthVouchersReply reply;
  const int16_t n = in.I16();
  if (!in.Ok()) return Fail(kReplyShortText);
  // A count of zero or below is taken as a month with no voucher, a good reply and not a failure;
  // nothing after the count is read.
  if (n < 1) return reply;
  if (n > kMonthVouchersShown) return Fail(kReplyBadCountText);
  ORVANTA_TRY_ASSIGN(reply.lines, ReadSlots(in, n, kLedgerReplyLineSize));
  reply.title = ReadSlot(in);
  return WholeOr(in, std::move(reply), kReplyShortText);
}

void EncodeGroupSummary(ByteWriter& out, const GroupSummaryReply& reply) {
  PutIndexLists(out, reply.groups, reply.accounts);
  PutRowsAndTitle(out, reply.lines, reply.listTitle);
  PutReportLine(out, reply.totalLine);
  PutReportLines(out, reply.headings);
}

Result<GroupSummaryReply> DecodeGroupSummary(ByteReader& in, int16_t groupCount, int16_t accountCount) {
  GroupSummaryReply reply;
  ORVANTA_TRY(TakeIndexLists(in, groupCount, accountCount, reply.groups, reply.accounts));
  // So far only the number of indices was checked. Here each value must fall inside the chart:
  // with a groupCount of 10, 0 to 9 pass.
  for (int16_t g : reply.groups)
    if (g < 0 || g >= groupCount) return Fail(kReplyBadIndexText);
  for (int16_t a : reply.accounts)
    if (a < 0 || a >= accountCount) return Fail(kReplyBadIndexText);
  // The row count is not sent but is the sum of both lists: 3 groups and 12 accounts give 15 rows.
  // It is an int because two int16_t counts can add up past 32767.
  const int rows = static_cast<int>(reply.groups.size() + reply.accounts.size());
  ORVANTA_TRY_ASSIGN(reply.lines, ReadRowsAndTitle(in, rows, reply.listTitle));
  reply.totalLine = ReadSlot(in);
  return WholeOr(in, std::move(reply), kReplyShortText);
}

void EncodeProfitAndLoss(ByteWriter& out, const TwoSidedReply& reply) {
  EncodeTwoSidedBody(out, reply);
  out.F64(reply.netResult);
  PutReportLine(out, reply.totalLine);
  PutReportLines(out, reply.headings);
}

Result<TwoSidedReply> DecodeProfitAndLoss(ByteReader& in) {
  TwoSidedReply reply;
  ORVANTA_TRY(DecodeTwoSidedBody(in, kProfitAndLossRowsShown, reply));
  reply.netResult = in.F64();
  reply.totalLine = ReadSlot(in);
  return WholeOr(in, std::move(reply), kReplyShortText);
}

void EncodeBalanceSheet(ByteWriter& out, const TwoSidedReply& reply) {
  // Amount and side go ahead of the body so that a resultOnly decoder can stop after these nine
  // bytes. In the profit and loss reply the amount follows the body instead.
  out.F64(reply.result);
  out.U8(reply.side);
  EncodeTwoSidedBody(out, reply);
  out.I16(reply.profitAndLossRow);
  PutReportLine(out, reply.totalLine);
  PutReportLines(out, reply.headings);
}

Result<TwoSidedReply> DecodeBalanceSheet(ByteReader& in, bool resultOnly) {
  TwoSidedReply reply;
  reply.result = in.F64();
  reply.side = in.U8();
  // The resultOnly return does not pass through WholeOr, so this is its test for a short reply.
  if (!in.Ok()) return Fail(kReplyShortText);
  if (resultOnly) return reply;
  ORVANTA_TRY(DecodeTwoSidedBody(in, kBalanceSheetRowsShown, reply));
  reply.profitAndLossRow = in.I16();
  reply.totalLine = ReadSlot(in);
  return WholeOr(in, std::move(reply), kReplyShortText);
}

void EncodeTrialBalance(ByteWriter& out, const TrialBalanceReply& reply) {
  out.I16(static_cast<int16_t>(reply.lines.size()));
  // All the types go first, then all the groups, each padded with 0 to one entry per line, because
  // the decoder reads n of both.
  for (std::size_t i = 0; i < reply.lines.size(); ++i) out.U8(i < reply.types.size() ? reply.types[i] : 0);
  for (std::size_t i = 0; i < reply.lines.size(); ++i) out.I16(i < reply.groups.size() ? reply.groups[i] : 0);
  PutRowsAndTitle(out, reply.lines, reply.listTitle);
  PutReportLine(out, reply.totalLine);
  PutReportLines(out, reply.headings);
}

Result<TrialBalanceReply> DecodeTrialBalance(ByteReader& in) {
  TrialBalanceReply reply;
  const int16_t n = in.I16();
  if (!in.Ok()) return Fail(kReplyShortText);
  if (n < 0 || n > kTrialBalanceRowsShown) return Fail(kReplyBadCountText);
  if (!Fits(in, static_cast<std::size_t>(n), 1)) return Fail(kReplyShortText);
  for (int i = 0; i < n; ++i) reply.types.push_back(in.U8());
  ORVANTA_TRY_ASSIGN(reply.groups, ReadShorts(in, n));
  ORVANTA_TRY_ASSIGN(reply.lines, ReadRowsAndTitle(in, n, reply.listTitle));
  reply.totalLine = ReadSlot(in);
  return WholeOr(in, std::move(reply), kReplyShortText);
}

void EncodeDayBook(ByteWriter& out, const DayBookReply& reply) {
  out.I16(reply.rows.empty() ? int16_t{-1} : static_cast<int16_t>(reply.rows.size()));
  PutSlots(out, reply.rows, kReplyLineSize);
  // Sent with or without rows, so PutRowsAndTitle does not serve here: it would drop the title on
  // a day with no voucher.
  out.TextSlot(reply.listTitle.c_str(), kReplyLineSize);
  if (!reply.rows.empty()) PutSlots(out, reply.headings, kReplyLineSize);
}

Result<DayBookReply> DecodeDayBook(ByteReader& in) {
  DayBookReply reply;
  int16_t n = in.I16();
  if (!in.Ok()) return Fail(kReplyShortText);
  // -1: no voucher on the date; the column heading follows all the same.
  if (n == -1) n = 0;
  if (n < 0 || n > kDayBookRowsShown) return Fail(kReplyBadCountText);
  ORVANTA_TRY_ASSIGN(reply.rows, ReadSlots(in, n, kReplyLineSize));
  reply.listTitle = ReadSlot(in);
  return WholeOr(in, std::move(reply), kReplyShortText);
}

void EncodeVoucherId(ByteWriter& out, const VoucherIdReply& reply) { out.I32(reply.voucherId); }

Result<VoucherIdReply> DecodeVoucherId(ByteReader& in) {
  VoucherIdReply reply;
  reply.voucherId = in.I32();
  // An id of -1 is a valid answer and passes through; the failure text is for a reply that ends
  // too soon.
  return WholeOr(in, reply, kReplyShortText);
}

}  // namespace common
