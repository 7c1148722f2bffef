/*
 * Carries the picture command's request and reply over byte streams, with fixed text slots and
 * 16-bit numbers in the same order on both sides. The decoders check lengths before they build a
 * result and answer a bad one with a failure text. In a reply the error flag decides whether sizes
 * and cells follow the message.
 */
#include "common/picture_exchange.h"

#include "common/byte_codec.h"

namespace common {

void EncodePictureRequest(ByteWriter& out, const PictureRequest& request) {
  out.TextSlot(request.name.c_str(), kPictureNameSize);
  out.I16(request.companyNumber);
  out.TextSlot(request.homePath.c_str(), kFimaHomePathSize);
}

Result<PictureRequest> DecodePictureRequest(ByteReader& in) {
  // All 172 bytes must be there before the first read, so no field is filled from a short request.
  if (in.Remaining() < kPictureRequestSize) return Fail(kFimaRequestCutShortText);
  PictureRequest request;
  request.name = in.TextSlot(kPictureNameSize);
  request.companyNumber = in.I16();
  request.homePath = in.TextSlot(kFimaHomePathSize);
  return request;
}

void EncodePictureReply(ByteWriter& out, const PictureReply& reply) {
  out.U8(reply.errorFlag);
  out.TextSlot(reply.message.c_str(), kPictureMessageSize);
  if (reply.errorFlag == 0) {
    out.I16(reply.rows);
    out.I16(reply.columns);
    out.Bytes(reply.cells.data(), reply.cells.size());
  }
}

std::vector<uint8_t> EncodePictureReply(const PictureReply& reply) {
  ByteWriter out;
  EncodePictureReply(out, reply);
  return std::move(out.Data());
}

Result<PictureReply> DecodePictureReply(ByteReader& in) {
  if (in.Remaining() < 1 + kPictureMessageSize) return Fail(kFimaNoAnswerText);
  PictureReply reply;
  reply.errorFlag = in.U8();
  reply.message = in.TextSlot(kPictureMessageSize);
  if (reply.errorFlag != 0) return reply;
  reply.rows = in.I16();
  reply.columns = in.I16();
  // The stream state is tested too, since a reply may end right after its message.
  if (!in.Ok() || reply.rows < 0 || reply.rows > kPictureMaxRows || reply.columns < 0 ||
      reply.columns > kPictureMaxColumns)
    return Fail(kFimaNoAnswerText);
  const std::size_t cells = static_cast<std::size_t>(reply.rows) * reply.columns;
  // Checked before the resize, so memory is taken only for cells that have arrived; the limits
  // allow at most 200 x 250 = 50000.
  if (in.Remaining() < cells) return Fail(kFimaNoAnswerText);
  reply.cells.resize(cells);
  in.Bytes(reply.cells.data(), cells);
  return reply;
}

}  // namespace common
