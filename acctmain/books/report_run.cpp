/*
 * Carries a report request to vobk through the exchange file and prepares the reply for the
 * picker. Failures are shown here, so callers just return.
 */
#include "acctmain/books/report_run.h"

#include <utility>

#include "acctmain/company/child_reply.h"
#include "acctmain/company/notice.h"
#include "common/exchange_file.h"
#include "widgets/key_wait.h"

using namespace common;
using namespace widgets;

namespace acctmain {

namespace {
constexpr const char* kReportFailure = "Report Could Not Be Made";
}  // namespace

Result<std::vector<uint8_t>> RunReport(VobkCommand command, const std::vector<uint8_t>& request,
                                       const WorkingDates& span) {
  if (!ResetExchangeFile() || !WriteExchangeBytes(request)) {
    ShowNotice(kReportFailure);
    return Fail(kReportFailure);
  }
  Result<std::vector<uint8_t>> run = RunChild({.command = command, .failureText = kReportFailure, .dates = span});
  if (!run) ShowNotice(run.Message());
  return run;
}

void ReadHeadingsFrom(std::size_t position) {
  // Cleared before the seek, so that a state left by earlier reading does not carry over.
  exchangeStream.Clear();
  exchangeStream.Seek(static_cast<int64_t>(position));
}

// The pointers hold only while the rows exist unchanged; adding to the vector or moving its
// strings can leave them dangling.
std::vector<const char*> RowTexts(const std::vector<std::string>& rows) {
  std::vector<const char*> texts;
  texts.reserve(rows.size());
  for (const std::string& row : rows) texts.push_back(row.c_str());
  return texts;
}

bool CompanyClosedSince(int32_t logOutsAtStart) { return LoggedOutSince(logOutsAtStart); }

}  // namespace acctmain
