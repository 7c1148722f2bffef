/*
 * Checks a typed date by way of the exchange file: nine bytes go out, a child program runs, and a
 * 12-byte text, an error byte and, for a refusal, an 80-byte reason are read back in that order.
 * The caller's text changes only on Valid.
 */
#include "widgets/date_field_check.h"

#include <cstdint>
#include <cstring>

#include "common/child_run.h"
#include "common/exchange_file.h"
#include "common/file_names.h"

using namespace common;

namespace widgets {

namespace {

constexpr int16_t kDateCheckCommand = 8;
constexpr std::size_t kRequestSize = 9;
constexpr std::size_t kReplyTextSize = 12;
constexpr std::size_t kMessageSize = 80;

}  // namespace

DateFieldCheck CheckDateField(char* text, std::string& message) {
  char sent[kRequestSize] = {};
  // The ninth byte stays zero and ends the text.
  std::memcpy(sent, text, 8);
  ResetExchangeFile();
  if (!WriteExchangeBytes(sent, kRequestSize)) return DateFieldCheck::NotChecked;
  if (!RunChildProgram(fileNameTable[kFimaFile], kDateCheckCommand) || !exchangeStream.IsOpen()) {
    return DateFieldCheck::NotChecked;
  }
  char reply[kReplyTextSize + 1] = {};
  uint8_t error = 1;
  char reason[kMessageSize + 1] = {};
  if (!ReadExchangeBytes(reply, kReplyTextSize) || !ReadExchangeBytes(&error, 1)) return DateFieldCheck::NotChecked;
  if (error != 0) {
    ReadExchangeBytes(reason, kMessageSize);
    message = reason;
    return DateFieldCheck::Invalid;
  }
  // Only a whole date of the expected form replaces what was typed.
  if (std::strlen(reply) != 10 || std::strncmp(reply, sent, 6) != 0) return DateFieldCheck::NotChecked;
  // The reply is ten characters and a zero by now, so the copy ends the text too.
  std::memcpy(text, reply, kReplyTextSize);
  return DateFieldCheck::Valid;
}

}  // namespace widgets
