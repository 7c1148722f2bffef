#pragma once
// A company opened for a screen run: inside the run's child, the company
// folder becomes the current directory, the children come from the build's
// program folder, the working dates are set and the chart is read from the
// folder's files as opening a company reads it.
#include <string>

#include "common/chart_files.h"
#include "common/company_record.h"
#include "common/packed_date.h"

namespace fixture {

struct ScreenDates {
  common::PackedDate periodStart = {2003, 1, 4};  // 1 April 2003
  common::PackedDate periodEnd = {2004, 31, 3};   // 31 March 2004
  common::PackedDate currentDate = {2003, 25, 12};
};

// Whether the chart was read whole (groups first, then accounts).
struct ScreenChart {
  common::Result<> groups = common::Done();
  common::Result<> accounts = common::Done();
};

// GLBFILE of every run is built from the chart tables, the working dates
// and `company`.
ScreenChart EnterScreenCompany(const std::string& folder, const common::CompanyRecord& company,
                               const ScreenDates& dates = {});

}  // namespace fixture
