// acctmain's trial balance and the ledger of Cash on large books: the time
// from the call to the list drawn (the screen waiting for its first key),
// next to vobk's own run for the same request. Prints seconds and ratios;
// it never fails on timing.
//
//   acctmain_reports_bench [sizes, comma-separated] (default 1000000)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "acctmain/books/books.h"
#include "acctmain/books/report_screens.h"
#include "acctmain/company/working_state.h"
#include "common/byte_codec.h"
#include "common/chart_tables.h"
#include "common/child_run.h"
#include "common/exchange_file.h"
#include "common/file_names.h"
#include "common/glbfile.h"
#include "common/working_dates.h"
#include "generated_company.h"
#include "platform/dos.h"
#include "tests/support/books_drive.h"
#include "tests/support/child_request.h"
#include "tests/support/headless_run.h"
#include "tests/support/program_hooks.h"

using namespace common;
using namespace vobk;

namespace {

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

GlbFile GlbOfOpenCompany(int16_t commandCode) { return GlbFileOfRun(commandCode, acctmain::activeCompany); }

// The generated chart as the company side would hold it after opening.
void TakeChart(const GeneratedCompany& company) {
  ResetGroupTable();
  ResetAccountTable();
  for (std::size_t g = kReservedGroupCount; g < company.block.groups.size(); ++g) {
    const ChartGroup& group = company.block.groups[g];
    AddGroup(group.name.c_str(), group.parent, group.nature);
  }
  std::vector<double> scratch(accountCapacity, 0.0);
  for (std::size_t a = kBuiltInAccountCount; a < company.accountNames.size(); ++a)
    AddAccount(company.accountNames[a].c_str(), company.block.accountGroup[a], "0", scratch);
  for (std::size_t a = 0; a < company.accountNames.size(); ++a)
    accountTable.broughtForward[a] = company.block.broughtForward[a];
}

// One report in a headless machine: the screen with a script that leaves
// it at its first key, then vobk alone on the same request.
void Measure(const char* what, const std::function<void()>& screen, const std::function<bool()>& request,
             int16_t command) {
  widget_test::RunResult run = widget_test::RunHeadless("key Esc\n", [&](widget_test::Probe& probe) {
    dos::ResetCurrentDirectory();
    const double start = Now();
    screen();
    const double shown = Now() - start;
    double alone = -1;
    if (request()) {
      const double runStart = Now();
      if (RunChildProgram(fileNameTable[kVobkFile], command)) alone = Now() - runStart;
    }
    std::ofstream(probe.Folder() + "/figures") << shown << " " << alone;
  });
  double shown = -1, alone = -1;
  std::ifstream(run.folder + "/figures") >> shown >> alone;
  if (alone > 0)
    std::printf("  %-22s screen %8.3f s   vobk alone %8.3f s   ratio %.2fx\n", what, shown, alone, shown / alone);
  else
    std::printf("  %-22s screen %8.3f s   vobk alone FAILED (status %d)\n", what, shown, run.status);
  widget_test::Discard(run);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes = {1000000};
  if (argc > 1) {
    sizes.clear();
    for (char* p = std::strtok(argv[1], ","); p; p = std::strtok(nullptr, ",")) sizes.push_back(std::atoi(p));
  }
  setenv("ORVANTA_FRONTEND", "headless", 1);
  // This program has no menu: naming the printing menu links the hand-off
  // that the list picker calls, which lives beside it.
  [[maybe_unused]] void (*volatile keepPrinting)() = &acctmain::RunPrintingMenu;
  for (int size : sizes) {
    fixture::BooksDrive drive;
    {
      const GeneratedCompany company = GenerateCompany(2026, size, 200);
      TakeChart(company);
      std::vector<double> openings(company.openingCents.size());
      for (std::size_t a = 0; a < openings.size(); ++a) openings[a] = company.openingCents[a] / 100.0;
      drive.WriteChart(openings);
      std::ofstream(drive.CompanyPath() + "/ensif.dat", std::ios::binary)
          .write(reinterpret_cast<const char*>(company.EntriesBytes().data()),
                 static_cast<std::streamsize>(company.EntriesBytes().size()));
    }
    std::strcpy(acctmain::activeCompany.name, "Bench Traders");
    std::strcpy(acctmain::activeCompany.booksBegin, "01-04-2003");
    std::strcpy(homeDataPath, fixture::BooksDrive::kHome);
    fixture::UseGlbFileSource(&GlbOfOpenCompany);
    periodStart = BooksBegin();
    periodEnd = {2005, 31, 3};
    currentDate = periodEnd;
    if (chdir(drive.CompanyPath().c_str()) != 0) return 1;
    std::printf("%d vouchers, %d accounts\n", size, static_cast<int>(accountTable.count));
    Measure(
        "trial balance", [] { acctmain::ShowTrialBalance(0); }, [] { return fixture::WriteChartRequest(); }, 20);
    Measure(
        "ledger of Cash", [] { acctmain::ShowLedgerMonths(0, 0); },
        [] {
          ByteWriter request;
          request.I16(0);
          request.F64(accountTable.broughtForward[0]);
          return ResetExchangeFile() && WriteExchangeBytes(request.Data());
        },
        1);
    if (chdir("/") != 0) return 1;
  }
  return 0;
}
