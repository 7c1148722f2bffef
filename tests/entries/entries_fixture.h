/*
 * Gives a test a temporary folder as current directory and fixed working dates, then creates the
 * program's global cursor on the ensif.dat found there. Test data has to be written before
 * OpenEntries runs, and TearDown destroys the cursor before the current directory is given back.
 * The dates are globals too, so SetUp sets them again for the next test.
 */
#pragma once
// An entries file written from a table of vouchers in a fresh folder that is
// the current directory, opened through the program's cursor.
#include <gtest/gtest.h>

#include <optional>

#include "common/working_dates.h"
#include "entries/entries_file.h"
#include "tests/support/company_folder.h"
#include "tests/support/forked_run.h"

namespace entriestest {

using fixture::Date;
using fixture::VoucherLineSpec;
using fixture::VoucherSpec;

inline VoucherLineSpec Dr(int account, double amount) { return fixture::Debit(account, amount, "dr"); }
inline VoucherLineSpec Cr(int account, double amount) { return fixture::Credit(account, amount, "cr"); }

inline VoucherSpec Voucher(common::PackedDate date, uint32_t number, std::vector<VoucherLineSpec> lines,
                           bool deleted = false) {
  return {date, number, std::move(lines), deleted};
}

class EntriesTest : public testing::Test {
 protected:
  void SetUp() override {
    fixture::UseHeadlessMachine();
    here.emplace(folder.Path());
    // The books begin a year before the period and the current date lies inside it, which leaves
    // room for vouchers before the period and after the current date.
    common::booksStartDate = Date(1, 4, 2002);
    common::periodStart = Date(1, 4, 2003);
    common::periodEnd = Date(31, 3, 2004);
    common::currentDate = Date(25, 12, 2003);
  }
  void TearDown() override {
    entries::EntriesFileCursor::Destroy(&entries::entriesFile, 0);
    here.reset();
  }
  void Open(const std::vector<VoucherSpec>& vouchers) {
    folder.WriteEntries(vouchers);
    OpenEntries();
  }
  void OpenBytes(const std::vector<uint8_t>& bytes) {
    folder.WriteFile("ensif.dat", bytes);
    OpenEntries();
  }
  void OpenEntries() {
    entries::EntriesFileCursor::Create(&entries::entriesFile);
    ASSERT_TRUE(entries::entriesFile.opened);
  }
  std::vector<uint8_t> FileBytes() {
    // Buffered writes have to reach the file before it is read back.
    entries::entriesStream.Flush();
    return folder.Entries();
  }

  fixture::CompanyFolder folder;
  std::optional<fixture::ScopedCurrentDirectory> here;
  entries::EntryLineList list;
};

}  // namespace entriestest
