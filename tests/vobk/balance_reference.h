#pragma once
// An account's balance computed one pass per account through the entries
// file's own reader: the reference that the one-pass balances must equal
// bit for bit (tests and the benchmark).
#include "common/working_dates.h"
#include "entries/entries_file.h"
#include "entries/entry_line_list.h"

inline double BalanceOneAccountAtATime(int16_t account, uint8_t type, double broughtForward) {
  double debit[12] = {}, credit[12] = {};
  RewindEntriesFile(entriesFile);
  EntryLineList list;
  for (;;) {
    int32_t offset = ReadNextFullEntryOfAnAccount(entriesFile, list, account, type, 1, 1);
    if (offset == -1 || entriesFile.atEnd) break;
    EntryLineList::ResetCursors(list);
    while (!EntryLineList::IsDiskCursorAtEnd(list)) {
      const EntryLine& line = *list.diskCursor;
      if (type == kPeriodAll && PackedDate::IsAfter(line.date, periodEnd)) break;
      if (line.Account() == account && line.date.month >= 1 && line.date.month <= 12)
        (line.IsCredit() ? credit : debit)[line.date.month - 1] += line.amount;
      EntryLineList::AdvanceDiskCursor(list);
    }
    EntryLineList::Clear(list);
  }
  RewindEntriesFile(entriesFile);
  double balance = broughtForward;
  for (int m = 0; m < 12; ++m) balance = (balance + debit[m]) - credit[m];
  return balance;
}
