#include "vobk/day_book.h"

#include "common/byte_codec.h"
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
  ForEachVoucher(entriesFile, filter,
                 [&](const ScannedVoucher& voucher) { return voucher.complete && visit(voucher); });
}

}  // namespace

void SendDayBook(PostingContext& context) {
  ByteWriter reply;
  reply.I16(0);
  int16_t rows = 0;
  ForEachDayBookVoucher([&](const ScannedVoucher& voucher) {
    if (rows == kMaxDayBookRows) {
      dos::PrintOut("\n\tTOO MANY OPTIONS TO DISPLAY");
      dos::WaitChar();
      return false;
    }
    const EntryRecord& first = voucher.records.front();
    reply.TextSlot(
        DayBookRow(first.voucherNumber, context.AccountName(first.Account()), first.IsCredit(), first.amount).c_str(),
        kReportLineSize);
    ++rows;
    return true;
  });
  if (rows == 0) {
    ByteWriter none;
    none.I16(-1);
    none.TextSlot(DayBookHeading().c_str(), kReportLineSize);
    WriteReply(none.Data());
    return;
  }
  reply.TextSlot(DayBookHeading().c_str(), kReportLineSize);
  reply.TextSlot(DayBookTitle(context.companyName).c_str(), kReportLineSize);
  reply.TextSlot(DayBookDateLine(currentDate.day, currentDate.month, currentDate.year).c_str(), kReportLineSize);
  reply.Data()[0] = static_cast<uint8_t>(rows);
  reply.Data()[1] = static_cast<uint8_t>(rows >> 8);
  WriteReply(reply.Data());
}

void SendDayBookVoucherId(PostingContext& context) {
  RequestReader request(context.request);
  const int row = request.ReadI16();
  // Only rows the day book shows name a voucher.
  const int32_t id = row >= 0 && row < kMaxDayBookRows ? OffsetOfRow(row, ForEachDayBookVoucher) : -1;
  // A row that names no voucher gets no reply: -1 is no voucher id.
  if (id < 0) StopWithText("ERROR 015");
  ByteWriter reply;
  reply.I32(id);
  WriteReply(reply.Data());
}

void DeleteDayBookVoucher(PostingContext& context) {
  RequestReader request(context.request);
  const int row = request.ReadI16();
  const int32_t id = request.ReadI32();
  if (row < 0) StopWithText("Error 016");
  Result<> repaired = RepairTornVouchers(entriesFile);
  if (!repaired) StopWithText(repaired.Message());
  Result<> result = DeleteVoucherAt(entriesFile, id);
  if (!result) StopWithText(result.Message());
  if (!FlushEntriesFile(entriesFile)) StopWithText("Can Not Overwrite");
}

}  // namespace vobk
