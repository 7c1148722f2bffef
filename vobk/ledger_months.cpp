#include "vobk/ledger_months.h"

#include "common/byte_codec.h"
#include "common/working_dates.h"
#include "platform/con.h"
#include "vobk/exchange_request.h"
#include "vobk/ledger_rows.h"
#include "vobk/posting_error.h"
#include "vobk/report_lines.h"
#include "vobk/voucher_scan.h"

using namespace common;
using namespace entries;

namespace vobk {

namespace {

bool HasLineOn(const ScannedVoucher& voucher, int account) {
  for (const EntryRecord& r : voucher.records)
    if (r.Account() == account) return true;
  return false;
}

int MonthsFrom(const PackedDate& a, const PackedDate& b) { return CountMonthsFrom(a.year, a.month, b.year, b.month); }

// A month row as the request gives it: one of the rows of the monthly summary.
CalendarMonth MonthOfRequestedRow(int monthRow) {
  if (monthRow < 0 || monthRow >= kMaxLedgerMonths)
    RejectRequest("Error: month row " + std::to_string(monthRow) + " out of range");
  return MonthOfLedgerRow(monthRow, periodStart.month, periodStart.year);
}

// The account's vouchers of one month as command 6 lists them, row by row.
void ForEachMonthVoucher(const CalendarMonth& month, int account, const VoucherVisitor& visit) {
  VoucherFilter filter;
  filter.type = kPeriodMonth;
  filter.month = month.month;
  filter.year = month.year;
  ForEachVoucher(entriesFile, filter, [&](const ScannedVoucher& voucher) {
    if (!voucher.complete) return false;
    return !HasLineOn(voucher, account) || visit(voucher);
  });
}

}  // namespace

void SendMonthlySummary(PostingContext& context) {
  RequestReader request(context.request);
  const int account = request.ReadI16();
  const double broughtForward = request.ReadDouble();
  context.CheckAccount(account);

  const PackedDate& start = periodStart;
  int n = MonthsFrom(start, currentDate);
  if (n > kMaxLedgerMonths) n = kMaxLedgerMonths;
  if (n < 1) n = 1;
  std::vector<double> debits(static_cast<std::size_t>(n), 0.0), credits(static_cast<std::size_t>(n), 0.0);
  VoucherFilter filter;
  filter.type = kPeriodToDate;
  ForEachVoucher(entriesFile, filter, [&](const ScannedVoucher& voucher) {
    if (!voucher.complete) return false;
    for (const EntryRecord& line : voucher.records) {
      if (line.Account() != account) continue;
      // A line dated outside the months shown has no row to go to.
      const int row = MonthsFrom(start, line.date) - 1;
      if (row < 0 || row >= n) continue;
      (line.IsCredit() ? credits : debits)[static_cast<std::size_t>(row)] += line.amount;
    }
    return true;
  });

  ByteWriter reply;
  reply.I16(static_cast<int16_t>(n));
  reply.TextSlot(MonthlySummaryTitle(context.AccountName(account)).c_str(), kReportLineSize);
  con::GotoXY(1, 1);
  double closing = broughtForward;
  for (int i = 0; i < n; ++i) {
    closing = (closing + debits[static_cast<std::size_t>(i)]) - credits[static_cast<std::size_t>(i)];
    reply.TextSlot(MonthlySummaryRow(SummaryRowMonth(i, start.month), debits[static_cast<std::size_t>(i)],
                                     credits[static_cast<std::size_t>(i)], closing)
                       .c_str(),
                   kLedgerRowSize);
  }
  MonthlyGraph graph = ComputeMonthlyGraph(debits, credits, start.month);
  reply.U8(graph.shown ? 1 : 0);
  for (const GraphBar& bar : graph.bars) {
    uint8_t bytes[kGraphBarSize];
    EncodeGraphBar(bar, bytes);
    reply.Bytes(bytes, sizeof bytes);
  }
  reply.TextSlot(ScaleLine(graph.scale).c_str(), kReportLineSize);
  WriteReply(reply.Data());
}

void SendAccountMonthVouchers(PostingContext& context) {
  RequestReader request(context.request);
  const int monthRow = request.ReadI16();
  const int account = request.ReadI16();
  context.CheckAccount(account);
  const CalendarMonth month = MonthOfRequestedRow(monthRow);

  ByteWriter reply;
  reply.I16(0);
  int16_t rows = 0;
  ForEachMonthVoucher(month, account, [&](const ScannedVoucher& voucher) {
    if (rows == kMaxMonthVouchers) {
      dos::PrintOut("too many entries in a month cannot display further");
      return false;
    }
    const EntryRecord& first = voucher.records.front();
    reply.TextSlot(MonthVoucherRow(first.date.day, first.date.month, first.date.year,
                                   context.AccountName(first.Account()), first.IsCredit(), first.amount)
                       .c_str(),
                   kLedgerRowSize);
    ++rows;
    return true;
  });
  if (rows > 0) reply.TextSlot(MonthVouchersTitle(context.AccountName(account), month.month).c_str(), kReportLineSize);
  reply.Data()[0] = static_cast<uint8_t>(rows);
  reply.Data()[1] = static_cast<uint8_t>(rows >> 8);
  WriteReply(reply.Data());
}

void SendAccountMonthVoucherId(PostingContext& context) {
  RequestReader request(context.request);
  const int row = request.ReadI16();
  const int monthRow = request.ReadI16();
  const int account = request.ReadI16();
  context.CheckAccount(account);
  const CalendarMonth month = MonthOfRequestedRow(monthRow);

  // Only rows the month list shows name a voucher.
  const int32_t id =
      row >= 0 && row < kMaxMonthVouchers
          ? OffsetOfRow(row, [&](const VoucherVisitor& visit) { ForEachMonthVoucher(month, account, visit); })
          : -1;
  // A row that names no voucher gets no reply: -1 is no voucher id.
  if (id < 0) StopWithText("\nERROR 017");
  ByteWriter reply;
  reply.I32(id);
  WriteReply(reply.Data());
}

}  // namespace vobk
