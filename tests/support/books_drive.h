#pragma once
// A drive for screens that run the children the way acctmain does: drive
// C: is a fresh folder with the program folder "P" (the build's children
// linked in, or stand-ins), the data folder "P\data" and one company
// folder "P\data\data1" whose chart files are written from this process's
// chart tables and whose entries file from a table of vouchers.
#include <string>
#include <vector>

#include "tests/support/installed_drive.h"
#include "tests/support/voucher_table.h"

namespace fixture {

class BooksDrive {
 public:
  static constexpr const char* kHome = InstalledDrive::kHome;  // acctmain's home data path
  static constexpr const char* kCompany = "P/data/data1";

  // Maps drive C: (ORVANTA_DRIVE_C, inherited by every child) while it
  // lives and links the build's children and "logo".
  BooksDrive();

  // A stand-in program: a shell script run in the company folder.
  void WriteProgram(const std::string& programFile, const std::string& script) const;
  // "grs.dat" and "acf.dat" from groupTable and accountTable, with the
  // openings (account order) as stored opening balances.
  void WriteChart(const std::vector<double>& openings) const;
  void WriteEntries(const std::vector<VoucherSpec>& vouchers) const;

  std::string CompanyPath() const { return drive_ / kCompany; }
  const TempFolder& Drive() const { return drive_; }

 private:
  InstalledDrive drive_{"orvanta-books", {"vobk.dat", "fima.dat", "query.dat", "rpto.dat", "logo"}};
  ScopedDriveC mapped_{drive_.Path()};
};

}  // namespace fixture
