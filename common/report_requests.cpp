/*
 * Turns report requests into bytes and back, with an encoder and a decoder for each request
 * struct. The bytes carry no field names, so a decoder must read the fields in the order and
 * widths its encoder wrote, and a change to one side needs the same change to the other. Fields
 * are read without a test between them; WholeOr at the end gives either the filled request or the
 * failure for an incomplete one. The tree reports put a chart block first, and its decoder needs
 * the account count.
 */
#include "common/report_requests.h"

#include "common/byte_codec.h"

namespace common {

namespace {

// The chart block, then the command's own fields.
template <class Request, class ReadFields>
Result<Request> DecodeAfterChart(ByteReader& in, int accountCount, ReadFields readFields) {
  Request request;
  // A chart block that fails returns here with its own message, before an option is read.
  ORVANTA_TRY_ASSIGN(request.chart, DecodeChartBlock(in, accountCount));
  readFields(request);
  return WholeOr(in, std::move(request), kRequestIncompleteText);
}

}  // namespace

void EncodeLedgerMonthsRequest(ByteWriter& out, const LedgerMonthsRequest& request) {
  out.I16(request.account);
  out.F64(request.broughtForward);
}

Result<LedgerMonthsRequest> DecodeLedgerMonthsRequest(ByteReader& in) {
  LedgerMonthsRequest request;
  request.account = in.I16();
  request.broughtForward = in.F64();
  return WholeOr(in, request, kRequestIncompleteText);
}

void EncodeDayBookVoucherRequest(ByteWriter& out, const DayBookVoucherRequest& request) { out.I16(request.row); }

Result<DayBookVoucherRequest> DecodeDayBookVoucherRequest(ByteReader& in) {
  DayBookVoucherRequest request;
  request.row = in.I16();
  return WholeOr(in, request, kRequestIncompleteText);
}

void EncodeMonthVouchersRequest(ByteWriter& out, const MonthVouchersRequest& request) {
  out.I16(request.monthRow);
  out.I16(request.account);
}

Result<MonthVouchersRequest> DecodeMonthVouchersRequest(ByteReader& in) {
  MonthVouchersRequest request;
  request.monthRow = in.I16();
  request.account = in.I16();
  return WholeOr(in, request, kRequestIncompleteText);
}

void EncodeMonthVoucherRequest(ByteWriter& out, const MonthVoucherRequest& request) {
  // Three fields of one width: if two were swapped on one side, the request would still decode,
  // but into the wrong fields.
  out.I16(request.row);
  out.I16(request.monthRow);
  out.I16(request.account);
}

Result<MonthVoucherRequest> DecodeMonthVoucherRequest(ByteReader& in) {
  MonthVoucherRequest request;
  request.row = in.I16();
  request.monthRow = in.I16();
  request.account = in.I16();
  return WholeOr(in, request, kRequestIncompleteText);
}

void EncodeGroupSummaryRequest(ByteWriter& out, const GroupSummaryRequest& request) {
  EncodeChartBlock(out, request.chart);
  out.U8(request.percent);
  out.U32(request.scale);
}

Result<GroupSummaryRequest> DecodeGroupSummaryRequest(ByteReader& in, int accountCount) {
  // The lambda holds `in` by reference, so its reads go on where the chart block ended.
  return DecodeAfterChart<GroupSummaryRequest>(in, accountCount, [&in](GroupSummaryRequest& request) {
    request.percent = in.U8();
    request.scale = in.U32();
  });
}

void EncodeBalanceSheetRequest(ByteWriter& out, const BalanceSheetRequest& request) {
  EncodeChartBlock(out, request.chart);
  // The side and the result take 1 + 8 bytes, so percent and scale begin 9 bytes after the chart,
  // not directly after it as in the group summary.
  out.U8(request.lastSide);
  out.F64(request.profitAndLossNet);
  out.U8(request.percent);
  out.U32(request.scale);
}

Result<BalanceSheetRequest> DecodeBalanceSheetRequest(ByteReader& in, int accountCount) {
  return DecodeAfterChart<BalanceSheetRequest>(in, accountCount, [&in](BalanceSheetRequest& request) {
    request.lastSide = in.U8();
    request.profitAndLossNet = in.F64();
    request.percent = in.U8();
    request.scale = in.U32();
  });
}

}  // namespace common
