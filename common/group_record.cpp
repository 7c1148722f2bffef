/*
 * Encodes and decodes one group record in a fixed field order: name slot, parent, nature. It also
 * resets the caller's record buffer in place, without allocating.
 */
#include "common/group_record.h"

#include <cstring>

#include "common/byte_codec.h"

namespace common {

GroupRecordBuffer& GroupRecordBuffer::Create(GroupRecordBuffer& storage) {
  storage = GroupRecordBuffer{};
  return storage;
}

void EncodeGroupRecord(ByteWriter& out, const GroupRecord& record) {
  out.TextSlot(record.name, kChartNameSize);
  out.I16(record.parent);
  out.I16(record.nature);
}

GroupRecord DecodeGroupRecord(ByteReader& in, bool* terminated) {
  GroupRecord record;
  in.Bytes(record.name, kChartNameSize);
  // Must be tested before the next line, which writes a NUL into the last byte and would hide a
  // slot stored without one.
  if (terminated) *terminated = memchr(record.name, 0, kChartNameSize) != nullptr;
  record.name[kChartNameSize - 1] = '\0';
  record.parent = in.I16();
  record.nature = in.I16();
  return record;
}

}  // namespace common
