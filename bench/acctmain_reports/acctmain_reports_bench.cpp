// acctmain's trial balance and the ledger of Cash on large books: the time
// from the call to the list drawn (the screen waiting for its first key),
// next to vobk's own run for the same request, both in the company's folder
// as acctmain works. Prints the entries file it reads (path, size), seconds
// and ratios, and checks each reply it timed (the trial balance's rows and
// its total, Cash's closing balance against the generated books); it never
// fails on timing.
//
//   acctmain_reports_bench [sizes, comma-separated] (default 1000000)
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "acctmain/books/books.h"
#include "acctmain/books/report_screens.h"
#include "acctmain/state/working_state.h"
#include "common/byte_codec.h"
#include "common/chart_tables.h"
#include "common/child_run.h"
#include "common/exchange_file.h"
#include "common/file_names.h"
#include "common/glbfile.h"
#include "common/report_replies.h"
#include "common/working_dates.h"
#include "generated_company.h"
#include "platform/dos.h"
#include "tests/support/books_drive.h"
#include "tests/support/child_request.h"
#include "tests/support/headless_run.h"
#include "tests/support/program_hooks.h"
#include "tests/support/temp_folder.h"

using namespace common;
using namespace vobk;

namespace {

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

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

// The text of `width` characters from `from`, blanks trimmed.
std::string Column(const std::string& line, std::size_t from, std::size_t width) {
  if (from >= line.size()) return "";
  std::string cell = line.substr(from, width);
  cell.erase(0, cell.find_first_not_of(' '));
  cell.erase(cell.find_last_not_of(' ') + 1);
  return cell;
}

// What a report's reply must hold, checked in the run; a text that says
// what was found, starting "ok" when it holds.
using ReplyCheck = std::function<std::string(const std::vector<uint8_t>& reply)>;

// One report in a headless machine, in the company's folder as acctmain
// works there: the screen with a script that leaves it at its first key,
// then vobk alone on the same request, and its reply checked.
void Measure(const char* what, const std::string& company, const std::function<void()>& screen,
             const std::function<bool()>& request, int16_t command, const ReplyCheck& check) {
  widget_test::RunResult run = widget_test::RunHeadless("key Esc\n", [&](widget_test::Probe& probe) {
    std::ofstream figures(probe.Folder() + "/figures");
    if (chdir(company.c_str()) != 0) return;
    dos::ResetCurrentDirectory();
    const double start = Now();
    screen();
    const double shown = Now() - start;
    double alone = -1;
    std::string checked = "no reply";
    if (request()) {
      const double runStart = Now();
      if (RunChildProgram(fileNameTable[kVobkFile], command)) alone = Now() - runStart;
      checked = check(fixture::ReadHostFile(company + "/" + fileNameTable[kExchangeFile]));
    }
    figures << shown << " " << alone << " " << checked;
  });
  double shown = -1, alone = -1;
  std::string checked;
  std::ifstream figures(run.folder + "/figures");
  figures >> shown >> alone;
  std::getline(figures >> std::ws, checked);
  if (alone > 0)
    std::printf("  %-22s screen %8.3f s   vobk alone %8.3f s   ratio %.2fx   reply: %s\n", what, shown, alone,
                shown / alone, checked.c_str());
  else std::printf("  %-22s screen %8.3f s   vobk alone FAILED (status %d)\n", what, shown, run.status);
  widget_test::Discard(run);
}

// The trial balance: its rows, and a total whose two columns agree.
std::string CheckTrialBalance(const std::vector<uint8_t>& bytes) {
  ByteReader in(bytes);
  const Result<TrialBalanceReply> reply = DecodeTrialBalance(in);
  if (!reply) return "WRONG: " + reply.Message();
  const std::string debit = Column(reply->totalLine, 48, 12), credit = Column(reply->totalLine, 65, 12);
  std::string found = std::to_string(reply->lines.size()) + " rows, total Dr " + debit + " Cr " + credit;
  return (debit == credit && !reply->lines.empty() ? "ok, " : "WRONG, ") + found;
}

// The ledger of Cash: its last month's balance is Cash's at the period's
// end in the generated books.
ReplyCheck CheckCashLedger(int64_t closingCents) {
  return [closingCents](const std::vector<uint8_t>& bytes) -> std::string {
    ByteReader in(bytes);
    const Result<LedgerMonthsReply> reply = DecodeLedgerMonths(in);
    if (!reply) return "WRONG: " + reply.Message();
    if (reply->lines.empty()) return "WRONG: no month";
    std::istringstream last(reply->lines.back());
    std::vector<std::string> words;
    for (std::string word; last >> word;) words.push_back(word);
    const bool debit = closingCents >= 0;
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.2f %s", std::llabs(closingCents) / 100.0, debit ? "Dr" : "Cr");
    char got[64] = "?";
    if (words.size() >= 2)
      std::snprintf(got, sizeof got, "%.2f %s", std::atof(words[words.size() - 2].c_str()), words.back().c_str());
    return std::string(std::strcmp(got, expected) == 0 ? "ok, " : "WRONG, ") + std::to_string(reply->lines.size()) +
           " months, closing " + got + " (the books: " + expected + ")";
  };
}

// Cash's balance at the end of the generated books.
int64_t CashClosingCents(const GeneratedCompany& company) {
  int64_t cents = company.openingCents[0];
  for (const GeneratedVoucher& voucher : company.vouchers)
    for (const GeneratedLine& line : voucher.lines)
      if (line.account == 0) cents += line.credit ? -line.cents : line.cents;
  return cents;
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
    int64_t cashClosing = 0;
    std::size_t voucherCount = 0;
    {
      const GeneratedCompany company = GenerateCompany(2026, size, 200);
      TakeChart(company);
      std::vector<double> openings(company.openingCents.size());
      for (std::size_t a = 0; a < openings.size(); ++a) openings[a] = company.openingCents[a] / 100.0;
      drive.WriteChart(openings);
      std::ofstream(drive.CompanyPath() + "/ensif.dat", std::ios::binary)
          .write(reinterpret_cast<const char*>(company.EntriesBytes().data()),
                 static_cast<std::streamsize>(company.EntriesBytes().size()));
      cashClosing = CashClosingCents(company);
      voucherCount = company.vouchers.size();
    }
    std::strcpy(acctmain::activeCompany.name, "Bench Traders");
    std::strcpy(acctmain::activeCompany.booksBegin, "01-04-2003");
    std::strcpy(homeDataPath, fixture::BooksDrive::kHome);
    fixture::UseGlbFileSource(&GlbOfOpenCompany);
    periodStart = BooksBegin();
    periodEnd = {2005, 31, 3};
    currentDate = periodEnd;
    const std::string entries = drive.CompanyPath() + "/" + fileNameTable[kEntriesFile];
    struct stat st {};
    stat(entries.c_str(), &st);
    std::printf("%zu vouchers, %d accounts: reading %s (%lld bytes, %lld records)\n", voucherCount,
                static_cast<int>(accountTable.count), entries.c_str(), static_cast<long long>(st.st_size),
                static_cast<long long>(st.st_size / 44));
    Measure(
        "trial balance", drive.CompanyPath(), [] { acctmain::ShowTrialBalance(0); },
        [] { return fixture::WriteChartRequest(); }, 20, CheckTrialBalance);
    Measure(
        "ledger of Cash", drive.CompanyPath(), [] { acctmain::ShowLedgerMonths(0, 0); },
        [] {
          ByteWriter request;
          request.I16(0);
          request.F64(accountTable.broughtForward[0]);
          return ResetExchangeFile() && WriteExchangeBytes(request.Data());
        },
        1, CheckCashLedger(cashClosing));
    // vobk worked in the company's folder: none of its files in the drive's root.
    const std::string stray = drive.Drive().Path() + "/" + fileNameTable[kEntriesFile];
    if (access(stray.c_str(), F_OK) == 0) std::printf("  WRONG: vobk made %s\n", stray.c_str());
  }
  return 0;
}
