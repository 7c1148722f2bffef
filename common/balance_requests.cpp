/*
 * Turns the balance commands' requests and replies into bytes and back, each decoder reading
 * fields in the order its encoder wrote them. The fixed-size messages finish through WholeOr,
 * while the two that carry one double per account read a fixed head and leave the rest to
 * ReadDoubles. The number of accounts is not in the bytes, so both sides must already agree on it.
 */
#include "common/balance_requests.h"

#include "common/byte_codec.h"
#include "common/chart_block.h"

namespace common {

Result<std::vector<double>> ReadDoubles(ByteReader& in, int count, const char* shortText) {
  // A negative count is treated as zero and gives an empty vector.
  const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
  // Dividing the bytes left, not multiplying the count, cannot overflow, and failing here avoids
  // sizing the vector for missing data. With 23 bytes and a count of 3, 23 / 8 = 2, so it fails;
  // with 25, three are read and one byte stays unread.
  if (in.Remaining() / 8 < n) return Fail(shortText);
  std::vector<double> values(n);
  for (double& v : values) v = in.F64();
  return values;
}

void EncodeLatestEntryDateReply(ByteWriter& out, const LatestEntryDateReply& reply) {
  WritePackedDate(out, reply.date);
}

Result<LatestEntryDateReply> DecodeLatestEntryDateReply(ByteReader& in) {
  LatestEntryDateReply reply;
  reply.date = ReadPackedDate(in);
  return WholeOr(in, reply, kBalancesReplyShortText);
}

void EncodeAccountBalanceRequest(ByteWriter& out, const AccountBalanceRequest& request) {
  out.I16(request.account);
  out.U8(request.period);
  out.F64(request.opening);
}

Result<AccountBalanceRequest> DecodeAccountBalanceRequest(ByteReader& in) {
  AccountBalanceRequest request;
  request.account = in.I16();
  request.period = in.U8();
  request.opening = in.F64();
  return WholeOr(in, request, kRequestIncompleteText);
}

void EncodeAccountBalanceReply(ByteWriter& out, const AccountBalanceReply& reply) { out.F64(reply.balance); }

Result<AccountBalanceReply> DecodeAccountBalanceReply(ByteReader& in) {
  AccountBalanceReply reply;
  reply.balance = in.F64();
  return WholeOr(in, reply, kBalancesReplyShortText);
}

void EncodePeriodStartBalancesRequest(ByteWriter& out, const PeriodStartBalancesRequest& request) {
  out.F64(request.carried);
  for (double opening : request.openings) out.F64(opening);
}

Result<PeriodStartBalancesRequest> DecodePeriodStartBalancesRequest(ByteReader& in, int accountCount) {
  PeriodStartBalancesRequest request;
  request.carried = in.F64();
  // With zero accounts ReadDoubles succeeds even on no bytes, so a cut-off head has to be caught
  // here.
  if (!in.Ok()) return Fail(kRequestIncompleteText);
  ORVANTA_TRY_ASSIGN(request.openings, ReadDoubles(in, accountCount, kRequestIncompleteText));
  return request;
}

void EncodePeriodStartBalancesReply(ByteWriter& out, const PeriodStartBalancesReply& reply) {
  out.U32(reply.nextVoucherNumber);
  for (double balance : reply.balances) out.F64(balance);
}

Result<PeriodStartBalancesReply> DecodePeriodStartBalancesReply(ByteReader& in, int accountCount) {
  PeriodStartBalancesReply reply;
  reply.nextVoucherNumber = in.U32();
  if (!in.Ok()) return Fail(kBalancesReplyShortText);
  ORVANTA_TRY_ASSIGN(reply.balances, ReadDoubles(in, accountCount, kBalancesReplyShortText));
  return reply;
}

}  // namespace common
