#include "vobk/ledger_months.h"

#include "common/byte_codec.h"
#include "common/report_replies.h"
#include "common/report_requests.h"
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

bool HasLineOn(const VoucherSpan& voucher, int account) {
  for (int i = 0; i < voucher.count; ++i)
    if (voucher[i].Account() == account) return true;
  return false;
}

int MonthsFrom(const PackedDate& a, const PackedDate& b) { return CountMonthsFrom(a.year, a.month, b.year, b.month); }

// The month of a request's month row (one of the rows of the monthly
// summary), for an account of the table.
CalendarMonth RequestedMonth(const PostingContext& context, int account, int monthRow) {
  context.CheckAccount(account);
  // Month rows count from 0, so 95 is the last one accepted, the same limit that
  // SendMonthlySummary puts on its rows.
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
  ForEachVoucher(entriesFile, filter, [&](const VoucherSpan& voucher) {
    if (!voucher.complete) return false;
    return !HasLineOn(voucher, account) || visit(voucher);
  });
}

}  // namespace

void SendMonthlySummary(PostingContext& context) {
  ByteReader in(context.request);
  const LedgerMonthsRequest request = AcceptRequest(DecodeLedgerMonthsRequest(in));
  const int account = request.account;
  context.CheckAccount(account);

  const PackedDate& start = periodStart;
  int n = MonthsFrom(start, currentDate);
  if (n > kMaxLedgerMonths) n = kMaxLedgerMonths;
  if (n < 1) n = 1;
  std::vector<double> debits(static_cast<std::size_t>(n), 0.0), credits(static_cast<std::size_t>(n), 0.0);
  // The vouchers of the period to date as the readers yield them: a line
  // counts from the voucher's first live record in the period on. Worked
  // out for every record without a jump; only a line on the account takes
  // one.
  const uint32_t first = DateKey(periodStart), last = DateKey(currentDate);
  const bool sound = ScanLayout(entriesFile, [&](const VoucherSpan& voucher) {
    if (!voucher.complete) return false;
    bool counting = false;
    for (int i = 0; i < voucher.count; ++i) {
      const RecordView line = voucher[i];
      const uint32_t key = line.Key();
      counting |= !line.IsDeleted() & (key >= first) & (key <= last);
      if (line.Account() != account || !counting) continue;
      // A line dated outside the months shown has no row to go to.
      const int row = CountMonthsFrom(start.year, start.month, line.Year(), line.Month()) - 1;
      if (row < 0 || row >= n) continue;
      (line.IsCredit() ? credits : debits)[static_cast<std::size_t>(row)] += line.Amount();
    }
    return true;
  });
  if (!sound) StopAtDamage(entriesFile);

  LedgerMonthsReply reply;
  reply.title = MonthlySummaryTitle(context.AccountName(account));
  con::GotoXY(1, 1);
  double closing = request.broughtForward;
  for (int i = 0; i < n; ++i) {
    const std::size_t r = static_cast<std::size_t>(i);
    closing = (closing + debits[r]) - credits[r];
    reply.lines.push_back(MonthlySummaryRow(SummaryRowMonth(i, start.month), debits[r], credits[r], closing));
  }
  MonthlyGraph graph = ComputeMonthlyGraph(debits, credits, start.month);
  reply.graphFlag = graph.shown ? 1 : 0;
  reply.bars = std::move(graph.bars);
  reply.scaleLine = ScaleLine(graph.scale);
  WriteReply(EncodeLedgerMonths, reply);
}

void SendAccountMonthVouchers(PostingContext& context) {
  ByteReader in(context.request);
  const MonthVouchersRequest request = AcceptRequest(DecodeMonthVouchersRequest(in));
  const CalendarMonth month = RequestedMonth(context, request.account, request.monthRow);

  MonthVouchersReply reply;
  ForEachMonthVoucher(month, request.account, [&](const VoucherSpan& voucher) {
    if (reply.lines.size() == static_cast<std::size_t>(kMaxMonthVouchers)) {
      dos::PrintOut("too many entries in a month cannot display further");
      return false;
    }
    const RecordView first = voucher.First();
    reply.lines.push_back(MonthVoucherRow(first.Day(), first.Month(), first.Year(),
                                          context.AccountName(first.Account()), first.IsCredit(), first.Amount()));
    return true;
  });
  reply.title = MonthVouchersTitle(context.AccountName(request.account), month.month);
  WriteReply(EncodeMonthVouchers, reply);
}

void SendAccountMonthVoucherId(PostingContext& context) {
  ByteReader in(context.request);
  const MonthVoucherRequest request = AcceptRequest(DecodeMonthVoucherRequest(in));
  const CalendarMonth month = RequestedMonth(context, request.account, request.monthRow);

  // Only rows the month list shows name a voucher.
  const int row = request.row;
  // Rows count from 0 and are limited to the 1200 that the month list can hold; a row outside that
  // range is turned away before the file is scanned.
  const int32_t id =
      row >= 0 && row < kMaxMonthVouchers
          ? OffsetOfRow(row, [&](const VoucherVisitor& visit) { ForEachMonthVoucher(month, request.account, visit); })
          : -1;
  // A row that names no voucher gets no reply: -1 is no voucher id.
  if (id < 0) StopWithText("\nERROR 017");
  WriteReply(EncodeVoucherId, VoucherIdReply{id});
}

}  // namespace vobk
