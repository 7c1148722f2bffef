/*
 * Prepares the common library's global state in a screen run's child as if a company had been
 * opened. The folder, home path, company, GLBFILE source and dates are set first, then both chart
 * tables are reset and filled from the folder's files.
 */
#include "tests/support/screen_company.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "common/chart_tables.h"
#include "common/child_run.h"
#include "common/glbfile.h"
#include "common/working_dates.h"
#include "platform/dos.h"
#include "tests/support/program_hooks.h"
#include "tests/support/temp_folder.h"

using namespace common;

namespace fixture {

namespace {

// The hook's function receives just a command code, so the company reaches it through this
// variable.
CompanyRecord runCompany = CompanyRecord::Create();

GlbFile GlbFileOfScreenRun(int16_t commandCode) { return GlbFileOfRun(commandCode, runCompany); }

}  // namespace

ScreenChart EnterScreenCompany(const std::string& folder, const CompanyRecord& company, const ScreenDates& dates) {
  // Kept for the rest of the child's life.
  static std::optional<ScopedCurrentDirectory> here;
  here.emplace(folder);
  const std::string home = dos::DosPathOfHost(ORVANTA_PROGRAM_DIR) + "\\data";
  std::snprintf(homeDataPath, sizeof homeDataPath, "%s", home.c_str());
  runCompany = company;
  fixture::UseGlbFileSource(&GlbFileOfScreenRun);
  periodStart = dates.periodStart;
  periodEnd = dates.periodEnd;
  currentDate = dates.currentDate;
  // Both tables are emptied before either is loaded, so nothing from an earlier chart mixes with
  // the folder's groups and accounts.
  ResetGroupTable();
  ResetAccountTable();
  ScreenChart chart;
  GroupRecordBuffer buffer;
  chart.groups = TakenWhole(LoadGroups(GroupRecordBuffer::Create(buffer)));
  static std::vector<double> openings(accountCapacity);
  AccountRecord record;
  chart.accounts = TakenWhole(LoadAccounts(record, openings));
  return chart;
}

}  // namespace fixture
