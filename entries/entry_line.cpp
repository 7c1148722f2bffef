/*
 * Fills voucher lines with defaults, packs side and account into their flags, and converts them to
 * and from the 48-byte exchange record, where both directions must keep the same field order and a
 * more-follow mark stands in for the next pointer.
 */
#include "entries/entry_line.h"

#include <cstring>
#include <new>

#include "common/byte_codec.h"
#include "common/working_dates.h"

using namespace common;

namespace entries {

EntryLine* EntryLine::Create(EntryLine* storage) {
  EntryLine* line = storage ? storage : new (std::nothrow) EntryLine;
  if (!line) return nullptr;
  std::memset(line->text, 0, sizeof line->text);
  line->text[0] = ' ';
  // A new allocation's flags hold no value yet, so they start from 0; storage passed in must
  // already hold flags worth masking.
  line->flags = storage ? static_cast<uint16_t>(line->flags & kLineKeptBits) : 0;
  line->date = currentDate;
  line->next = nullptr;
  if (!storage) {
    line->amount = 0;
    line->voucherNumber = 0;
  }
  return line;
}

void EntryLine::SetCredit(bool credit) {
  flags = static_cast<uint16_t>(credit ? flags | kLineCredit : flags & ~kLineCredit);
}

void EntryLine::SetAccount(int account) {
  // Thirteen bits are kept: account 5 on a credit line gives 5 << 1 | 1 = 11, while 8192 would be
  // stored as 0.
  flags = static_cast<uint16_t>((flags & ~(kLineAccountMask << kLineAccountShift)) |
                                (static_cast<unsigned>(account) & kLineAccountMask) << kLineAccountShift);
}

void EncodeEntryLine(const EntryLine& line, bool moreLines, uint8_t bytes[kEntryLineSize]) {
  ByteWriter out;
  out.TextSlot(line.text, kEntryLineTextSize);
  WritePackedDate(out, line.date);
  out.U16(line.flags);
  out.F64(line.amount);
  out.U32(line.voucherNumber);
  out.U32(moreLines ? 1u : 0u);
  std::memcpy(bytes, out.Data().data(), kEntryLineSize);
}

EntryLine DecodeEntryLine(const uint8_t bytes[kEntryLineSize], bool& moreLines) {
  ByteReader in(bytes, kEntryLineSize);
  EntryLine line;
  in.TextSlot(line.text, kEntryLineTextSize);
  line.date = ReadPackedDate(in);
  line.flags = in.U16();
  line.amount = in.F64();
  line.voucherNumber = in.U32();
  moreLines = in.U32() != 0;
  line.next = nullptr;
  return line;
}

}  // namespace entries
