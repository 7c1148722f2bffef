#include "vobk/day_book.h"

#include "common/byte_codec.h"
#include "common/report_replies.h"
#include "common/report_requests.h"
#include "common/voucher_requests.h"
#include "common/working_dates.h"
#include "entries/entries_writers.h"
#include "vobk/day_book_rows.h"
#include "vobk/exchange_request.h"
#include "vobk/posting_error.h"
#include "vobk/voucher_scan.h"

using namespace common;
using namespace entries;

namespace vobk {

namespace {

// The vouchers of the current date as the day book lists them, row by row.
// The visitor returns false to stop.
void ForEachDayBookVoucher(const VoucherVisitor& visit) {
  VoucherFilter filter;
  filter.type = kPeriodCurrentDate;
  ForEachVoucher(entriesFile, filter, [&](const VoucherSpan& voucher) { return voucher.complete && visit(voucher); });
}

}  // namespace

void SendDayBook(PostingContext& context) {
  DayBookReply reply;
  ForEachDayBookVoucher([&](const VoucherSpan& voucher) {
    if (reply.rows.size() == static_cast<std::size_t>(kMaxDayBookRows)) {
      dos::PrintOut("\n\tTOO MANY OPTIONS TO DISPLAY");
      dos::WaitChar();
      return false;
    }
    const RecordView first = voucher.First();
    reply.rows.push_back(
        DayBookRow(first.VoucherNumber(), context.AccountName(first.Account()), first.IsCredit(), first.Amount()));
    return true;
  });
  reply.listTitle = DayBookHeading();
  reply.headings = {DayBookTitle(context.companyName),
                    DayBookDateLine(currentDate.day, currentDate.month, currentDate.year)};
  WriteReply(EncodeDayBook, reply);
}

void SendDayBookVoucherId(PostingContext& context) {
  ByteReader in(context.request);
  const int row = AcceptRequest(DecodeDayBookVoucherRequest(in)).row;
  // Only rows the day book shows name a voucher.
  const int32_t id = row >= 0 && row < kMaxDayBookRows ? OffsetOfRow(row, ForEachDayBookVoucher) : -1;
  // A row that names no voucher gets no reply: -1 is no voucher id.
  if (id < 0) StopWithText("ERROR 015");
  WriteReply(EncodeVoucherId, VoucherIdReply{id});
}

void DeleteDayBookVoucher(PostingContext& context) {
  ByteReader in(context.request);
  const DeleteVoucherRequest request = AcceptRequest(DecodeDeleteVoucherRequest(in));
  if (request.row < 0) StopWithText("Error 016");
  Result<> repaired = RepairTornVouchers(entriesFile);
  if (!repaired) StopWithText(repaired.Message());
  Result<> result = DeleteVoucherAt(entriesFile, request.voucherId);
  if (!result) StopWithText(result.Message());
  if (!FlushEntriesFile(entriesFile)) StopWithText("Can Not Overwrite");
}

}  // namespace vobk
