#include "common/voucher_requests.h"

#include "common/byte_codec.h"

namespace common {

void EncodeLineSequence(ByteWriter& out, const std::vector<LineBlock>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out.Bytes(lines[i].data(), kLineNextOffset);
    out.U32(i + 1 < lines.size() ? 1u : 0u);
  }
}

bool DecodeLineSequence(ByteReader& in, std::vector<LineBlock>& lines, std::size_t maxLines) {
  lines.clear();
  while (lines.size() < maxLines && in.Remaining() >= kLineBlockSize) {
    LineBlock block;
    in.Bytes(block.data(), block.size());
    lines.push_back(block);
    const bool more = block[kLineNextOffset] | block[kLineNextOffset + 1] | block[kLineNextOffset + 2] |
                      block[kLineNextOffset + 3];
    if (!more) return true;
  }
  return false;
}

void EncodeCurrentBalancesRequest(ByteWriter& out, const char* standardNarration,
                                  std::span<const double> broughtForward) {
  out.TextSlot(standardNarration, kNarrationSlotSize);
  for (double balance : broughtForward) out.F64(balance);
}

bool DecodeCurrentBalancesReply(ByteReader& in, std::string& narration, std::span<double> balances) {
  if (in.Remaining() < kNarrationSlotSize + 8 * balances.size()) return false;
  narration = in.TextSlot(kNarrationSlotSize);
  for (double& balance : balances) balance = in.F64();
  return in.Ok();
}

void EncodePostVoucherRequest(ByteWriter& out, const std::vector<LineBlock>& lines, const char* standardNarration) {
  EncodeLineSequence(out, lines);
  out.TextSlot(standardNarration, kNarrationSlotSize);
}

bool DecodeNarrationReply(ByteReader& in, std::string& narration) {
  if (in.Remaining() < kNarrationSlotSize) return false;
  narration = in.TextSlot(kNarrationSlotSize);
  return in.Ok();
}

void EncodeVoucherIdRequest(ByteWriter& out, int32_t voucherId) { out.I32(voucherId); }

void EncodeStoreVoucherRequest(ByteWriter& out, int32_t voucherId, const std::vector<LineBlock>& lines) {
  out.I32(voucherId);
  EncodeLineSequence(out, lines);
}

void EncodeDeleteVoucherRequest(ByteWriter& out, int16_t row, int32_t voucherId) {
  out.I16(row);
  out.I32(voucherId);
}

}  // namespace common
