#include "acctmain/books/report_run.h"
#include "acctmain/books/report_screens.h"
#include "acctmain/company/working_state.h"
#include "common/child_run.h"
#include "common/exchange_file.h"
#include "common/file_names.h"
#include "common/mouse_calls.h"
#include "common/print_request.h"
#include "platform/gfx.h"
#include "widgets/hooks.h"
#include "widgets/screen_state.h"

namespace acctmain {

namespace {
constexpr int16_t kPrintCommand = 1;
constexpr std::size_t kHeadStart = 2 * kPrintTitleSize;
constexpr std::size_t kHeadEnd = kPrintBodyStart + 2;
}  // namespace

bool WritePrintRequestHead(CompanyRecord company, int16_t reportType, int16_t count) {
  PrintRequest head;
  head.company = company;
  head.reportType = reportType;
  head.lines.resize(count < 0 ? 0 : static_cast<std::size_t>(count));
  const std::vector<uint8_t> bytes = EncodePrintRequest(head);
  return WriteExchangeBytes(bytes.data() + kHeadStart, kHeadEnd - kHeadStart);
}

}  // namespace acctmain

void PrintReportList(const char* const* rows, int16_t count, const char* title, const char* printTextA,
                     const char* printTextB, int16_t reportType, const char* totalLine) {
  using namespace acctmain;
  PrintRequest request;
  request.titleText = printTextA ? printTextA : "";
  request.subTitleText = printTextB ? printTextB : "";
  request.company = activeCompany;
  request.reportType = reportType;
  request.totalLine = totalLine ? totalLine : "";
  request.columnHeading = title ? title : "";
  for (int16_t i = 0; i < count; ++i) request.lines.emplace_back(rows[i] ? rows[i] : "");
  const std::vector<uint8_t> bytes = EncodePrintRequest(request);
  const bool written = ResetExchangeFile() && WriteExchangeBytes(bytes.data(), kHeadStart) &&
                       WritePrintRequestHead(activeCompany, reportType, count) &&
                       WriteExchangeBytes(bytes.data() + kHeadEnd, bytes.size() - kHeadEnd);
  if (!written) {
    ShowReportMessage("Can Not Write Print Request");
    return;
  }
  // rpto works in text mode; the next list or menu repaints the screen.
  gfx::CloseGraphics();
  screenDirty = 1;
  const ChildRunResult run = RunChildProgram(fileNameTable[kRptoFile], kPrintCommand);
  gfx::ResumeGraphics();
  gfx::SetBkColour(3);
  ShowMouseCursor();
  if (!run.Succeeded()) ShowReportMessage("Report Not Printed");
}
