#pragma once
// One voucher in memory: a singly linked list of lines whose first line is
// embedded, with a cursor for building (editCursor) and one for writing
// (diskCursor).
#include <cstdint>

#include "entries/entry_line.h"
#include "entries/entry_record.h"

namespace entries {

struct EntryLineList {
  EntryLine firstLine;
  EntryLine* head;
  EntryLine* editCursor;
  EntryLine* diskCursor;

  EntryLineList();
  ~EntryLineList();
  EntryLineList(const EntryLineList&) = delete;
  EntryLineList& operator=(const EntryLineList&) = delete;

  // With no storage it allocates (none when that fails).
  static EntryLineList* Create(EntryLineList* storage);
  // Frees the lines after firstLine; the list itself too when bit 0 is set.
  static void Destroy(EntryLineList* list, int16_t flags);
  static void Clear(EntryLineList& list);
  static void ResetCursors(EntryLineList& list);
  static void RewindEditCursor(EntryLineList& list);
  static void AdvanceEditCursor(EntryLineList& list);
  static void AdvanceDiskCursor(EntryLineList& list);
  static uint8_t IsDiskCursorAtEnd(const EntryLineList& list);
  // Copies all but bits 14-15 of the line at editCursor into the target.
  static void LoadAtCursor(const EntryLineList& list, EntryLine& target);
  // Copies the source into the line at editCursor, keeping that line's bits
  // 14-15. The list keeps its own links: a source's next (a pointer of
  // another list, or a sender's "more follow" mark) is never adopted;
  // AppendLine gives the line its successor.
  static void StoreAtCursor(EntryLineList& list, const EntryLine& source);
  // A line received in the exchange file: stored, then a fresh line
  // appended when the sender said more follow.
  static bool StoreReceivedLine(EntryLineList& list, const EntryLine& line, bool moreLines);
  // A fresh line after the one at editCursor, which moves to it. False
  // (after the out-of-memory message, the list unchanged) when none can be
  // allocated.
  static bool AppendLine(EntryLineList& list);
  // The record into the line at editCursor; a further line is appended when
  // the record says more follow. False when that line cannot be allocated.
  static bool StoreRecordAtCursor(EntryLineList& list, const EntryRecord& record);
  // Fills the record from the line at diskCursor; its deleted bit stays.
  static void MakeRecordAtDiskCursor(const EntryLineList& list, EntryRecord& record);

  // The number of lines.
  int Count() const;
};

}  // namespace entries
