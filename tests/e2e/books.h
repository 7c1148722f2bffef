#pragma once
// A whole installation on a drive of its own, driven the way acctmain
// drives its children: drive C: is a fresh folder holding the program
// folder "P" (the real "vobk.dat" and "fima.dat" linked in), its data
// folder "P\data" and the company folders. The chart and the working state
// live in this process's chart tables and working dates, as in acctmain;
// every request is written afresh into an emptied exchange file, GLBFILE
// is written from the working state, the real program runs in the folder
// acctmain would be in, and the reply is taken apart field by field.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/byte_codec.h"
#include "common/company_record.h"
#include "common/packed_date.h"
#include "tests/support/caller.h"
#include "tests/support/installed_drive.h"
#include "tests/support/program_run.h"
#include "tests/support/report_cells.h"
#include "tests/support/sunrise_chart.h"
#include "tests/support/voucher_table.h"

namespace e2e {

inline constexpr const char* kData = fixture::InstalledDrive::kDataFolder;  // host path on the drive
inline constexpr const char* kHome = fixture::InstalledDrive::kHome;        // acctmain's home data path

// One line of a voucher as the voucher screen collects it.
using Line = fixture::VoucherLineSpec;
using fixture::Credit;
using fixture::Debit;

struct DayBookRow {
  std::string number, account, debit, credit;
};
struct DayBook {
  int16_t n = 0;
  std::vector<DayBookRow> rows;
  std::string heading, title, dateLine;
};

struct TrialBalance {
  std::vector<uint8_t> types;
  std::vector<int16_t> groups;
  std::vector<std::string> names;
  std::vector<double> debits, credits;  // a blank cell is 0
  std::string total;
};

struct TwoSided {
  double amount = 0;     // balance sheet: the P&L A/C row's amount
  uint8_t side = 0;      // balance sheet: 1 "Net Profit" on the left
  double netResult = 0;  // profit and loss: + net loss, - net profit
  int16_t nL = 0, nR = 0;
  std::vector<std::string> leftNames, rightNames;
  std::vector<double> leftAmounts, rightAmounts;  // a blank cell is 0
  std::string total;
};

struct PeriodBalances {
  uint32_t nextVoucher = 0;
  std::vector<double> balances;
};

// The helpers check what they run; a failure names the test's line that
// called them.
using fixture::Where;

class Books : public ::testing::Test {
 protected:
  void SetUp() override;

  static std::string CompanyFolder(int number) { return fixture::InstalledDrive::CompanyFolder(number); }

  // fima in `folder` (relative to the drive) with GLBFILE of no company.
  fixture::ProgramRun RunFima(const std::string& folder, int16_t code, const std::vector<uint8_t>& request,
                              const std::string& script = {}, const Where& where = Where::current());
  // vobk in the open company's folder, GLBFILE from the working state.
  fixture::ProgramRun RunVobk(int16_t code, const std::vector<uint8_t>& request, const Where& where = Where::current());
  // The same with a ChartBlock of the chart tables at the head of the
  // request (through acctmain's own writer), `tail` after it.
  fixture::ProgramRun RunReport(int16_t code, const std::vector<uint8_t>& tail = {},
                                const Where& where = Where::current());
  // vobk on the exchange file as it stands.
  fixture::ProgramRun RunVobkAsIs(int16_t code, const Where& where = Where::current());
  std::vector<uint8_t> Reply(const std::string& folder) const { return drive.ReadFile(folder + "/prsc"); }
  std::vector<uint8_t> CompanyReply() const { return Reply(CompanyFolder(company)); }

  // Fresh installation: fima command 1 (first run, readme declined).
  void PrepareInstallation(const Where& where = Where::current());
  // fima command 7 creates the company and acctmain lists it in "main.ppk".
  void CreateCompany(const char* name, const char* booksBegin, const Where& where = Where::current());
  // The chart of the test company: groups and accounts with openings that
  // do not balance, saved into "grs.dat" and "acf.dat" as the masters do.
  void WriteChart(const Where& where = Where::current());
  // Period, brought-forward balances and next voucher number as acctmain
  // computes them (commands 8, 18, 19 and 10); income and expense accounts
  // start a later period at zero.
  void OpenPeriod(common::PackedDate start, common::PackedDate end, const Where& where = Where::current());

  // The books every scenario starts from: a fresh installation, the
  // company, its chart, the first year's period and five vouchers, the
  // last three dated 1-9-2003, the working date.
  void BuildBooks(const Where& where = Where::current());

  // Command 22, then command 11 for a voucher dated `date`; the voucher
  // number is the next one; returns the narration for the next voucher.
  std::string Narration(const Where& where = Where::current());  // command 22's expansion; current balances kept

  std::string Post(common::PackedDate date, const std::vector<Line>& lines, const Where& where = Where::current());

  PeriodBalances RunPeriodBalances(double carried, const std::vector<double>& openings,
                                   const Where& where = Where::current());
  DayBook RunDayBook(const Where& where = Where::current());
  int32_t VoucherIdOfDayBookRow(int16_t row, const Where& where = Where::current());
  TrialBalance RunTrialBalance(const Where& where = Where::current());
  TwoSided RunProfitAndLoss(bool parked, const Where& where = Where::current());
  TwoSided RunBalanceSheet(double netResult, const Where& where = Where::current());

  // The files of the company folder by name.
  std::map<std::string, std::vector<uint8_t>> CompanyFiles() const;

  // True for the accounts whose top-level group is income or expense.
  static bool IsIncomeOrExpense(int account) { return fixture::IsIncomeOrExpense(account); }

  // What the books should say: the opening plus the posted lines dated
  // from `from` to `to`.
  double ExpectedBalance(int account, common::PackedDate from, common::PackedDate to, bool withOpening = true) const;

  std::vector<fixture::VoucherSpec> posted;
  std::vector<double> currentBalances;  // command 22's last reply
  std::string narration;                // the last expansion, the text of the next voucher

  // This process plays acctmain on the same drive as its children.
  fixture::InstalledDrive drive{
      "orvanta-e2e", {"vobk.dat", "fima.dat", "rpto.dat"}, {"vobk.dat", "fima.dat", "rpto.dat"}};
  fixture::ScopedDriveC mapped{drive.Path()};
  int16_t company = 0;
  common::CompanyRecord record{};
  std::string standardNarration = "Bill No %cn=100 of the day";
  std::vector<double> openings;  // as stored in "acf.dat", account order
  uint32_t nextVoucherNumber = 0;
  uint8_t balanceSheetSideFlag = 0;
  fixture::ProgramRun lastRun;
};

// Account indices of the test chart.
using enum fixture::SunriseAccount;
inline constexpr int kAccountCount = fixture::kSunriseAccountCount;

// A voucher's lines as the exchange file carries them: each dated, with
// the voucher's number, next set on all but the last.
void WriteVoucherLines(common::ByteWriter& out, const std::vector<Line>& lines, common::PackedDate date,
                       uint32_t number, const char* text);
// fima's requests: the company save (command 7), a backup of company
// `number` (command 2) and a restore (command 4), with acctmain's home.
std::vector<uint8_t> CompanySaveRequest(const common::CompanyRecord& record, int16_t number, uint8_t create);
std::vector<uint8_t> BackUpRequest(int16_t number, const char* destination);
std::vector<uint8_t> RestoreRequest(const char* source);

using fixture::Amount;  // a report cell as a number; a blank cell is 0
using fixture::Sum;
using fixture::Trim;

}  // namespace e2e
