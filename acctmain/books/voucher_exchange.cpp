#include "acctmain/books/voucher_exchange.h"

#include <cstdio>
#include <string>

#include "common/child_commands.h"
#include "common/exchange_file.h"
#include "common/file_names.h"
#include "platform/dos.h"
#include "widgets/message_box.h"

using namespace common;
using namespace widgets;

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

void ShowFailure(VobkCommand code, const char* why) {
  char text[120];
  std::snprintf(text, sizeof text, "%s:\r%s", WhatFailed(code), why);
  ShowMessageBox(text, 200, 200, 450, 260);
}

}  // namespace

bool RunVoucherCommand(VobkCommand code, const ByteWriter& request, std::vector<uint8_t>& reply) {
  reply.clear();
  if (!ResetExchangeFile() || !WriteExchangeBytes(request.Data())) {
    exchangeStream.Close();
    ShowFailure(code, "Exchange File Not Written");
    return false;
  }
  const Result<> run = RunChildProgram(code);
  if (!run) {
    // What vobk could not do it has said on its console; the reply is not its answer.
    ShowFailure(code, run.Message().c_str());
    return false;
  }
  exchangeStream.Close();
  if (!dos::ReadWholeFile(fileNameTable[kExchangeFile], reply)) reply.clear();
  ReopenExchangeFile();
  return true;
}

}  // namespace acctmain
