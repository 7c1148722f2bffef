#include "acctmain/books/books.h"
#include "acctmain/books/report_run.h"
#include "acctmain/books/report_screens.h"
#include "common/byte_codec.h"
#include "common/exchange_file.h"
#include "common/exchange_requests.h"
#include "widgets/key_wait.h"
#include "widgets/screen_basics.h"
#include "acctmain/company/program_calls.h"
#include "widgets/list_picker.h"
#include "widgets/report_heading.h"
#include "widgets/screen_state.h"

using namespace common;
using namespace widgets;

namespace acctmain {

namespace {
constexpr int16_t kMonthVouchersCommand = 6;
constexpr int16_t kMonthVoucherIdCommand = 7;
}  // namespace

int16_t PickMonthVoucher(int16_t monthRow, int32_t& voucherId, int16_t account) {
  ByteWriter request;
  request.I16(monthRow);
  request.I16(account);
  std::vector<uint8_t> bytes;
  if (!RunReport(kMonthVouchersCommand, request.Data(), bytes)) return -1;
  ByteReader in(bytes);
  MonthVouchersReply reply;
  if (!ReplyUsable(DecodeMonthVouchers(in, reply))) return -1;
  if (reply.lines.empty()) {
    ShowStatusLine("No Voucher");
    GetKey();
    ShowStatusLine("");
    return -1;
  }
  if (screenDirty == 1) DrawStatusPanel();
  ReadHeadingsFrom(in.Position());
  std::vector<const char*> rows = RowTexts(reply.lines);
  const int16_t r = PickFromList(8, 96, 540, 380, rows.data(), static_cast<int16_t>(rows.size()), 15, 12, 0, 10, 1,
                                 reply.title.c_str(), 1, 0, 0, 1, 0, "", "", kPlainList, 0, nullptr, nullptr, 0, 0,
                                 0, "");
  if (r < 0) return r;
  if (!ResetExchangeFile() || !WriteThreeShorts(r, monthRow, account) || !RunReport(kMonthVoucherIdCommand, bytes))
    return -1;
  ByteReader idReply(bytes);
  if (!ReplyUsable(DecodeVoucherId(idReply, voucherId))) return -1;
  return r;
}

int16_t BrowseMonthVouchers(int16_t account, int16_t monthRow) {
  const int32_t logOuts = idleLogOutCount;
  for (;;) {
    int32_t voucherId = -1;
    const int16_t r = PickMonthVoucher(monthRow, voucherId, account);
    if (r < 0) return r;
    ModifyVoucher(voucherId);
    if (CompanyClosedSince(logOuts)) return -1;
    ClearScreen(0);
  }
}

}  // namespace acctmain
