#include "acctmain/books/voucher_exchange.h"

#include <string>
#include <utility>

#include "acctmain/company/child_reply.h"
#include "acctmain/company/notice.h"
#include "common/exchange_file.h"

using namespace common;

namespace acctmain {

namespace {

const char* WhatFailed(VobkCommand code) {
  switch (code) {
    case VobkCommand::kDeleteVoucher:
      return "Voucher Not Deleted";
    case VobkCommand::kLoadVoucher:
      return "Voucher Not Read";
    case VobkCommand::kNarrationAndBalances:
      return "Balances Not Read";
    default:
      return "Voucher Not Saved";
  }
}

}  // namespace

bool RunVoucherCommand(VobkCommand code, const ByteWriter& request, std::vector<uint8_t>& reply) {
  reply.clear();
  const std::string failure = std::string(WhatFailed(code)) + ":";
  if (!ResetExchangeFile() || !WriteExchangeBytes(request.Data())) {
    exchangeStream.Close();
    ShowNotice(failure + "\rExchange File Not Written");
    return false;
  }
  // What vobk could not do it has said on its console; the reply is not its answer.
  Result<std::vector<uint8_t>> run = RunChild({.command = code, .failureText = failure, .failureGivesReason = true});
  if (!run) {
    ShowNotice(run.Message());
    return false;
  }
  reply = std::move(*run);
  return true;
}

}  // namespace acctmain
