#include "common/report_replies.h"

#include "common/byte_codec.h"

namespace common {

namespace {

// Counts are checked against the bytes left before rows are read, so a
// damaged count never makes a large table.
bool Fits(const ByteReader& in, std::size_t count, std::size_t each) {
  return each == 0 || count <= in.Remaining() / each;
}

std::string ReadSlot(ByteReader& in, int16_t slotSize = kReplyLineSize) {
  std::string text = in.TextSlot(static_cast<std::size_t>(slotSize - 1));
  in.Skip(1);
  return text;
}

ReplyCheck ReadSlots(ByteReader& in, int count, int16_t slotSize, std::vector<std::string>& lines) {
  lines.clear();
  if (!Fits(in, static_cast<std::size_t>(count), static_cast<std::size_t>(slotSize))) return ReplyCheck::Short;
  lines.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) lines.push_back(ReadSlot(in, slotSize));
  return ReplyCheck::Good;
}

ReplyCheck ReadShorts(ByteReader& in, int count, std::vector<int16_t>& values) {
  values.clear();
  if (!Fits(in, static_cast<std::size_t>(count), 2)) return ReplyCheck::Short;
  for (int i = 0; i < count; ++i) values.push_back(in.I16());
  return ReplyCheck::Good;
}

ReplyCheck Finish(const ByteReader& in) { return in.Ok() ? ReplyCheck::Good : ReplyCheck::Short; }

#define CHECKED(step)                                  \
  do {                                                 \
    const ReplyCheck check_ = (step);                  \
    if (check_ != ReplyCheck::Good) return check_;     \
  } while (0)

// The index lists, rows, list title and row types that the profit and loss
// account and the balance sheet share.
ReplyCheck DecodeTwoSidedBody(ByteReader& in, int16_t capacity, TwoSidedReply& reply) {
  const int16_t nR = in.I16(), nL = in.I16();
  if (!in.Ok()) return ReplyCheck::Short;
  if (nR < 0 || nL < 0 || nR > capacity || nL > capacity) return ReplyCheck::BadCount;
  CHECKED(ReadShorts(in, nR, reply.rightIndices));
  CHECKED(ReadShorts(in, nL, reply.leftIndices));
  const int16_t m = nR > nL ? nR : nL;
  CHECKED(ReadSlots(in, m, kReplyLineSize, reply.lines));
  reply.listTitle = ReadSlot(in);
  reply.leftTypes.assign(static_cast<std::size_t>(m), 0);
  reply.rightTypes.assign(static_cast<std::size_t>(m), 0);
  if (!Fits(in, static_cast<std::size_t>(m), 2)) return ReplyCheck::Short;
  for (std::size_t i = 0; i < static_cast<std::size_t>(m); ++i) {
    reply.leftTypes[i] = in.U8();
    reply.rightTypes[i] = in.U8();
  }
  return Finish(in);
}

}  // namespace

ReplyCheck DecodeLedgerMonths(ByteReader& in, LedgerMonthsReply& reply) {
  const int16_t n = in.I16();
  if (!in.Ok()) return ReplyCheck::Short;
  if (n < 1) return ReplyCheck::BadCount;
  reply.title = ReadSlot(in);
  CHECKED(ReadSlots(in, n, kLedgerReplyLineSize, reply.lines));
  reply.graphFlag = in.U8();
  reply.bars.clear();
  if (reply.graphFlag) {
    if (!Fits(in, static_cast<std::size_t>(n), kLedgerBarSize)) return ReplyCheck::Short;
    for (int i = 0; i < n; ++i) {
      LedgerBar bar;
      bar.x = in.I16();
      bar.topY = in.I16();
      bar.centreX = in.I16();
      bar.baseY = in.I16();
      // "June", "July" and "Sept" fill the slot with no NUL.
      bar.label = in.TextSlot(kLedgerBarLabelSize);
      reply.bars.push_back(bar);
    }
  }
  reply.scaleLine = ReadSlot(in);
  // More months than the screen takes: the first ones are shown.
  reply.cutToLimit = n > kLedgerMonthsShown;
  if (reply.cutToLimit) {
    reply.lines.resize(kLedgerMonthsShown);
    if (!reply.bars.empty()) reply.bars.resize(kLedgerMonthsShown);
  }
  return Finish(in);
}

ReplyCheck DecodeMonthVouchers(ByteReader& in, MonthVouchersReply& reply) {
  reply.lines.clear();
  reply.title.clear();
  const int16_t n = in.I16();
  if (!in.Ok()) return ReplyCheck::Short;
  if (n < 1) return ReplyCheck::Good;
  if (n > kMonthVouchersShown) return ReplyCheck::BadCount;
  CHECKED(ReadSlots(in, n, kLedgerReplyLineSize, reply.lines));
  reply.title = ReadSlot(in);
  return Finish(in);
}

ReplyCheck DecodeGroupSummary(ByteReader& in, int16_t groupCount, int16_t accountCount, GroupSummaryReply& reply) {
  const int16_t nG = in.I16(), nA = in.I16();
  if (!in.Ok()) return ReplyCheck::Short;
  if (nG < 0 || nA < 0 || nG > groupCount || nA > accountCount) return ReplyCheck::BadCount;
  CHECKED(ReadShorts(in, nG, reply.groups));
  CHECKED(ReadShorts(in, nA, reply.accounts));
  for (int16_t g : reply.groups)
    if (g < 0 || g >= groupCount) return ReplyCheck::BadIndex;
  for (int16_t a : reply.accounts)
    if (a < 0 || a >= accountCount) return ReplyCheck::BadIndex;
  CHECKED(ReadSlots(in, nG + nA, kReplyLineSize, reply.lines));
  reply.listTitle = ReadSlot(in);
  reply.totalLine = ReadSlot(in);
  return Finish(in);
}

ReplyCheck DecodeProfitAndLoss(ByteReader& in, TwoSidedReply& reply) {
  CHECKED(DecodeTwoSidedBody(in, kProfitAndLossRowsShown, reply));
  reply.netResult = in.F64();
  reply.totalLine = ReadSlot(in);
  return Finish(in);
}

ReplyCheck DecodeBalanceSheetResult(ByteReader& in, TwoSidedReply& reply) {
  reply.result = in.F64();
  reply.side = in.U8();
  return Finish(in);
}

ReplyCheck DecodeBalanceSheetRows(ByteReader& in, TwoSidedReply& reply) {
  CHECKED(DecodeTwoSidedBody(in, kBalanceSheetRowsShown, reply));
  reply.profitAndLossRow = in.I16();
  reply.totalLine = ReadSlot(in);
  return Finish(in);
}

ReplyCheck DecodeTrialBalance(ByteReader& in, TrialBalanceReply& reply) {
  const int16_t n = in.I16();
  if (!in.Ok()) return ReplyCheck::Short;
  if (n < 0 || n > kTrialBalanceRowsShown) return ReplyCheck::BadCount;
  if (!Fits(in, static_cast<std::size_t>(n), 1)) return ReplyCheck::Short;
  reply.types.clear();
  for (int i = 0; i < n; ++i) reply.types.push_back(in.U8());
  CHECKED(ReadShorts(in, n, reply.groups));
  CHECKED(ReadSlots(in, n, kReplyLineSize, reply.lines));
  reply.listTitle = ReadSlot(in);
  reply.totalLine = ReadSlot(in);
  return Finish(in);
}

ReplyCheck DecodeDayBook(ByteReader& in, DayBookReply& reply) {
  reply.rows.clear();
  int16_t n = in.I16();
  if (!in.Ok()) return ReplyCheck::Short;
  // -1: no voucher on the date; the column heading follows all the same.
  if (n == -1) n = 0;
  if (n < 0 || n > kDayBookRowsShown) return ReplyCheck::BadCount;
  CHECKED(ReadSlots(in, n, kReplyLineSize, reply.rows));
  reply.listTitle = ReadSlot(in);
  return Finish(in);
}

ReplyCheck DecodeVoucherId(ByteReader& in, int32_t& voucherId) {
  voucherId = in.I32();
  return Finish(in);
}

}  // namespace common
