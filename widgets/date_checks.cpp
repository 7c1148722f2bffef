#include "widgets/date_checks.h"

#include <cstring>

#include "common/byte_codec.h"
#include "common/child_commands.h"
#include "common/child_run.h"
#include "common/company_record.h"
#include "common/date_check_exchange.h"
#include "common/exchange_file.h"
#include "common/file_names.h"

using namespace common;

namespace widgets {

namespace {

// The decimal number of text[from, from + count), read up to the first
// non-digit and never past the end of the text.
int NumberAt(const char* text, std::size_t from, std::size_t count) {
  const std::size_t length = strnlen(text, 19);
  int value = 0;
  for (std::size_t i = from; i < from + count && i < length; ++i) {
    if (text[i] < '0' || text[i] > '9') break;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// Day from characters 0-1, month from 3-4, year from 6-9, masked to their
// fields; no century rule and no length check, as the stored texts have it.
PackedDate DateOfFullText(const char* text) {
  PackedDate date{};
  date.day = static_cast<uint8_t>(NumberAt(text, 0, 2) & 0x1F);
  date.month = static_cast<uint8_t>(NumberAt(text, 3, 2) & 0x0F);
  date.year = static_cast<uint16_t>(NumberAt(text, 6, 4) & 0x7FFF);
  return date;
}

}  // namespace

DateFieldCheck CheckDateField(char* text, std::string& message) {
  const DateCheckRequest sent = DateCheckRequestFor(text);
  ByteWriter request;
  EncodeDateCheckRequest(request, sent);
  ResetExchangeFile();
  if (!WriteExchangeBytes(request.Data())) return DateFieldCheck::NotChecked;
  if (!RunChildProgram(FimaCommand::kCheckDateText) || !exchangeStream.IsOpen()) {
    return DateFieldCheck::NotChecked;
  }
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

uint8_t IsAfterText(const PackedDate& date, const char* text) {
  return PackedDate::IsAfter(date, DateOfFullText(text));
}

uint8_t IsBeforeText(const PackedDate& date, const char* text) {
  return PackedDate::IsBefore(date, DateOfFullText(text));
}

}  // namespace widgets
