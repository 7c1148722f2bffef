#pragma once
// The print request: the whole of the exchange file for rpto, written by
// acctmain's printing hand-off. 1128 + 80 N bytes, little-endian.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/company_record.h"
#include "common/result.h"

namespace common {

class ByteReader;
class ByteWriter;

constexpr std::size_t kPrintTitleSize = 40;
constexpr std::size_t kPrintLineSize = 80;
constexpr std::size_t kPrintRequestHeadSize = 2 * kPrintTitleSize + kCompanyRecordSize + 2 + 2 + 2 * kPrintLineSize;
static_assert(kPrintRequestHeadSize == 1128);
// The first byte after the report type: where printing reads from.
constexpr std::size_t kPrintBodyStart = 2 * kPrintTitleSize + kCompanyRecordSize + 2;
static_assert(kPrintBodyStart == 966);

constexpr std::size_t PrintRequestSize(std::size_t lineCount) {
  return kPrintRequestHeadSize + kPrintLineSize * lineCount;
}

// The report kinds rpto knows (not the line writers' report kinds).
enum ReportType : int16_t {
  kReportBalanceSheet = 1,
  kReportProfitAndLoss = 2,
  kReportLedger = 3,
  kReportTrialBalance = 4,
  kReportDayBook = 5,
};

struct PrintRequest {
  std::string titleText;     // at most 39 characters are sent
  std::string subTitleText;  // the account name of a ledger
  CompanyRecord company = CompanyRecord::Create();
  int16_t reportType = 0;
  int16_t lineCount = 0;  // N as stored; may disagree with lines.size() in a damaged request
  std::string totalLine;
  std::string columnHeading;
  std::vector<std::string> lines;  // each at most 79 characters
};

// The request as acctmain sends it: N is lines.size(), and the company
// record's 20 password slots go out zeroed.
void EncodePrintRequest(ByteWriter& out, const PrintRequest& request);
std::vector<uint8_t> EncodePrintRequest(const PrintRequest& request);

// What a decode of fewer bytes than the head's says.
constexpr const char* kPrintRequestShortText = "The Print Request Is Too Short";

// The fixed head (1128 bytes): everything but the body lines.
Result<PrintRequest> DecodePrintRequestHead(ByteReader& in);
// The head's part from kPrintBodyStart on, read by the print itself: N, the
// total line and the column heading, into `request`.
constexpr std::size_t kPrintListHeadSize = 2 + 2 * kPrintLineSize;
static_assert(kPrintBodyStart + kPrintListHeadSize == kPrintRequestHeadSize);
Result<> DecodePrintListHead(ByteReader& in, PrintRequest& request);
// The whole request: the head, then as many whole body lines as N asks and
// the bytes hold (a negative N reads none). Fails only on a short head.
Result<PrintRequest> DecodePrintRequest(const std::vector<uint8_t>& bytes);
// Whether a decoded request held all the N lines it names.
bool HoldsAllItsLines(const PrintRequest& request);

}  // namespace common
