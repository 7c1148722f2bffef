#pragma once
// An account's balance computed one pass per account through the entries
// file's own reader: the reference that the one-pass balances must equal
// bit for bit (tests and the benchmark).
#include "common/working_dates.h"
#include "entries/entries_file.h"
#include "entries/entry_line_list.h"

inline double BalanceOneAccountAtATime(int16_t account, uint8_t type, double broughtForward) {
  double debit[12] = {}, credit[12] = {};
  entries::RewindEntriesFile(entries::entriesFile);
  entries::EntryLineList list;
  for (;;) {
    int32_t offset = entries::ReadNextFullEntryOfAnAccount(entries::entriesFile, list, account, type, 1, 1);
    if (offset == -1 || entries::entriesFile.atEnd) break;
    entries::EntryLineList::ResetCursors(list);
    while (!entries::EntryLineList::IsDiskCursorAtEnd(list)) {
      const entries::EntryLine& line = *list.diskCursor;
      if (type == entries::kPeriodAll && common::PackedDate::IsAfter(line.date, common::periodEnd)) break;
      if (line.Account() == account && line.date.month >= 1 && line.date.month <= 12)
        (line.IsCredit() ? credit : debit)[line.date.month - 1] += line.amount;
      entries::EntryLineList::AdvanceDiskCursor(list);
    }
    entries::EntryLineList::Clear(list);
  }
  entries::RewindEntriesFile(entries::entriesFile);
  double balance = broughtForward;
  for (int m = 0; m < 12; ++m) balance = (balance + debit[m]) - credit[m];
  return balance;
}
