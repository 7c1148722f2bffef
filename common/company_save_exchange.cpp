/*
 * Packs the company save request and its reply into fixed-length blocks and unpacks them in the
 * same field order. Both decoders test the remaining length before reading, so a short block
 * becomes a failure instead of a partly filled result.
 */
#include "common/company_save_exchange.h"

#include "common/byte_codec.h"

namespace common {

void EncodeCompanySaveRequest(ByteWriter& out, const CompanySaveRequest& request) {
  EncodeCompanyRecord(out, request.record);
  out.I16(request.companyNumber);
  out.U8(request.createFlag);
  out.TextSlot(request.homePath.c_str(), kFimaHomePathSize);
}

Result<CompanySaveRequest> DecodeCompanySaveRequest(ByteReader& in) {
  // The request needs 884 + 2 + 1 + 90 = 977 bytes. DecodeCompanyRecord cannot report a shortage,
  // so it has to be ruled out here.
  if (in.Remaining() < kCompanySaveRequestSize) return Fail(kFimaRequestCutShortText);
  CompanySaveRequest request;
  request.record = DecodeCompanyRecord(in);
  request.companyNumber = in.I16();
  request.createFlag = in.U8();
  request.homePath = in.TextSlot(kFimaHomePathSize);
  return request;
}

void EncodeCompanySaveReply(ByteWriter& out, const CompanySaveReply& reply) {
  out.U8(reply.errorFlag);
  out.TextSlot(reply.message.c_str(), kCompanySaveMessageSize);
}

Result<CompanySaveReply> DecodeCompanySaveReply(ByteReader& in) {
  if (in.Remaining() < kCompanySaveReplySize) return Fail(kFimaNoAnswerText);
  CompanySaveReply reply;
  reply.errorFlag = in.U8();
  reply.message = in.TextSlot(kCompanySaveMessageSize);
  return reply;
}

}  // namespace common
