/*
 * Reads dates, resets the chart, prepares voucher lines and classifies accounts, working on the
 * shared currentDate, currentEntryLine and chart tables. Both ParseFullDateText and
 * EntryLine_Create stamp a line with the currentDate of that moment, so a change of date does not
 * reach lines already stamped.
 */
#include "acctmain/state/working_values.h"

#include <cstdlib>
#include <new>
#include <string>

#include "common/chart_tables.h"
#include "common/group_record.h"
#include "common/working_dates.h"
#include "entries/entries_file.h"
#include "widgets/screen_state.h"

using namespace common;
using namespace entries;

namespace acctmain {
namespace {

// The side bit and acctmain's 14-bit account field of a line's flags.
constexpr uint16_t kLineSideAndAccount = 0x7FFF;

int Number(const char* text, std::size_t from, std::size_t length) {
  std::string part;
  for (std::size_t i = from; i < from + length && text[i] != '\0'; ++i) part += text[i];
  // Like the run-time library: the leading digits, 0 when there are none.
  return std::atoi(part.c_str());
}

}  // namespace

void ParseFullDateText(PackedDate& date, const char* text) {
  // The mask wraps instead of refusing: "31" stays 31, but "32" becomes 0.
  const int day = Number(text, 0, 2) & 0x1F;
  const int month = Number(text, 3, 2) & 0x0F;
  const int year = Number(text, 6, 4) & 0x7FFF;
  // Copied before date is written, since date may be currentDate itself.
  currentEntryLine.date = currentDate;
  date.day = static_cast<uint8_t>(day);
  date.month = static_cast<uint8_t>(month);
  date.year = static_cast<uint16_t>(year);
}

void ResetChart() {
  ResetGroupTable();
  ResetAccountTable();
  currentDate = TodayPackedDate();
  widgets::keyPanelActive = 0;
}

EntryLine* EntryLine_Create(EntryLine* storage) {
  // With null storage the line is allocated and the caller owns it; null comes back if that fails.
  EntryLine* line = storage ? storage : new (std::nothrow) EntryLine{};
  if (!line) return nullptr;
  line->text[0] = '\0';
  // Keeps only bit 15: 0xFFFF becomes 0x8000.
  line->flags &= static_cast<uint16_t>(~kLineSideAndAccount);
  line->date = currentDate;
  line->next = nullptr;
  return line;
}

bool IsIncomeOrExpenseAccount(int account) {
  int group = accountTable.group[account];
  if (group < 0 || group >= groupTable.count) return false;
  // A stored cycle must not hold the walk.
  for (int depth = 0; depth < kGroupCapacity && groupTable.parent[group] != 0; ++depth)
    group = groupTable.parent[group];
  if (group == 0) return false;
  const uint8_t nature = groupTable.nature[group];
  // A range test, so it depends on the numeric order of the nature constants.
  return nature >= kIndirectExpense && nature <= kDirectIncome;
}

}  // namespace acctmain
