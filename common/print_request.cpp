/*
 * Writes a print request as one run of fixed-width slots and numbers, and reads it back in the
 * same order. The head comes first and carries the line count, then the body lines follow.
 * DecodePrintRequestHead leaves the head's last part to DecodePrintListHead, which can also be
 * called by itself. A short head is a failure, while missing body lines only leave fewer lines
 * than lineCount, which HoldsAllItsLines detects.
 */
#include "common/print_request.h"

#include <cstring>

#include "common/byte_codec.h"

namespace common {

void EncodePrintRequest(ByteWriter& out, const PrintRequest& request) {
  out.TextSlot(request.titleText.c_str(), kPrintTitleSize);
  out.TextSlot(request.subTitleText.c_str(), kPrintTitleSize);
  // The slots are cleared in a copy, so the caller's request keeps its own.
  CompanyRecord company = request.company;
  std::memset(company.passwords, 0, sizeof company.passwords);
  EncodeCompanyRecord(out, company);
  out.I16(request.reportType);
  // The count is taken from the lines themselves; request.lineCount is not used in encoding.
  out.I16(static_cast<int16_t>(request.lines.size()));
  out.TextSlot(request.totalLine.c_str(), kPrintLineSize);
  out.TextSlot(request.columnHeading.c_str(), kPrintLineSize);
  for (const std::string& line : request.lines) out.TextSlot(line.c_str(), kPrintLineSize);
}

std::vector<uint8_t> EncodePrintRequest(const PrintRequest& request) {
  ByteWriter out;
  EncodePrintRequest(out, request);
  return std::move(out.Data());
}

Result<PrintRequest> DecodePrintRequestHead(ByteReader& in) {
  PrintRequest request;
  request.titleText = in.TextSlot(kPrintTitleSize);
  request.subTitleText = in.TextSlot(kPrintTitleSize);
  request.company = DecodeCompanyRecord(in);
  request.reportType = in.I16();
  ORVANTA_TRY(DecodePrintListHead(in, request));
  return request;
}

Result<> DecodePrintListHead(ByteReader& in, PrintRequest& request) {
  request.lineCount = in.I16();
  request.totalLine = in.TextSlot(kPrintLineSize);
  request.columnHeading = in.TextSlot(kPrintLineSize);
  // The only check on the head's reads, so it stands for the titles, company and report type too.
  if (!in.Ok()) return Fail(kPrintRequestShortText);
  return Done();
}

Result<PrintRequest> DecodePrintRequest(const std::vector<uint8_t>& bytes) {
  ByteReader in(bytes);
  Result<PrintRequest> request = DecodePrintRequestHead(in);
  ORVANTA_TRY(request);
  const int wanted = request->lineCount < 0 ? 0 : request->lineCount;
  // Stops at the last whole line: with N = 3 and 200 bytes left, two lines are read and 40 bytes
  // stay unread.
  for (int i = 0; i < wanted && in.Remaining() >= kPrintLineSize; ++i) {
    request->lines.push_back(in.TextSlot(kPrintLineSize));
  }
  return request;
}

bool HoldsAllItsLines(const PrintRequest& request) {
  return request.lineCount >= 0 && request.lines.size() == static_cast<std::size_t>(request.lineCount);
}

}  // namespace common
