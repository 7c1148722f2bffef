/*
 * Carries the working environment reply, whose length depends on its two flags, and the
 * fixed-length clean-up request. Encoder and decoder both ask HasList(), so they agree on whether
 * the list and the last number follow the head.
 */
#include "common/environment_exchange.h"

#include "common/byte_codec.h"

namespace common {

void EncodeEnvironmentReply(ByteWriter& out, const EnvironmentReply& reply) {
  out.U8(reply.fatal);
  out.U8(reply.errorFlag);
  out.TextSlot(reply.message.c_str(), kEnvironmentMessageSize);
  // With either flag set, the reply ends here after 82 bytes.
  if (!reply.HasList()) return;
  EncodeCompanyList(out, reply.list);
  out.I16(reply.lastValidCompanyNumber);
}

Result<EnvironmentReply> DecodeEnvironmentReply(ByteReader& in) {
  if (in.Remaining() < kEnvironmentReplyHeadSize) return Fail(kFimaNoAnswerText);
  EnvironmentReply reply;
  reply.fatal = in.U8();
  reply.errorFlag = in.U8();
  reply.message = in.TextSlot(kEnvironmentMessageSize);
  if (!reply.HasList()) return reply;
  // The length test covers the list and the number behind it, 5942 bytes, and runs before the list
  // is decoded.
  if (in.Remaining() < kCompanyListSize + 2 || !DecodeCompanyList(in, reply.list))
    return Fail(kEnvironmentListDamagedText);
  reply.lastValidCompanyNumber = in.I16();
  return reply;
}

void EncodeCleanUpRequest(ByteWriter& out, const CleanUpRequest& request) {
  out.TextSlot(request.homePath.c_str(), kFimaHomePathSize);
}

Result<CleanUpRequest> DecodeCleanUpRequest(ByteReader& in) {
  if (in.Remaining() < kCleanUpRequestSize) return Fail(kFimaRequestCutShortText);
  return CleanUpRequest{in.TextSlot(kFimaHomePathSize)};
}

}  // namespace common
