#pragma once
// fima's calculator (command 10): an 80-byte slot holding the expression;
// the answer comes back in the same slot, written over the expression.
#include <cstddef>
#include <string>

#include "common/fima_exchange.h"
#include "common/result.h"

namespace common {

class ByteReader;
class ByteWriter;

constexpr std::size_t kCalculatorSlotSize = 80;

struct CalculatorSlot {
  char text[kCalculatorSlotSize] = {};
};
// The request: the expression cut to 79 characters, its NUL, zeros.
CalculatorSlot CalculatorRequestFor(const std::string& expression);
// The text of a slot, up to its NUL (the answer of a reply).
std::string CalculatorSlotText(const CalculatorSlot& slot);

// Request and reply alike: the slot's 80 bytes as they are. Only the
// answer and its NUL are written over the expression, so a reply keeps the
// tail of a longer expression behind them.
void EncodeCalculatorSlot(ByteWriter& out, const CalculatorSlot& slot);
// `cutShort` is the failure's text: the request's or the reply's.
Result<CalculatorSlot> DecodeCalculatorSlot(ByteReader& in, const char* cutShort);
inline Result<CalculatorSlot> DecodeCalculatorRequest(ByteReader& in) {
  return DecodeCalculatorSlot(in, kFimaRequestCutShortText);
}
inline Result<CalculatorSlot> DecodeCalculatorReply(ByteReader& in) {
  return DecodeCalculatorSlot(in, kFimaNoAnswerText);
}

}  // namespace common
