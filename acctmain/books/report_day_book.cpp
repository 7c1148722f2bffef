/*
 * Lists the day book and turns the picked row into a voucher id, which takes two vobk runs: one
 * for the rows, one that is given the row number and answers the id. The browse loop modifies that
 * voucher and then fetches the list afresh, until a pick gives nothing or the company is closed.
 */
#include "acctmain/books/books.h"
#include "acctmain/books/report_run.h"
#include "common/byte_codec.h"
#include "common/child_commands.h"
#include "common/report_requests.h"
#include "widgets/key_wait.h"
#include "widgets/list_picker.h"
#include "widgets/report_heading.h"
#include "widgets/screen_basics.h"

using namespace common;
using namespace widgets;

namespace acctmain {

int16_t PickDayBookVoucher(int32_t& voucherId, uint8_t print) {
  const Result<std::vector<uint8_t>> bytes = RunReport(VobkCommand::kDayBook, {});
  if (!bytes) return -1;
  ByteReader in(*bytes);
  const Result<DayBookReply> decoded = DecodeDayBook(in);
  if (!ReplyUsable(decoded)) return -1;
  const DayBookReply& reply = *decoded;
  ClearScreen(0);
  ReadHeadingsFrom(in.Position());
  // The table points into reply.rows, so the decoded reply has to outlive the pick.
  std::vector<const char*> rows = RowTexts(reply.rows);
  const int16_t r = PickFromList({1, 110, 678, 412}, rows.data(), static_cast<int16_t>(rows.size()),
                                 {.topGap = 14,
                                  .textXOffset = 10,
                                  .titled = 1,
                                  .title = reply.listTitle.c_str(),
                                  .drawTrail = 1,
                                  .print = print,
                                  .printTextA = reply.listTitle.c_str(),
                                  .printTextB = " ",
                                  .reportType = kDayBookList,
                                  .totalLine = "Total Unknown"});
  if (r < 0) return -1;
  ByteWriter request;
  // The request carries the row number alone, so the day book must not change between the two
  // runs, or the row could stand for another voucher.
  EncodeDayBookVoucherRequest(request, {r});
  const Result<std::vector<uint8_t>> idBytes = RunReport(VobkCommand::kDayBookVoucherId, request.Data());
  if (!idBytes) return -1;
  ByteReader idReply(*idBytes);
  const Result<VoucherIdReply> id = DecodeVoucherId(idReply);
  if (!ReplyUsable(id)) return -1;
  // Written only at the very end: on each failure above, the caller's id is left as it was.
  voucherId = id->voucherId;
  return r;
}

int16_t BrowseDayBook(uint8_t print) {
  const int32_t logOuts = idleLogOutCount;
  int32_t voucherId = -1;
  while (PickDayBookVoucher(voucherId, print) >= 0) {
    ModifyVoucher(voucherId);
    if (CompanyClosedSince(logOuts)) return -1;
    ClearScreen(0);
  }
  return -3;
}

}  // namespace acctmain
