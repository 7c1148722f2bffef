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

namespace common {

enum class ChartFileResult {
  Loaded,      // read whole
  Missing,     // no file: nothing to add, not an error
  Unreadable,  // there but not readable: nothing taken; a save would lose it
  Short,       // ends inside its records: the whole records before the end were taken
  Damaged,     // a count, a parent, a group, a nature or a text out of bounds: nothing taken
};

// A line for the user about a load that did not go through, naming the file.
std::string ChartFileResultText(ChartFileResult result, const char* fileName);

// The whole contents of the two files, checked. `records` gets what can be
// taken (the whole records of a short file, nothing of a damaged one).
ChartFileResult DecodeGroupsFile(const std::vector<uint8_t>& bytes, std::vector<GroupRecord>& records);
ChartFileResult DecodeAccountsFile(const std::vector<uint8_t>& bytes, std::vector<AccountRecord>& records);
std::vector<uint8_t> EncodeGroupsFile(const std::vector<GroupRecord>& records);
std::vector<uint8_t> EncodeAccountsFile(const std::vector<AccountRecord>& records);

// Adds the records of "grs.dat" beyond the groups already in the table, so
// a second load adds nothing.
ChartFileResult LoadGroups(GroupRecordBuffer& buffer);
// Rewrites "grs.dat" from the table (temporary file and rename). False,
// the old file intact, when it cannot be written: the caller stops with
// kGroupsFileWriteError.
bool SaveGroups(GroupRecordBuffer& buffer);

// Reads "acf.dat": accounts already in the table only get their element of
// `openings`; the others are appended.
ChartFileResult LoadAccounts(AccountRecord& record, std::span<double> openings);
// Rewrites "acf.dat" from the table with `balances` as opening balances.
bool SaveAccounts(AccountRecord& record, std::span<const double> balances);

constexpr int16_t kGroupsFileWriteError = 48;
constexpr int16_t kAccountsFileWriteError = 49;

}  // namespace common
