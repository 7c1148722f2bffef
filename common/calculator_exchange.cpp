/*
 * Packs an expression into a fixed-size text slot and moves whole slots to and from the byte
 * stream.
 */
#include "common/calculator_exchange.h"

#include "common/byte_codec.h"
#include "common/company_record.h"

namespace common {

CalculatorSlot CalculatorRequestFor(const std::string& expression) {
  CalculatorSlot slot;
  SetSlotText(slot.text, expression.c_str());
  return slot;
}

std::string CalculatorSlotText(const CalculatorSlot& slot) { return SlotText(slot.text); }

void EncodeCalculatorSlot(ByteWriter& out, const CalculatorSlot& slot) { out.Bytes(slot.text, kCalculatorSlotSize); }

Result<CalculatorSlot> DecodeCalculatorSlot(ByteReader& in, const char* cutShort) {
  // Checked before anything is read, so with 79 bytes left the call fails and the reader has not
  // moved.
  if (in.Remaining() < kCalculatorSlotSize) return Fail(cutShort);
  CalculatorSlot slot;
  in.Bytes(slot.text, kCalculatorSlotSize);
  return slot;
}

}  // namespace common
