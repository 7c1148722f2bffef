/*
 * Fetches the head of a print request from the shared exchange stream and checks it before
 * anything relies on it. ReadPrintRequestHead positions the stream itself, so it can run after
 * other reads. It returns the decoded head and does not touch rptoState.
 */
#include "rpto/print/print_request_state.h"

#include <cstring>

#include "common/byte_codec.h"
#include "common/exchange_file.h"

using namespace common;

namespace rpto {

PrintProgramState rptoState;

namespace {

// Where the password slots lie in the request: they are left unread.
constexpr std::size_t kPasswordsAt =
    2 * kPrintTitleSize + kCompanyNameSize + kAddressSize + kTaxNumberSize + kBooksBeginTextSize + kCurrencySize;
constexpr std::size_t kPasswordsSize = kMaxUsers * kPasswordSlotSize;

}  // namespace

const char* ReportTitle(int16_t type) {
  switch (type) {
    case kReportBalanceSheet: return "Balance Sheet";
    case kReportProfitAndLoss: return "P&L Account";
    case kReportLedger: return "Ledger";
    case kReportTrialBalance: return "Trial Balance";
    case kReportDayBook: return "Day Book";
    default: return "";
  }
}

bool IsKnownReportType(int16_t type) { return type >= kReportBalanceSheet && type <= kReportDayBook; }

// A partial last line is dropped by the division, and a start at or past the end of the file gives
// 0.
int64_t BodyLinesPresent(int64_t firstLine) {
  const int64_t bytes = exchangeStream.Size() - firstLine;
  return bytes > 0 ? bytes / static_cast<int64_t>(kPrintLineSize) : 0;
}

Result<PrintRequest> ReadPrintRequestHead() {
  std::vector<uint8_t> bytes(kPrintRequestHeadSize);
  exchangeStream.Clear();
  exchangeStream.Seek(0);
  const std::size_t before = kPasswordsAt;
  const std::size_t after = kPasswordsAt + kPasswordsSize;
  std::size_t got = exchangeStream.Read(bytes.data(), before);
  // The skipped span counts as read, so one comparison with the full head size catches a shortfall
  // on either side of it. Its bytes keep the zeros the vector began with, which holds the later
  // fields at the offsets the decoder expects.
  if (got == before && exchangeStream.Seek(static_cast<int64_t>(after)))
    got += kPasswordsSize + exchangeStream.Read(bytes.data() + after, bytes.size() - after);
  if (got < bytes.size()) return Fail(kPrintRequestShortText);
  ByteReader in(bytes);
  Result<PrintRequest> head = DecodePrintRequestHead(in);
  ORVANTA_TRY(head);
  if (!IsKnownReportType(head->reportType))
    return Fail("The Print Request Names An Unknown Report Type " + std::to_string(head->reportType));
  return head;
}

}  // namespace rpto
