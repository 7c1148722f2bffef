#include "acctmain/books/report_run.h"

#include "common/child_commands.h"
#include "common/child_run.h"
#include "common/exchange_file.h"
#include "common/file_names.h"
#include "widgets/key_wait.h"
#include "widgets/message_box.h"

using namespace common;
using namespace widgets;

namespace acctmain {

bool RunReport(VobkCommand command, std::vector<uint8_t>& reply) {
  reply.clear();
  if (!RunChildProgram(command) || !exchangeStream.IsOpen()) {
    ShowReportMessage("Report Could Not Be Made");
    return false;
  }
  const int64_t size = exchangeStream.Size();
  if (size > 0) {
    reply.resize(static_cast<std::size_t>(size));
    const std::size_t got = exchangeStream.Read(reply.data(), reply.size());
    reply.resize(got);
  }
  exchangeStream.Clear();
  exchangeStream.Seek(0);
  return true;
}

namespace {
bool RequestWritten(bool written) {
  if (!written) ShowReportMessage("Report Could Not Be Made");
  return written;
}
}  // namespace

bool RunReport(VobkCommand command, const std::vector<uint8_t>& request, std::vector<uint8_t>& reply) {
  return RequestWritten(ResetExchangeFile() && WriteExchangeBytes(request)) && RunReport(command, reply);
}

void ReadHeadingsFrom(std::size_t position) {
  exchangeStream.Clear();
  exchangeStream.Seek(static_cast<int64_t>(position));
}

std::vector<const char*> RowTexts(const std::vector<std::string>& rows) {
  std::vector<const char*> texts;
  texts.reserve(rows.size());
  for (const std::string& row : rows) texts.push_back(row.c_str());
  return texts;
}

bool CompanyClosedSince(int32_t logOutsAtStart) { return LoggedOutSince(logOutsAtStart); }

void ShowReportMessage(const char* text) { ShowMessageBox(text, 200, 200, 450, 260); }

}  // namespace acctmain
