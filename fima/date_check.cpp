/*
 * Checks a typed date by fixed positions: day at 0, month at 3, two-digit year at 6. The year is
 * expanded first, so that the day can be judged against the full year. A refused date is still a
 * served command: the reply carries the flag and the reason, and the exit status is 1 only when
 * the request or the reply fails.
 */
#include "fima/date_check.h"

#include <cstdio>

#include "common/company_record.h"
#include "fima/command_io.h"
#include "fima/frame.h"

using namespace common;

namespace fima {

namespace {

// Leading digits of text[from], at most `width` of them; none gives 0.
int LeadingNumber(const std::string& text, std::size_t from, std::size_t width) {
  int n = 0;
  for (std::size_t i = from; i < text.size() && i < from + width; ++i) {
    if (text[i] < '0' || text[i] > '9') break;
    n = n * 10 + (text[i] - '0');
  }
  return n;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int MonthLength(int month, int year) {
  static const int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && IsLeapYear(year)) return 29;
  return kLengths[month - 1];
}

}  // namespace

DateCheckReply CheckDate(const std::string& received) {
  int yy = LeadingNumber(received, 6, 2);
  // 70 becomes 2070 and 71 becomes 1971, so every result lies within 1971-2070.
  int year = yy <= 70 ? 2000 + yy : 1900 + yy;
  std::string expanded = received.substr(0, 6) + std::to_string(year);
  int day = LeadingNumber(expanded, 0, 2);
  int month = LeadingNumber(expanded, 3, 2);

  DateCheckReply reply;
  // The month is tested before MonthLength uses month - 1 as an index. "29-02-24" passes, as 2024
  // is a leap year; "29-02-23" fails and gets the leap year message.
  if (month >= 1 && month <= 12 && day >= 1 && day <= MonthLength(month, year)) {
    reply.dateText = expanded;
    return reply;
  }
  char message[kDateReplyMessageSize];
  if (day == 29 && month == 2) {
    std::snprintf(message, sizeof message, "Error: Year %d is Not A Leap Year", year);
  } else {
    std::snprintf(message, sizeof message, "Invalid Date %s\r Year Accepted Between 1971-2070", expanded.c_str());
  }
  // A refused text goes back as it was typed, without the expanded year.
  reply.dateText = received;
  reply.errorFlag = 1;
  reply.message = message;
  return reply;
}

int CheckDateText() {
  Result<DateCheckRequest> request = ReadRequestRecord(kDateRequestSize, &DecodeDateCheckRequest);
  if (!request.Ok()) return 1;
  return WriteReplyRecord(CheckDate(SlotText(request->text)), &EncodeDateCheckReply) ? 0 : 1;
}

}  // namespace fima
