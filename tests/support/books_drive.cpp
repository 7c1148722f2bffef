/*
 * Prepares one company's books on a mapped drive. The chart goes through the program's own save
 * functions, the entries through the voucher encoder.
 */
#include "tests/support/books_drive.h"

#include "common/chart_files.h"
#include "common/file_names.h"

using namespace common;

namespace fixture {

BooksDrive::BooksDrive() { drive_.MakeFolder(kCompany); }

void BooksDrive::WriteProgram(const std::string& programFile, const std::string& script) const {
  drive_.WriteProgram(programFile, script);
}

void BooksDrive::WriteChart(const std::vector<double>& openings) const {
  // The save calls below take no path, so the company folder is made the current directory for
  // this scope.
  ScopedCurrentDirectory here(CompanyPath());
  GroupRecordBuffer groups;
  GroupRecordBuffer::Create(groups);
  static_cast<void>(SaveGroups(groups));
  std::vector<double> balances(accountCapacity, 0.0);
  // Openings beyond accountCapacity are ignored and accounts without one keep 0.0: {100, 50} sets
  // only accounts 0 and 1.
  for (std::size_t i = 0; i < openings.size() && i < balances.size(); ++i) balances[i] = openings[i];
  AccountRecord record;
  static_cast<void>(SaveAccounts(record, balances));
}

void BooksDrive::WriteEntries(const std::vector<VoucherSpec>& vouchers) const {
  drive_.WriteFile(std::string(kCompany) + "/" + fileNameTable[kEntriesFile], EntriesFileBytes(vouchers));
}

}  // namespace fixture
