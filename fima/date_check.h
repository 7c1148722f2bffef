#pragma once
// The date check (command 8): a typed "dd-mm-yy" with its year expanded, or
// the reason it is no date.
#include <cstdint>
#include <string>
#include <vector>

namespace fima {

constexpr std::size_t kDateRequestSize = 9;
constexpr std::size_t kDateReplyTextSize = 12;
constexpr std::size_t kDateReplyMessageSize = 80;
constexpr std::size_t kDateReplySize = kDateReplyTextSize + 1 + kDateReplyMessageSize;
static_assert(kDateReplySize == 93);

struct DateCheckReply {
  std::string dateText;  // expanded when valid, as received when not
  uint8_t errorFlag = 0;
  std::string message;   // only when errorFlag is 1
};

// `received` is the request's text, read bounded from its 9-byte slot.
DateCheckReply CheckDate(const std::string& received);
std::vector<uint8_t> EncodeDateCheckReply(const DateCheckReply& reply);

}  // namespace fima
