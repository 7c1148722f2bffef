/*
 * Holds one voucher as a chain whose first link lives inside the list object, so a list always has
 * at least one line. Building happens at editCursor: a record or received line is stored there,
 * and when more follow a fresh line is appended and becomes the next target. Writing walks
 * diskCursor until it is null, one record per line. The cursors move independently, so
 * ResetCursors comes before a pass that uses both.
 */
#include "entries/entry_line_list.h"

#include <cstring>
#include <new>

#include "common/exits.h"

using namespace common;

namespace entries {

namespace {

// Frees the line and every line after it.
void FreeChain(EntryLine* line) {
  while (line) {
    EntryLine* next = line->next;
    delete line;
    line = next;
  }
}

// The embedded first line must never reach delete. Its link is nulled so that a second call finds
// nothing to free.
void FreeLinesAfterFirst(EntryLineList& list) {
  FreeChain(list.firstLine.next);
  list.firstLine.next = nullptr;
}

// Every field but the link and bits 14-15 of the target.
void CopyLineFields(EntryLine& target, const EntryLine& source) {
  std::memcpy(target.text, source.text, sizeof target.text);
  target.text[sizeof target.text - 1] = '\0';
  target.date = source.date;
  // Target 0x8000 with source 0x4003 gives 0x8003.
  target.flags = static_cast<uint16_t>((target.flags & kLineKeptBits) | (source.flags & ~kLineKeptBits));
  target.amount = source.amount;
  target.voucherNumber = source.voucherNumber;
}

}  // namespace

EntryLineList::EntryLineList() {
  // Create keeps bits 14-15, the amount and the voucher number of given storage, so they need a
  // defined value first.
  std::memset(&firstLine, 0, sizeof firstLine);
  EntryLine::Create(&firstLine);
  head = editCursor = diskCursor = &firstLine;
}

EntryLineList::~EntryLineList() { FreeLinesAfterFirst(*this); }

EntryLineList* EntryLineList::Create(EntryLineList* storage) {
  if (!storage) return new (std::nothrow) EntryLineList;
  // Storage must be an already constructed list, since its chain is walked here. Clearing comes
  // before Create, which nulls the link and would leak the further lines.
  Clear(*storage);
  EntryLine::Create(&storage->firstLine);
  return storage;
}

void EntryLineList::Destroy(EntryLineList* list, int16_t flags) {
  if (!list) return;
  FreeLinesAfterFirst(*list);
  if (flags & 1) delete list;
}

// Both cursors may point into the freed lines, so they return to the first line, whose contents
// stay until something is stored over them.
void EntryLineList::Clear(EntryLineList& list) {
  FreeLinesAfterFirst(list);
  list.head = list.editCursor = list.diskCursor = &list.firstLine;
}

void EntryLineList::ResetCursors(EntryLineList& list) { list.editCursor = list.diskCursor = list.head; }
void EntryLineList::RewindEditCursor(EntryLineList& list) { list.editCursor = list.head; }

void EntryLineList::AdvanceEditCursor(EntryLineList& list) {
  if (list.editCursor) list.editCursor = list.editCursor->next;
}

void EntryLineList::AdvanceDiskCursor(EntryLineList& list) {
  if (list.diskCursor) list.diskCursor = list.diskCursor->next;
}

uint8_t EntryLineList::IsDiskCursorAtEnd(const EntryLineList& list) { return list.diskCursor == nullptr; }

void EntryLineList::LoadAtCursor(const EntryLineList& list, EntryLine& target) {
  if (!list.editCursor) return;
  CopyLineFields(target, *list.editCursor);
  // The target borrows a pointer into this list and must not free it or use it once the list is
  // cleared.
  target.next = list.editCursor->next;
}

void EntryLineList::StoreAtCursor(EntryLineList& list, const EntryLine& source) {
  if (!list.editCursor) return;
  CopyLineFields(*list.editCursor, source);
}

bool EntryLineList::StoreReceivedLine(EntryLineList& list, const EntryLine& line, bool moreLines) {
  StoreAtCursor(list, line);
  return moreLines ? AppendLine(list) : true;
}

bool EntryLineList::AppendLine(EntryLineList& list) {
  if (!list.editCursor) return false;
  // Allocating before the old chain is freed is what leaves the list intact on failure.
  EntryLine* line = EntryLine::Create(nullptr);
  if (!line) {
    ReportOutOfMemory();
    return false;
  }
  // The lines the replaced link held go with it.
  FreeChain(list.editCursor->next);
  list.editCursor->next = line;
  list.editCursor = line;
  return true;
}

bool EntryLineList::StoreRecordAtCursor(EntryLineList& list, const EntryRecord& record) {
  EntryLine* line = list.editCursor;
  if (!line) return false;
  std::memcpy(line->text, record.text, sizeof line->text);
  line->text[sizeof line->text - 1] = '\0';
  line->date = record.date;
  uint16_t side = record.IsCredit() ? kLineCredit : 0;
  uint16_t account = static_cast<uint16_t>(record.Account() << kLineAccountShift);
  // Records and lines place side and account by their own constants, so the values are moved over
  // one by one; the record's deleted bit is not carried.
  line->flags = static_cast<uint16_t>((line->flags & kLineKeptBits) | side | account);
  line->amount = record.amount;
  line->voucherNumber = record.voucherNumber;
  if (record.HasMoreRecords()) return AppendLine(list);
  return true;
}

void EntryLineList::MakeRecordAtDiskCursor(const EntryLineList& list, EntryRecord& record) {
  const EntryLine* line = list.diskCursor;
  if (!line) return;
  std::memcpy(record.text, line->text, sizeof record.text);
  record.text[sizeof record.text - 1] = '\0';
  record.date = line->date;
  // A reused record may still carry the deleted bit, so a writer of live records clears it
  // afterwards.
  uint16_t flags = static_cast<uint16_t>(record.flags & kEntryDeleted);
  if (line->IsCredit()) flags |= kEntryCredit;
  // The chain bit comes from the link alone: three lines give 1, 1, 0, and the 0 ends the voucher.
  if (line->next) flags |= kEntryMoreRecords;
  flags |= static_cast<uint16_t>(line->Account() << kEntryAccountShift);
  record.flags = flags;
  record.amount = line->amount;
  record.voucherNumber = line->voucherNumber;
}

// A cleared list counts 1, for its embedded line.
int EntryLineList::Count() const {
  int n = 0;
  for (const EntryLine* line = head; line; line = line->next) ++n;
  return n;
}

}  // namespace entries
