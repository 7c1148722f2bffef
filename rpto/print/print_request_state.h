#pragma once
// What rpto holds of its run: the company record and the head of the print
// request, the working dates of GLBFILE, and the two layouts.
#include <cstdint>
#include <string>

#include "common/company_record.h"
#include "common/print_request.h"
#include "common/result.h"
#include "rpto/print/page_layout.h"
#include "rpto/print/print_settings.h"

namespace rpto {

// rpto's state for its run, one instance.
struct PrintProgramState {
  // The copy of the company record in the request (its password slots are
  // never read: they stay zero here).
  common::CompanyRecord activeCompany = common::CompanyRecord::Create();
  std::string subTitleText;
  int16_t reportType = 0;
  // The first byte after the report type: where every print reads from.
  int64_t bodyStart = static_cast<int64_t>(common::kPrintBodyStart);
  PageLayout titleLayout;
  PageLayout otherLayout;
  // The settings of the next print, reset at every start.
  PrintSettings printSettings;
};
extern PrintProgramState rptoState;

// The title of a report type ("Balance Sheet" ... "Day Book"); empty for
// any other value.
const char* ReportTitle(int16_t type);
bool IsKnownReportType(int16_t type);

// The whole body lines the exchange file holds from `firstLine` on.
int64_t BodyLinesPresent(int64_t firstLine);

// The head of the request from the exchange stream (offset 0); it fails
// when it is short or names no known report type. The password slots are
// skipped.
common::Result<common::PrintRequest> ReadPrintRequestHead();

}  // namespace rpto
