/*
 * Looks for damage in a company's groups and accounts files and words it for the user.
 * FindChartDamage decodes the groups first, follows their parents to find cycles, and then checks
 * that every account's group exists. That order matters, because the accounts are checked against
 * the group count the first half builds. It stops at the first damage found, and an empty text
 * means none was found.
 */
#include "acctmain/company/books_check.h"

#include <vector>

#include "acctmain/company/working_state.h"
#include "common/chart_files.h"
#include "common/chart_tables.h"
#include "common/company_list.h"
#include "common/file_names.h"
#include "platform/dos.h"

using namespace common;

namespace acctmain {
namespace {

// The names of a cycle shown before the list is cut short.
constexpr int kCycleNamesShown = 3;

// The groups of a parent cycle that `start` runs into, in order; none when
// its parents lead to "Primary". Every parent is an index of `parent`
// (the decoder checked them); the built-in groups stand under "Primary".
std::vector<int> CycleFrom(int start, const std::vector<int>& parent) {
  // Index 0 is "Primary" and ends the walk. A group met twice closes a cycle, which starts at its
  // first place in the path: with 40 under 41, 41 under 42 and 42 under 41, a start at 40 gives 41
  // and 42, without 40. Marking groups as seen also bounds the walk to the number of groups.
  std::vector<int> path;
  std::vector<bool> seen(parent.size(), false);
  for (int g = start; g != 0; g = parent[static_cast<std::size_t>(g)]) {
    if (seen[static_cast<std::size_t>(g)]) {
      std::vector<int> cycle;
      for (std::size_t i = 0; i < path.size(); ++i)
        if (path[i] == g) cycle.assign(path.begin() + static_cast<std::ptrdiff_t>(i), path.end());
      return cycle;
    }
    seen[static_cast<std::size_t>(g)] = true;
    path.push_back(g);
  }
  return {};
}

// A chart file's bytes; false with the damage text when it is there but
// cannot be read.
bool ReadChartBytes(const char* file, const std::string& company, std::vector<uint8_t>& bytes, std::string& damage) {
  // Cleared first because the caller reuses one buffer: with no accounts file, the groups' bytes
  // would otherwise be taken for accounts. A missing file and an empty one both come back as no
  // bytes.
  bytes.clear();
  if (!dos::Exists(file)) return true;
  if (dos::ReadWholeFile(file, bytes)) return true;
  damage = BooksDamageText(file, company, std::string("Can Not Be Read, ") + dos::LastErrorText());
  return false;
}

}  // namespace

std::string BooksDamageText(const char* file, const std::string& company, const std::string& what) {
  return std::string(file) + " Of " + company + " Is Damaged: " + what;
}

// A number without a list entry still gets a usable name: 7 becomes "Company 7".
std::string ListedCompanyName(int16_t number) {
  const int index = companyList.IndexOf(number);
  if (index < 0) return "Company " + std::to_string(number);
  return SlotText(companyList.names[index]);
}

std::string FindChartDamage(const std::string& company) {
  const char* groupsFile = fileNameTable[kGroupsFile];
  const char* accountsFile = fileNameTable[kAccountsFile];
  std::string damage;
  std::vector<uint8_t> bytes;
  if (!ReadChartBytes(groupsFile, company, bytes, damage)) return damage;
  // The built-in groups, then the file's.
  std::vector<int> parent(kReservedGroupCount, 0);
  std::vector<std::string> names(kReservedGroupCount);
  if (!bytes.empty()) {
    const Result<ChartRecords<GroupRecord>> groups = DecodeGroupsFile(bytes);
    if (!groups) return BooksDamageText(groupsFile, company, "A Count, Parent, Nature Or Name Out Of Bounds");
    if (groups->cutShort) return BooksDamageText(groupsFile, company, "Cut Short Inside Its Groups");
    // Records are appended after the built-in groups, so a group's position here is the index that
    // parents and accounts refer to. The cycle search waits until all are in, as a parent may come
    // later in the file.
    for (const GroupRecord& record : groups->records) {
      parent.push_back(record.parent);
      names.push_back(SlotText(record.name));
    }
  }
  for (int g = kReservedGroupCount; g < static_cast<int>(parent.size()); ++g) {
    const std::vector<int> cycle = CycleFrom(g, parent);
    if (cycle.empty()) continue;
    std::string list;
    // A cycle of five groups is listed as its first three names and ", ...".
    for (std::size_t i = 0; i < cycle.size() && i < kCycleNamesShown; ++i)
      list += (i ? ", " : "") + names[static_cast<std::size_t>(cycle[i])];
    if (cycle.size() > kCycleNamesShown) list += ", ...";
    return BooksDamageText(groupsFile, company, "Groups Under Each Other: " + list);
  }
  if (!ReadChartBytes(accountsFile, company, bytes, damage)) return damage;
  if (bytes.empty()) return {};
  const Result<ChartRecords<AccountRecord>> accounts = DecodeAccountsFile(bytes);
  if (!accounts) return BooksDamageText(accountsFile, company, "A Count, Group, Balance Or Name Out Of Bounds");
  if (accounts->cutShort) return BooksDamageText(accountsFile, company, "Cut Short Inside Its Accounts");
  for (const AccountRecord& record : accounts->records) {
    // Valid groups run from 0 to the built-in count plus the file's groups, less one. Without a
    // groups file only the built-in ones count.
    if (record.group >= 0 && record.group < static_cast<int>(parent.size())) continue;
    return BooksDamageText(accountsFile, company,
                           "Account " + SlotText(record.name) + " Is Under Group " + std::to_string(record.group) +
                               ", Which Does Not Exist");
  }
  return {};
}

}  // namespace acctmain
