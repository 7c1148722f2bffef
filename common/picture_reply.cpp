/*
 * Turns a picture reply into a byte vector and back, with a plain true or false as the decoder's
 * verdict.
 */
#include "common/picture_reply.h"

#include "common/byte_codec.h"

namespace common {

std::vector<uint8_t> EncodePictureReply(const PictureReply& reply) {
  ByteWriter out;
  out.U8(reply.errorFlag);
  out.TextSlot(reply.message.c_str(), kPictureMessageSize);
  if (reply.errorFlag == 0) {
    out.I16(reply.rows);
    out.I16(reply.columns);
    out.Bytes(reply.cells.data(), reply.cells.size());
  }
  return out.Data();
}

bool DecodePictureReply(const std::vector<uint8_t>& bytes, PictureReply& reply) {
  ByteReader in(bytes);
  // Clears what an earlier reply left in the caller's object.
  reply = PictureReply{};
  reply.errorFlag = in.U8();
  reply.message = in.TextSlot(kPictureMessageSize);
  if (reply.errorFlag != 0) return in.Ok();
  reply.rows = in.I16();
  reply.columns = in.I16();
  // The sizes are checked before they are multiplied, which keeps the resize below to 50000 cells.
  if (!in.Ok() || reply.rows < 0 || reply.rows > kPictureMaxRows || reply.columns < 0 ||
      reply.columns > kPictureMaxColumns)
    return false;
  reply.cells.resize(static_cast<std::size_t>(reply.rows) * reply.columns);
  in.Bytes(reply.cells.data(), reply.cells.size());
  // Catches a reply with fewer cells than its sizes promise.
  return in.Ok();
}

}  // namespace common
