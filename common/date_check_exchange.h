#pragma once
// fima's date check (command 8): the date as typed, "dd-mm-yy"; the answer
// is the date with its year expanded (or as typed when it is no date), a
// flag and the reason.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/fima_exchange.h"
#include "common/result.h"

namespace common {

class ByteReader;
class ByteWriter;

constexpr std::size_t kDateRequestSize = 9;
constexpr std::size_t kDateReplyTextSize = 12;
constexpr std::size_t kDateReplyMessageSize = 80;
constexpr std::size_t kDateReplySize = kDateReplyTextSize + 1 + kDateReplyMessageSize;
static_assert(kDateReplySize == 93);

struct DateCheckRequest {
  // The field's first 8 bytes as they lie, then a 0.
  char text[kDateRequestSize] = {};
};

struct DateCheckReply {
  std::string dateText;  // expanded when valid, as received when not
  uint8_t errorFlag = 0;
  std::string message;  // only when errorFlag is 1
};

// The request for a typed field: its first 8 bytes.
DateCheckRequest DateCheckRequestFor(const char* field);

void EncodeDateCheckRequest(ByteWriter& out, const DateCheckRequest& request);
Result<DateCheckRequest> DecodeDateCheckRequest(ByteReader& in);

void EncodeDateCheckReply(ByteWriter& out, const DateCheckReply& reply);
std::vector<uint8_t> EncodeDateCheckReply(const DateCheckReply& reply);
Result<DateCheckReply> DecodeDateCheckReply(ByteReader& in);

}  // namespace common
