/*
 * Turns the program's working state into the run header "glbdat" and back. For writing, a GlbFile
 * is filled from the global dates and the account table, encoded and stored; for reading, the
 * bytes are decoded and checked, and the Take functions put the dates into the globals. Nothing in
 * the bytes marks a field, so encoder and decoder must keep the same order.
 */
#include "common/glbfile.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>

#include "common/byte_codec.h"
#include "common/company_record.h"
#include "common/date_text.h"
#include "common/file_names.h"
#include "common/working_dates.h"
#include "platform/dos.h"

namespace common {

namespace {

std::string SlotText(const uint8_t* slot, std::size_t size) {
  // The search stops at the slot's end because a full slot has no NUL.
  const uint8_t* end = std::find(slot, slot + size, 0);
  return std::string(reinterpret_cast<const char*>(slot), static_cast<std::size_t>(end - slot));
}

// Here n counts source bytes, not text length: a 51-byte name slot copied into 35 bytes loses its
// last 16, and a shorter source leaves zeros behind it. A null text gives an all-zero slot.
void CopySlot(uint8_t* slot, std::size_t size, const char* text, std::size_t n) {
  std::memset(slot, 0, size);
  if (text) std::memcpy(slot, text, std::min(size, n));
}

}  // namespace

std::string GlbFile::BooksBeginText() const { return SlotText(booksBegin, kBooksBeginSize); }
std::string GlbFile::CompanyNameText() const { return SlotText(companyName, kGlbCompanyNameSize); }

void GlbFile::SetBooksBegin(const char* slot, std::size_t n) { CopySlot(booksBegin, kBooksBeginSize, slot, n); }
void GlbFile::SetCompanyName(const char* slot, std::size_t n) { CopySlot(companyName, kGlbCompanyNameSize, slot, n); }

void EncodeGlbFileHead(ByteWriter& out, const GlbFileHead& head) {
  WritePackedDate(out, head.periodStart);
  WritePackedDate(out, head.periodEnd);
  WritePackedDate(out, head.currentDate);
  out.I16(head.accountCount);
  out.I16(head.commandCode);
}

Result<GlbFileHead> DecodeGlbFileHead(ByteReader& in) {
  GlbFileHead head;
  head.periodStart = ReadPackedDate(in);
  head.periodEnd = ReadPackedDate(in);
  head.currentDate = ReadPackedDate(in);
  head.accountCount = in.I16();
  head.commandCode = in.I16();
  return WholeOr(in, head, "GLBFILE is too short");
}

// The head's account count is not carried over, since a GlbFile's count is the size of
// accountNames, still empty here.
GlbFile GlbFileOfHead(const GlbFileHead& head) {
  GlbFile glb;
  glb.periodStart = head.periodStart;
  glb.periodEnd = head.periodEnd;
  glb.currentDate = head.currentDate;
  glb.commandCode = head.commandCode;
  return glb;
}

std::vector<uint8_t> EncodeGlbFile(const GlbFile& glb) {
  ByteWriter out;
  EncodeGlbFileHead(out, {glb.periodStart, glb.periodEnd, glb.currentDate,
                          static_cast<int16_t>(glb.accountNames.size()), glb.commandCode});
  for (const std::string& name : glb.accountNames) out.TextSlot(name.c_str(), kAccountNameSize);
  out.Bytes(glb.booksBegin, kBooksBeginSize);
  out.Bytes(glb.companyName, kGlbCompanyNameSize);
  return std::move(out.Data());
}

Result<GlbFile> DecodeGlbFile(const std::vector<uint8_t>& bytes) {
  ByteReader in(bytes);
  Result<GlbFileHead> head = DecodeGlbFileHead(in);
  ORVANTA_TRY(head);
  GlbFile glb = GlbFileOfHead(*head);
  const int16_t count = head->accountCount;
  // Must come before the size check: a count of -1 would ask for only 60 - 42 = 18 bytes and could
  // pass it.
  if (count < 0 || count > kGlbMaxAccounts) return Fail("GLBFILE holds a bad account count");
  // Two accounts need 60 + 2 * 42 = 144 bytes; a longer file is accepted and its extra bytes are
  // ignored.
  if (bytes.size() < static_cast<std::size_t>(GlbFileSize(count))) return Fail("GLBFILE is too short");
  glb.accountNames.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) glb.accountNames.push_back(in.TextSlot(kAccountNameSize));
  in.Bytes(glb.booksBegin, kBooksBeginSize);
  in.Bytes(glb.companyName, kGlbCompanyNameSize);
  // The size was checked against the count above.
  assert(in.Ok());
  return glb;
}

// The books-begin slot stays all zero, so TakeBooksStartDate returns false for this header.
GlbFile NoCompanyGlbFile(int16_t commandCode) {
  GlbFile glb;
  glb.periodStart = periodStart;
  glb.periodEnd = periodEnd;
  glb.currentDate = currentDate;
  glb.commandCode = commandCode;
  glb.accountNames = {"Cash", "P&L A/C"};
  const char name[] = "No Company Selected";
  glb.SetCompanyName(name, sizeof name);
  return glb;
}

GlbFile GlbFileOfRun(int16_t commandCode, const CompanyRecord& company) {
  GlbFile glb;
  glb.periodStart = periodStart;
  glb.periodEnd = periodEnd;
  glb.currentDate = currentDate;
  glb.commandCode = commandCode;
  // Keeps the end iterator below within the table's capacity even if the stored count is negative
  // or too large.
  int count = std::clamp<int>(accountTable.count, 0, accountCapacity);
  glb.accountNames.assign(accountTable.names.begin(), accountTable.names.begin() + count);
  glb.SetBooksBegin(company.booksBegin, sizeof company.booksBegin);
  glb.SetCompanyName(company.name, sizeof company.name);
  return glb;
}

void TakeWorkingDates(const GlbFile& glb) {
  periodStart = glb.periodStart;
  periodEnd = glb.periodEnd;
  currentDate = glb.currentDate;
}

bool TakeBooksStartDate(const GlbFile& glb) {
  std::string text = glb.BooksBeginText();
  PackedDate date{};
  // An empty text fails here, while "01-04-1999" with its 10 characters passes; the global is
  // assigned only after success.
  if (!TryParseDateText(text.c_str(), date)) return false;
  booksStartDate = date;
  return true;
}

Result<> WriteGlbFile(const GlbFile& glb) {
  std::vector<uint8_t> bytes = EncodeGlbFile(glb);
  dos::File file;
  if (!file.Open(fileNameTable[kGlbFile], dos::OpenMode::WriteTruncate)) return Fail(dos::ErrorText(file.LastError()));
  bool written = file.Write(bytes.data(), bytes.size());
  file.Close();
  // Tested after Close, so an error recorded while closing counts as well.
  if (!written || file.Bad()) {
    errno = file.LastError();  // for the caller, which tells a full disk apart
    return Fail(dos::ErrorText(file.LastError()));
  }
  return Done();
}

Result<GlbFile> ReadGlbFile() {
  std::vector<uint8_t> bytes;
  if (!dos::ReadWholeFile(fileNameTable[kGlbFile], bytes)) return Fail(dos::LastErrorText());
  return DecodeGlbFile(bytes);
}

Result<std::vector<uint8_t>> ReadGlbFileStart(std::size_t size) {
  dos::File glb;
  if (!glb.Open(fileNameTable[kGlbFile], dos::OpenMode::Read)) return Fail(dos::ErrorText(glb.LastError()));
  std::vector<uint8_t> bytes(size);
  // Trims the buffer to what was read: asking for 13 bytes of a 10-byte file returns 10 and is no
  // failure, so the caller must check the size.
  bytes.resize(glb.Read(bytes.data(), bytes.size()));
  glb.Close();
  return bytes;
}

}  // namespace common
