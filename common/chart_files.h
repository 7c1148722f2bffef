#pragma once
// The chart files of the company folder (the current directory while a
// company is open): "grs.dat", the user's groups after the 28 built-in
// ones, and "acf.dat", every account with its opening balance. Each is an
// i16 count followed by that many records.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/account_record.h"
#include "common/chart_tables.h"
#include "common/group_record.h"
#include "common/result.h"

namespace common {

// The records a chart file holds, checked: all of them, or, for a file
// that ends inside its records, the whole ones before the end (cutShort).
// A count, a parent, a group, a nature or a text out of bounds is a damaged
// file, a failure: nothing is taken.
template <typename Record>
struct ChartRecords {
  std::vector<Record> records;
  bool cutShort = false;
};

// What a load came to. A file there but unreadable or damaged is a
// failure: nothing is taken, and a save would lose it. A missing file is
// no error (nothing to add). A file cut short is a load, since the whole
// records before its end are in the table, but not a whole one:
// `shortNotice` holds the line for the user. So a caller that goes on with
// whatever was read needs no test at all, and one that must have the file
// whole (before a save) asks TakenWhole and shows one message either way.
struct ChartLoad {
  bool missing = false;
  std::string shortNotice;  // empty when the file was read to its end
};

// A failure, with the line for the user, for a load that did not take
// the whole file (unreadable, damaged or cut short).
Result<> TakenWhole(const Result<ChartLoad>& load);

// The whole contents of the two files, checked; the failures name the file.
Result<ChartRecords<GroupRecord>> DecodeGroupsFile(const std::vector<uint8_t>& bytes);
Result<ChartRecords<AccountRecord>> DecodeAccountsFile(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> EncodeGroupsFile(const std::vector<GroupRecord>& records);
std::vector<uint8_t> EncodeAccountsFile(const std::vector<AccountRecord>& records);

// Adds the records of "grs.dat" beyond the groups already in the table, so
// a second load adds nothing.
Result<ChartLoad> LoadGroups(GroupRecordBuffer& buffer);
// Rewrites "grs.dat" from the table (temporary file and rename). When it
// cannot be written the old file stays intact and the failure carries the
// stop's line for kGroupsFileWriteError.
Result<> SaveGroups(GroupRecordBuffer& buffer);

// Reads "acf.dat": accounts already in the table only get their element of
// `openings`; the others are appended.
Result<ChartLoad> LoadAccounts(AccountRecord& record, std::span<double> openings);
// Rewrites "acf.dat" from the table with `balances` as opening balances;
// fails as SaveGroups, with kAccountsFileWriteError.
Result<> SaveAccounts(AccountRecord& record, std::span<const double> balances);

constexpr int16_t kGroupsFileWriteError = 48;
constexpr int16_t kAccountsFileWriteError = 49;

}  // namespace common
