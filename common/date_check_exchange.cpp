/*
 * Builds the date check request from a typed field and carries request and reply through
 * fixed-length blocks. The date is passed on as characters and not examined here; the decoders
 * only make sure that enough bytes remain.
 */
#include "common/date_check_exchange.h"

#include <cstring>

#include "common/byte_codec.h"

namespace common {

DateCheckRequest DateCheckRequestFor(const char* field) {
  DateCheckRequest request;
  // Copies 8 bytes without stopping at a NUL, so field must point to at least 8 readable bytes.
  // The ninth byte keeps its initial 0 and ends the text.
  std::memcpy(request.text, field, kDateRequestSize - 1);
  return request;
}

void EncodeDateCheckRequest(ByteWriter& out, const DateCheckRequest& request) {
  out.Bytes(request.text, kDateRequestSize);
}

Result<DateCheckRequest> DecodeDateCheckRequest(ByteReader& in) {
  if (in.Remaining() < kDateRequestSize) return Fail(kFimaRequestCutShortText);
  DateCheckRequest request;
  in.Bytes(request.text, kDateRequestSize);
  return request;
}

void EncodeDateCheckReply(ByteWriter& out, const DateCheckReply& reply) {
  out.TextSlot(reply.dateText.c_str(), kDateReplyTextSize);
  out.U8(reply.errorFlag);
  out.TextSlot(reply.message.c_str(), kDateReplyMessageSize);
}

std::vector<uint8_t> EncodeDateCheckReply(const DateCheckReply& reply) {
  ByteWriter out;
  EncodeDateCheckReply(out, reply);
  return std::move(out.Data());
}

Result<DateCheckReply> DecodeDateCheckReply(ByteReader& in) {
  if (in.Remaining() < kDateReplySize) return Fail(kFimaNoAnswerText);
  DateCheckReply reply;
  reply.dateText = in.TextSlot(kDateReplyTextSize);
  reply.errorFlag = in.U8();
  reply.message = in.TextSlot(kDateReplyMessageSize);
  return reply;
}

}  // namespace common
