/*
 * Converts the company record between memory and its packed file image, fills it from the company
 * form, and reads or writes it in a company's folder. The encoder and decoder must name the fields
 * in the same order, since the image holds no tags or lengths. Slots travel as raw bytes, and text
 * goes in and out of them through SetSlotText and SlotText. Writing looks at the existing file
 * first, so that bytes beyond the record survive a save.
 */
#include "common/company_record.h"

#include <algorithm>
#include <cstring>

#include "common/byte_codec.h"
#include "common/file_names.h"
#include "common/password_form.h"
#include "platform/dos.h"

namespace common {

namespace {

std::string CompanyFilePath(const std::string& folder) {
  if (folder.empty()) return fileNameTable[kCompanyFile];
  std::string path = folder;
  if (path.back() != '\\' && path.back() != '/') path += '\\';
  return path + fileNameTable[kCompanyFile];
}

}  // namespace

CompanyRecord& CompanyRecord::Create(CompanyRecord& storage) {
  storage = CompanyRecord{};
  SetSlotText(storage.name, kNoCompanyName);
  return storage;
}

CompanyRecord CompanyRecord::Create() {
  CompanyRecord record;
  return Create(record);
}

// A stored count of 25 gives 20 and -1 gives 0; userCount itself is not corrected, so it is
// written back as it was read.
int CompanyRecord::ValidUserCount() const { return std::clamp<int>(userCount, 0, kMaxUsers); }

void EncodeCompanyRecord(ByteWriter& out, const CompanyRecord& record) {
  out.Bytes(record.name, kCompanyNameSize);
  out.Bytes(record.address, kAddressSize);
  out.Bytes(record.taxNumber, kTaxNumberSize);
  out.Bytes(record.booksBegin, kBooksBeginTextSize);
  out.Bytes(record.currency, kCurrencySize);
  for (const auto& slot : record.passwords) out.Bytes(slot, kPasswordSlotSize);
  for (const auto& slot : record.userNames) out.Bytes(slot, kUserNameSize);
  out.Bytes(record.reserved, kCompanyReservedSize);
  out.Bytes(record.reserved2, kCompanyReserved2Size);
  // The count lies at offset 881 and the flags at 883, the last byte of the image; moving a field
  // above shifts both.
  out.I16(record.userCount);
  out.U8(record.flags);
}

std::vector<uint8_t> EncodeCompanyRecord(const CompanyRecord& record) {
  ByteWriter out;
  EncodeCompanyRecord(out, record);
  return std::move(out.Data());
}

// Reports no failure of its own, so a caller checks beforehand that 884 bytes are there, as
// ReadCompanyFile does.
CompanyRecord DecodeCompanyRecord(ByteReader& in) {
  CompanyRecord record;
  in.Bytes(record.name, kCompanyNameSize);
  in.Bytes(record.address, kAddressSize);
  in.Bytes(record.taxNumber, kTaxNumberSize);
  in.Bytes(record.booksBegin, kBooksBeginTextSize);
  in.Bytes(record.currency, kCurrencySize);
  for (auto& slot : record.passwords) in.Bytes(slot, kPasswordSlotSize);
  for (auto& slot : record.userNames) in.Bytes(slot, kUserNameSize);
  in.Bytes(record.reserved, kCompanyReservedSize);
  in.Bytes(record.reserved2, kCompanyReserved2Size);
  record.userCount = in.I16();
  record.flags = in.U8();
  return record;
}

std::string SlotText(const char* slot, std::size_t size) { return std::string(slot, strnlen(slot, size)); }

void SetSlotText(char* slot, std::size_t size, const char* text) {
  // With size 0, size - 1 below would wrap around to a huge length.
  if (size == 0) return;
  std::memset(slot, 0, size);
  if (text) std::memcpy(slot, text, strnlen(text, size - 1));
}

// Only user 0's slots are rewritten; the other users' names and passwords stay as they were. A
// null value empties its text slot.
void FillCompanyRecord(CompanyRecord& record, const char* const values[kCompanyFormValueCount], int16_t count) {
  SetSlotText(record.name, values[kFormName]);
  SetSlotText(record.address, values[kFormAddress]);
  SetSlotText(record.taxNumber, values[kFormTaxNumber]);
  SetSlotText(record.booksBegin, values[kFormBooksBegin]);
  SetSlotText(record.currency, values[kFormCurrency]);
  const char* security = values[kFormUseSecurity];
  // Only a capital Y as the first character switches security on; null, empty or other text
  // switches it off.
  if (security && security[0] == 'Y') {
    record.flags |= kUseSecurityFlag;
    // This tests the old user count, so it must run before userCount is overwritten at the end. A
    // record without users and a count of 0 ends up with 1; a record that already has users takes
    // count unchanged.
    if (record.userCount == 0) ++count;
  } else {
    record.flags &= static_cast<uint8_t>(~kUseSecurityFlag);
  }
  // The name is stored before the password because StorePassword is given the name as read back
  // from the slot, already cut to 21 characters.
  SetSlotText(record.userNames[0], values[kFormUserName]);
  const char* typed = values[kFormPassword] ? values[kFormPassword] : "";
  StorePassword(record.passwords[0], SlotText(record.userNames[0]), typed);
  record.userCount = count;
}

Result<CompanyRecord> ReadCompanyFile(const std::string& folder) {
  std::vector<uint8_t> bytes;
  std::string path = CompanyFilePath(folder);
  if (!dos::ReadWholeFile(path, bytes)) return Fail(dos::LastErrorText());
  // A longer file is accepted, and only its first 884 bytes are decoded.
  if (bytes.size() < kCompanyRecordSize) return Fail("Company File Is Cut Short");
  ByteReader in(bytes);
  return DecodeCompanyRecord(in);
}

Result<> WriteCompanyFile(const std::string& folder, const CompanyRecord& record) {
  std::string path = CompanyFilePath(folder);
  std::vector<uint8_t> bytes = EncodeCompanyRecord(record);
  // An older, longer file keeps its bytes behind the record.
  std::vector<uint8_t> old;
  // The tail is appended before writing because the new file replaces the old one whole. An old
  // file of 900 bytes adds its last 16, so the result is 900 bytes again.
  if (dos::Exists(path) && dos::ReadWholeFile(path, old) && old.size() > kCompanyRecordSize) {
    bytes.insert(bytes.end(), old.begin() + kCompanyRecordSize, old.end());
  }
  if (!dos::WriteFileAtomically(path, bytes.data(), bytes.size())) {
    return Fail(std::string("Error Company File Creation 138 ") + dos::LastErrorText());
  }
  return Done();
}

}  // namespace common
