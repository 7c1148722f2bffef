// Deleting vouchers of the working date, picked from its day book.
#include "acctmain/books/books.h"
#include "acctmain/books/modify_routes.h"
#include "acctmain/books/voucher_exchange.h"
#include "acctmain/company/notice.h"
#include "acctmain/company/program_calls.h"
#include "common/byte_codec.h"
#include "common/child_commands.h"
#include "common/voucher_requests.h"
#include "widgets/ask_yes_no.h"
#include "widgets/key_wait.h"
#include "widgets/message_box.h"

using namespace common;
using namespace widgets;

namespace acctmain {

namespace {

uint8_t Ask(const char* text) { return AskYesNo(text, 190, 200, 450, 280, 7, 11); }

}  // namespace

bool DeletePickedVoucher(int16_t row, int32_t voucherId) {
  if (row < 0 || voucherId < 0) {
    // A voucher that went since the day book was listed: never id -1.
    ShowNotice("Voucher Not Found");
    return false;
  }
  ByteWriter request;
  EncodeDeleteVoucherRequest(request, {row, voucherId});
  if (!Ask("Sure To Delete This Transaction?")) return false;
  return RunVoucherCommand(VobkCommand::kDeleteVoucher, request).Ok();
}

int16_t DeleteVouchers() {
  const int32_t logOutsAtStart = idleLogOutCount;
  for (;;) {
    int32_t voucherId = -1;
    const int16_t row = PickDayBookVoucher(voucherId, 0);
    if (row < 0) return row;
    if (LoggedOutSince(logOutsAtStart) || !companyOpen) return -1;
    // A vanished voucher: the message, then the day book as it is now.
    if (voucherId < 0) {
      DeletePickedVoucher(row, voucherId);
      continue;
    }
    DeletePickedVoucher(row, voucherId);
    if (LoggedOutSince(logOutsAtStart) || !companyOpen) return -1;
    if (!Ask("Delete Another ?")) return -1;
  }
}

}  // namespace acctmain
