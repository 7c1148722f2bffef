#include "widgets/date_field_check.h"

#include <cstdint>
#include <cstring>

#include "common/byte_codec.h"
#include "common/child_run.h"
#include "common/company_record.h"
#include "common/date_check_exchange.h"
#include "common/exchange_file.h"
#include "common/file_names.h"

using namespace common;

namespace widgets {

namespace {

constexpr int16_t kDateCheckCommand = 8;

}  // namespace

DateFieldCheck CheckDateField(char* text, std::string& message) {
  const DateCheckRequest sent = DateCheckRequestFor(text);
  ByteWriter request;
  EncodeDateCheckRequest(request, sent);
  ResetExchangeFile();
  if (!WriteExchangeBytes(request.Data())) return DateFieldCheck::NotChecked;
  const ChildRunResult run = RunChildProgram(fileNameTable[kFimaFile], kDateCheckCommand);
  if (!run.Succeeded() || !run.exchangeReopened) return DateFieldCheck::NotChecked;
  std::vector<uint8_t> bytes(kDateReplySize);
  if (!ReadExchangeBytes(bytes.data(), bytes.size())) return DateFieldCheck::NotChecked;
  ByteReader in(bytes);
  const Result<DateCheckReply> reply = DecodeDateCheckReply(in);
  if (!reply.Ok()) return DateFieldCheck::NotChecked;
  if (reply->errorFlag != 0) {
    message = reply->message;
    return DateFieldCheck::Invalid;
  }
  // Only a whole date of the expected form replaces what was typed.
  if (reply->dateText.size() != 10 || std::strncmp(reply->dateText.c_str(), sent.text, 6) != 0)
    return DateFieldCheck::NotChecked;
  SetSlotText(text, kDateReplyTextSize, reply->dateText.c_str());
  return DateFieldCheck::Valid;
}

}  // namespace widgets
