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

int64_t BodyLinesPresent(int64_t firstLine) {
  const int64_t bytes = exchangeStream.Size() - firstLine;
  return bytes > 0 ? bytes / static_cast<int64_t>(kPrintLineSize) : 0;
}

bool ReadPrintRequestHead(PrintRequest& head, std::string& error) {
  std::vector<uint8_t> bytes(kPrintRequestHeadSize);
  exchangeStream.Clear();
  exchangeStream.Seek(0);
  const std::size_t before = kPasswordsAt;
  const std::size_t after = kPasswordsAt + kPasswordsSize;
  std::size_t got = exchangeStream.Read(bytes.data(), before);
  if (got == before && exchangeStream.Seek(static_cast<int64_t>(after)))
    got += kPasswordsSize + exchangeStream.Read(bytes.data() + after, bytes.size() - after);
  if (got < bytes.size()) {
    error = "The Print Request Is Too Short";
    return false;
  }
  ByteReader in(bytes);
  DecodePrintRequestHead(in, head);
  if (!IsKnownReportType(head.reportType)) {
    error = "The Print Request Names An Unknown Report Type " + std::to_string(head.reportType);
    return false;
  }
  return true;
}

}  // namespace rpto
