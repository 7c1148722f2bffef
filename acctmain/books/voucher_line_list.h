#pragma once
// acctmain's build of the voucher line list: the shared EntryLine and
// EntryLineList links and cursors, with acctmain's reading of the flags
// (bit 0 side, bits 1-14 the account, bit 15 kept) and its fresh line (an
// empty text, debit, account 0, the working date).
#include <cstdint>

#include "common/voucher_requests.h"
#include "entries/entry_line.h"
#include "entries/entry_line_list.h"

namespace acctmain {

constexpr uint16_t kAccountField = 0x3FFF;    // 14 bits
constexpr uint16_t kLineFieldsBits = 0x7FFF;  // side and account: what the list copies

// The account field read as a signed 14-bit value.
int LineAccount(const entries::EntryLine& line);
void SetLineAccount(entries::EntryLine& line, int account);

// acctmain's fresh line in the given storage: the text empty, side and
// account cleared (bit 15 stays), date currentDate, next null.
entries::EntryLine& CreateVoucherLine(entries::EntryLine& line);

// Copies text, date, side, account, amount, voucher number and next
// between the line at editCursor and another line; bit 15 of the target stays.
void StoreLineAtCursor(entries::EntryLineList& list, const entries::EntryLine& source);
void LoadLineAtCursor(const entries::EntryLineList& list, entries::EntryLine& target);
// A fresh acctmain line after the one at editCursor, which moves to it.
bool AppendVoucherLine(entries::EntryLineList& list);
// 1 when the line at editCursor has a next line.
uint8_t HasNextAtEditCursor(const entries::EntryLineList& list);

// The lines from the first as exchange blocks, and one line each way.
std::vector<common::LineBlock> ListToBlocks(const entries::EntryLineList& list);
common::LineBlock LineToBlock(const entries::EntryLine& line);
entries::EntryLine BlockToLine(const common::LineBlock& block);

}  // namespace acctmain
