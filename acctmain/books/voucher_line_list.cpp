/*
 * Moves voucher lines between the list, a working line outside it and the exchange blocks. The
 * screens edit the working line, store it at the edit cursor before they move on, and load the
 * next one from there. Both directions go through CopyLine, so bit 15 of the target survives.
 */
#include "acctmain/books/voucher_line_list.h"

#include <cstring>

#include "common/working_dates.h"

using namespace common;
using namespace entries;

namespace acctmain {

namespace {

// Copies next as well; a caller writing into the list must put the list's own link back.
void CopyLine(const EntryLine& from, EntryLine& to) {
  std::memcpy(to.text, from.text, sizeof to.text);
  to.text[kEntryLineTextSize - 1] = '\0';
  to.date = from.date;
  to.flags = static_cast<uint16_t>((to.flags & ~kLineFieldsBits) | (from.flags & kLineFieldsBits));
  to.amount = from.amount;
  to.voucherNumber = from.voucherNumber;
  to.next = from.next;
}

}  // namespace

int LineAccount(const EntryLine& line) {
  int field = (line.flags >> 1) & kAccountField;
  // Bit 13 is the sign: 0x3FFF reads as -1 and 0x2000 as -8192, so callers check for a negative
  // account before indexing.
  return field & 0x2000 ? field - 0x4000 : field;
}

void SetLineAccount(EntryLine& line, int account) {
  // The mask keeps a negative account inside its 14 bits: -1 is stored as 0x3FFF and leaves the
  // side and bit 15 alone.
  line.flags = static_cast<uint16_t>((line.flags & ~(kAccountField << 1)) |
                                     ((static_cast<unsigned>(account) & kAccountField) << 1));
}

EntryLine& CreateVoucherLine(EntryLine& line) {
  std::memset(line.text, 0, sizeof line.text);
  line.flags = static_cast<uint16_t>(line.flags & ~kLineFieldsBits);
  line.date = currentDate;
  line.next = nullptr;
  return line;
}

void StoreLineAtCursor(EntryLineList& list, const EntryLine& source) {
  if (!list.editCursor) return;
  EntryLine* keep = list.editCursor->next;
  CopyLine(source, *list.editCursor);
  // The list keeps its own links; a source's next only says more follow.
  list.editCursor->next = keep;
}

void LoadLineAtCursor(const EntryLineList& list, EntryLine& target) {
  if (list.editCursor) CopyLine(*list.editCursor, target);
}

bool AppendVoucherLine(EntryLineList& list) {
  if (!EntryLineList::AppendLine(list)) return false;
  EntryLine& fresh = *list.editCursor;
  // Amount, number and all flag bits are set here because CreateVoucherLine does not touch the
  // first two and keeps bit 15.
  fresh.flags = 0;
  fresh.amount = 0;
  fresh.voucherNumber = 0;
  CreateVoucherLine(fresh);
  return true;
}

uint8_t HasNextAtEditCursor(const EntryLineList& list) { return list.editCursor && list.editCursor->next ? 1 : 0; }

LineBlock LineToBlock(const EntryLine& line) {
  LineBlock block{};
  EncodeEntryLine(line, false, block.data());
  return block;
}

EntryLine BlockToLine(const LineBlock& block) {
  bool more = false;
  return DecodeEntryLine(block.data(), more);
}

// Runs to the end of the list wherever the cursor stands, so lines behind the cursor are included.
std::vector<LineBlock> ListToBlocks(const EntryLineList& list) {
  std::vector<LineBlock> blocks;
  for (const EntryLine* line = list.head; line; line = line->next) blocks.push_back(LineToBlock(*line));
  return blocks;
}

}  // namespace acctmain
