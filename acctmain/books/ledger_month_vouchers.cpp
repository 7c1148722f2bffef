/*
 * Lists the vouchers behind one month row of an account's ledger and opens the chosen one.
 * PickMonthVoucher makes two report runs, the first for the lines to show and the second to turn
 * the picked row into a voucher id. BrowseMonthVouchers repeats this and passes each id to
 * ModifyVoucher until the list is left, a run fails or the company is closed.
 */
#include "acctmain/books/books.h"
#include "acctmain/books/report_run.h"
#include "acctmain/books/report_screens.h"
#include "acctmain/books/status_panel.h"
#include "common/byte_codec.h"
#include "common/child_commands.h"
#include "common/exchange_file.h"
#include "common/report_requests.h"
#include "widgets/key_wait.h"
#include "widgets/list_picker.h"
#include "widgets/report_heading.h"
#include "widgets/screen_basics.h"
#include "widgets/screen_state.h"

using namespace common;
using namespace widgets;

namespace acctmain {

int16_t PickMonthVoucher(int16_t monthRow, int32_t& voucherId, int16_t account) {
  ByteWriter request;
  EncodeMonthVouchersRequest(request, {monthRow, account});
  const Result<std::vector<uint8_t>> bytes = RunReport(VobkCommand::kMonthVouchers, request.Data());
  if (!bytes) return -1;
  ByteReader in(*bytes);
  const Result<MonthVouchersReply> decoded = DecodeMonthVouchers(in);
  if (!ReplyUsable(decoded)) return -1;
  const MonthVouchersReply& reply = *decoded;
  // With nothing to pick, the message stays until a key is pressed, and -1 then takes the user
  // back to the months.
  if (reply.lines.empty()) {
    ShowStatusLine("No Voucher");
    GetKey();
    ShowStatusLine("");
    return -1;
  }
  if (screenDirty == 1) DrawStatusPanel();
  ReadHeadingsFrom(in.Position());
  std::vector<const char*> rows = RowTexts(reply.lines);
  const int16_t r = PickFromList({8, 96, 540, 380}, rows.data(), static_cast<int16_t>(rows.size()),
                                 {.topGap = 15,
                                  .rowGap = 12,
                                  .textXOffset = 10,
                                  .titled = 1,
                                  .title = reply.title.c_str(),
                                  .saveBackground = 1,
                                  .drawTrail = 1});
  if (r < 0) return r;
  // Row, month and account together name the voucher, so all three go out again. voucherId is
  // written only once this second reply has proved usable.
  ByteWriter idRequest;
  EncodeMonthVoucherRequest(idRequest, {r, monthRow, account});
  const Result<std::vector<uint8_t>> idBytes = RunReport(VobkCommand::kMonthVoucherId, idRequest.Data());
  if (!idBytes) return -1;
  ByteReader idReply(*idBytes);
  const Result<VoucherIdReply> id = DecodeVoucherId(idReply);
  if (!ReplyUsable(id)) return -1;
  voucherId = id->voucherId;
  return r;
}

int16_t BrowseMonthVouchers(int16_t account, int16_t monthRow) {
  const int32_t logOuts = idleLogOutCount;
  for (;;) {
    // The list is fetched anew on each pass, since ModifyVoucher may have changed what belongs in
    // it.
    int32_t voucherId = -1;
    const int16_t r = PickMonthVoucher(monthRow, voucherId, account);
    if (r < 0) return r;
    ModifyVoucher(voucherId);
    if (CompanyClosedSince(logOuts)) return -1;
    ClearScreen(0);
  }
}

}  // namespace acctmain
