#include "tests/support/books_drive.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "common/chart_files.h"
#include "common/file_names.h"
#include "tests/support/program_run.h"

using namespace common;

namespace fixture {

BooksDrive::BooksDrive() {
  setenv("ORVANTA_DRIVE_C", drive_.Path().c_str(), 1);
  drive_.MakeFolder(kCompany);
  // The children and the title picture, as the program folder holds them.
  for (const char* file : {"vobk.dat", "fima.dat", "query.dat", "rpto.dat", "logo"}) {
    const std::string built = ProgramFile(file);
    if (std::filesystem::exists(built)) std::filesystem::create_symlink(built, drive_ / (std::string("P/") + file));
  }
}

BooksDrive::~BooksDrive() { unsetenv("ORVANTA_DRIVE_C"); }

void BooksDrive::WriteProgram(const std::string& programFile, const std::string& script) const {
  const std::string path = drive_ / ("P/" + programFile);
  // Never through a link to the build's own program.
  std::filesystem::remove(path);
  drive_.WriteText("P/" + programFile, "#!/bin/sh\n" + script);
  chmod(path.c_str(), 0755);
}

void BooksDrive::WriteChart(const std::vector<double>& openings) const {
  ScopedCurrentDirectory here(CompanyPath());
  GroupRecordBuffer groups;
  GroupRecordBuffer::Create(groups);
  static_cast<void>(SaveGroups(groups));
  std::vector<double> balances(accountCapacity, 0.0);
  for (std::size_t i = 0; i < openings.size() && i < balances.size(); ++i) balances[i] = openings[i];
  AccountRecord record;
  static_cast<void>(SaveAccounts(record, balances));
}

void BooksDrive::WriteEntries(const std::vector<VoucherSpec>& vouchers) const {
  drive_.WriteFile(std::string(kCompany) + "/" + fileNameTable[kEntriesFile], EntriesFileBytes(vouchers));
}

double BalanceOf(const std::vector<VoucherSpec>& vouchers, int account, PackedDate from, PackedDate to,
                 double start) {
  double balance = start;
  for (const VoucherSpec& voucher : vouchers) {
    if (voucher.deleted || PackedDate::IsBefore(voucher.date, from) || PackedDate::IsAfter(voucher.date, to)) continue;
    for (const VoucherLineSpec& line : voucher.lines)
      if (line.account == account) balance += line.credit ? -line.amount : line.amount;
  }
  return balance;
}

}  // namespace fixture
