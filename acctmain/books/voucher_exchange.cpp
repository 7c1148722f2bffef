/*
 * Carries one voucher command to vobk and back: it empties the exchange file, writes the request,
 * runs the program and returns the reply bytes undecoded. A failure is shown to the user here, so
 * callers just stop and add no message of their own.
 */
#include "acctmain/books/voucher_exchange.h"

#include <string>
#include <utility>

#include "acctmain/state/child_reply.h"
#include "acctmain/state/notice.h"
#include "common/exchange_file.h"

using namespace common;

namespace acctmain {

namespace {

// The default covers the commands that post, rewrite or replace a voucher.
const char* WhatFailed(VobkCommand code) {
  switch (code) {
    case VobkCommand::kDeleteVoucher: return "Voucher Not Deleted";
    case VobkCommand::kLoadVoucher: return "Voucher Not Read";
    case VobkCommand::kNarrationAndBalances: return "Balances Not Read";
    default: return "Voucher Not Saved";
  }
}

}  // namespace

Result<std::vector<uint8_t>> RunVoucherCommand(VobkCommand code, const ByteWriter& request) {
  const std::string failure = std::string(WhatFailed(code)) + ":";
  if (!ResetExchangeFile() || !WriteExchangeBytes(request.Data())) {
    // Closed here because a failed write ends the call before RunChild.
    exchangeStream.Close();
    const std::string notWritten = failure + "\rExchange File Not Written";
    ShowNotice(notWritten);
    return Fail(notWritten);
  }
  // What vobk could not do it has said on its console; the reply is not its answer.
  Result<std::vector<uint8_t>> run = RunChild({.command = code, .failureText = failure, .failureGivesReason = true});
  if (!run) ShowNotice(run.Message());
  return run;
}

}  // namespace acctmain
