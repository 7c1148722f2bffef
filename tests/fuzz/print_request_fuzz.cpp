// The print request: the whole exchange file rpto reads.
#include "common/byte_codec.h"
#include "common/exchange_file.h"
#include "common/print_request.h"
#include "rpto/print/print_request_state.h"
#include "tests/fuzz/fuzz_support.h"

using namespace common;
using namespace rpto;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::WorkFolder();
  std::vector<uint8_t> bytes(data, data + size);
  Result<PrintRequest> taken = DecodePrintRequest(bytes);
  const bool decoded = taken.Ok();
  FUZZ_CHECK(decoded == (size >= kPrintRequestHeadSize));
  FUZZ_CHECK(decoded || taken.Message() == kPrintRequestShortText);
  const PrintRequest request = decoded ? std::move(taken).Value() : PrintRequest{};

  // rpto's reading of the head from the exchange file, the passwords passed over.
  fuzz::OpenExchange(data, size);
  const Result<PrintRequest> head = rpto::ReadPrintRequestHead();
  exchangeStream.Close();
  FUZZ_CHECK(head.Ok() == (decoded && rpto::IsKnownReportType(request.reportType)));
  FUZZ_CHECK(head || !head.Message().empty());
  if (head) {
    FUZZ_CHECK(head->lineCount == request.lineCount && head->titleText == request.titleText);
    FUZZ_CHECK(head->columnHeading == request.columnHeading);
    for (const auto& password : head->company.passwords) FUZZ_CHECK(SlotText(password).empty());
    FUZZ_CHECK(rpto::BodyLinesPresent(kPrintRequestHeadSize) >= 0);
  }

  ByteReader in(bytes);
  FUZZ_CHECK(DecodePrintRequestHead(in).Ok() == decoded);
  if (!decoded) return 0;
  FUZZ_CHECK(PrintRequestSize(request.lines.size()) <= size);
  FUZZ_CHECK(static_cast<int>(request.lines.size()) <= (request.lineCount < 0 ? 0 : request.lineCount));
  FUZZ_CHECK(!HoldsAllItsLines(request) || request.lineCount >= 0);
  for (const std::string& line : request.lines) FUZZ_CHECK(line.size() <= kPrintLineSize);

  // Sent again, N is the lines read, texts are cut to their slots and the
  // passwords go out zeroed; from then on the form is stable.
  std::vector<uint8_t> encoded = EncodePrintRequest(request);
  FUZZ_CHECK(encoded.size() == PrintRequestSize(request.lines.size()));
  const Result<PrintRequest> decodedAgain = DecodePrintRequest(encoded);
  FUZZ_CHECK(decodedAgain.Ok());
  const PrintRequest& again = *decodedAgain;
  FUZZ_CHECK(HoldsAllItsLines(again));
  FUZZ_CHECK(again.lines.size() == request.lines.size());
  FUZZ_CHECK(again.reportType == request.reportType);
  for (std::size_t i = 0; i < request.lines.size(); ++i)
    FUZZ_CHECK(again.lines[i] == request.lines[i].substr(0, kPrintLineSize - 1));
  FUZZ_CHECK(again.titleText == request.titleText.substr(0, kPrintTitleSize - 1));
  FUZZ_CHECK(EncodePrintRequest(again) == encoded);
  return 0;
}
