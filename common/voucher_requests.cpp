/*
 * Encodes and decodes the voucher and balance messages, each as fields in a fixed order. Voucher
 * lines travel without a count: each block ends in a `next` field that tells whether another
 * follows, so what comes after the lines is found only by reading them through. Encoders write the
 * narration as a fixed slot. Decoders test the length before they take a block or a slot, and pass
 * the first failure up as the Result.
 */
#include "common/voucher_requests.h"

#include "common/balance_requests.h"
#include "common/byte_codec.h"
#include "common/chart_block.h"

namespace common {

namespace {

// Lets one line decoder serve both directions, with the failure texts of a request or of a reply.
struct SequenceTexts {
  const char* tooMany;
  const char* cutShort;
};
constexpr SequenceTexts kRequestTexts{kTooManyRequestLinesText, kRequestIncompleteText};
constexpr SequenceTexts kReplyTexts{kVoucherTooLongText, kVoucherCutShortText};

// Blocks up to and with the first whose next is zero.
Result<std::vector<LineBlock>> DecodeLineSequence(ByteReader& in, std::size_t maxLines, const SequenceTexts& texts,
                                                  const LineCheck& check) {
  std::vector<LineBlock> lines;
  for (;;) {
    // Tested before the next block is read, so exactly maxLines lines pass if the last has a zero
    // `next`; a further one fails.
    if (lines.size() >= maxLines) return Fail(texts.tooMany);
    if (in.Remaining() < kLineBlockSize) return Fail(texts.cutShort);
    LineBlock block;
    in.Bytes(block.data(), block.size());
    // Runs before the line is kept, and its failure ends the decoding. An empty check accepts
    // every line.
    if (check) ORVANTA_TRY(check(block));
    lines.push_back(block);
    // Only zero or not zero counts, so the byte order of the field does not matter here.
    const bool more =
        block[kLineNextOffset] | block[kLineNextOffset + 1] | block[kLineNextOffset + 2] | block[kLineNextOffset + 3];
    if (!more) return lines;
  }
}

// A request's narration: 199 characters at most, whatever the slot's last byte.
Result<std::string> ReadRequestNarration(ByteReader& in) {
  if (in.Remaining() < kNarrationSlotSize) return Fail(kRequestIncompleteText);
  std::string text = in.TextSlot(kNarrationSlotSize - 1);
  // Steps over the slot's last byte, so the reader stands at the field after the slot.
  in.Skip(1);
  return text;
}

}  // namespace

// The blocks' own `next` values are not sent: three lines go out with 1, 1, 0. An empty list
// writes nothing, while the decoder expects at least one block, so callers need to pass a line.
void EncodeLineSequence(ByteWriter& out, const std::vector<LineBlock>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out.Bytes(lines[i].data(), kLineNextOffset);
    out.U32(i + 1 < lines.size() ? 1u : 0u);
  }
}

void EncodeCurrentBalancesRequest(ByteWriter& out, const CurrentBalancesRequest& request) {
  out.TextSlot(request.standardNarration.c_str(), kNarrationSlotSize);
  for (double balance : request.broughtForward) out.F64(balance);
}

Result<CurrentBalancesRequest> DecodeCurrentBalancesRequest(ByteReader& in, int accountCount) {
  CurrentBalancesRequest request;
  ORVANTA_TRY_ASSIGN(request.standardNarration, ReadRequestNarration(in));
  ORVANTA_TRY_ASSIGN(request.broughtForward, ReadDoubles(in, accountCount, kRequestIncompleteText));
  return request;
}

void EncodeCurrentBalancesReply(ByteWriter& out, const CurrentBalancesReply& reply) {
  out.TextSlot(reply.narration.c_str(), kNarrationSlotSize);
  for (double balance : reply.balances) out.F64(balance);
}

Result<CurrentBalancesReply> DecodeCurrentBalancesReply(ByteReader& in, int accountCount) {
  // A negative count is taken as no accounts; the cast alone would make it huge.
  const std::size_t accounts = accountCount > 0 ? static_cast<std::size_t>(accountCount) : 0;
  // The first test keeps the unsigned subtraction from wrapping. Dividing avoids a product that
  // could overflow: for 3 accounts, 23 bytes after the slot give 2 and fail, 24 give 3 and pass.
  if (in.Remaining() < kNarrationSlotSize || (in.Remaining() - kNarrationSlotSize) / 8 < accounts)
    return Fail(kBalancesReplyText);
  CurrentBalancesReply reply;
  // A reply's narration is read from the whole slot, while a request's leaves out the last byte.
  reply.narration = in.TextSlot(kNarrationSlotSize);
  reply.balances.resize(accounts);
  for (double& balance : reply.balances) balance = in.F64();
  return reply;
}

void EncodePostVoucherRequest(ByteWriter& out, const PostVoucherRequest& request) {
  EncodeLineSequence(out, request.lines);
  out.TextSlot(request.standardNarration.c_str(), kNarrationSlotSize);
}

Result<PostVoucherRequest> DecodePostVoucherRequest(ByteReader& in, const LineCheck& check) {
  PostVoucherRequest request;
  // The lines must be decoded first, since their last block marks where the narration starts.
  ORVANTA_TRY_ASSIGN(request.lines, DecodeLineSequence(in, kMaxRequestLines, kRequestTexts, check));
  ORVANTA_TRY_ASSIGN(request.standardNarration, ReadRequestNarration(in));
  return request;
}

void EncodeNarrationReply(ByteWriter& out, const NarrationReply& reply) {
  out.TextSlot(reply.narration.c_str(), kNarrationSlotSize);
}

Result<NarrationReply> DecodeNarrationReply(ByteReader& in) {
  if (in.Remaining() < kNarrationSlotSize) return Fail(kNarrationReplyText);
  NarrationReply reply;
  reply.narration = in.TextSlot(kNarrationSlotSize);
  return reply;
}

void EncodeVoucherIdRequest(ByteWriter& out, const VoucherIdRequest& request) { out.I32(request.voucherId); }

Result<VoucherIdRequest> DecodeVoucherIdRequest(ByteReader& in) {
  VoucherIdRequest request;
  request.voucherId = in.I32();
  return WholeOr(in, request, kRequestIncompleteText);
}

void EncodeLoadedVoucherReply(ByteWriter& out, const LoadedVoucherReply& reply) {
  EncodeLineSequence(out, reply.lines);
}

Result<LoadedVoucherReply> DecodeLoadedVoucherReply(ByteReader& in, std::size_t maxLines) {
  LoadedVoucherReply reply;
  // The caller sets the limit here, and the empty check leaves the lines' contents unexamined.
  ORVANTA_TRY_ASSIGN(reply.lines, DecodeLineSequence(in, maxLines, kReplyTexts, {}));
  return reply;
}

void EncodeStoreVoucherRequest(ByteWriter& out, const StoreVoucherRequest& request) {
  out.I32(request.voucherId);
  EncodeLineSequence(out, request.lines);
}

Result<StoreVoucherRequest> DecodeStoreVoucherRequest(ByteReader& in, const LineCheck& check) {
  StoreVoucherRequest request;
  request.voucherId = in.I32();
  // Tested before the lines, so that `check` does not run for a request whose voucher id is
  // incomplete.
  if (!in.Ok()) return Fail(kRequestIncompleteText);
  ORVANTA_TRY_ASSIGN(request.lines, DecodeLineSequence(in, kMaxRequestLines, kRequestTexts, check));
  return request;
}

void EncodeDeleteVoucherRequest(ByteWriter& out, const DeleteVoucherRequest& request) {
  out.I16(request.row);
  out.I32(request.voucherId);
}

Result<DeleteVoucherRequest> DecodeDeleteVoucherRequest(ByteReader& in) {
  DeleteVoucherRequest request;
  request.row = in.I16();
  request.voucherId = in.I32();
  return WholeOr(in, request, kRequestIncompleteText);
}

}  // namespace common
