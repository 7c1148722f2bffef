/*
 * Keeps the companies in parallel arrays that share one index, and turns the list into a
 * fixed-length image and back. A file is read whole, checked for its exact length and then decoded
 * field by field; for saving, the image is built in memory before the file is touched. The decoder
 * over a reader serves replies as well, where other fields follow the list. Numbers for new
 * companies depend on both the list and the folders on disk.
 */
#include "common/company_list.h"

#include <algorithm>
#include <cstring>

#include "common/byte_codec.h"
#include "platform/dos.h"

namespace common {

namespace {

// Clearing the whole slot first keeps the tail of a longer, older text out of the encoded file. At
// most size - 1 bytes are copied, so the last byte stays 0 as terminator; a null text leaves the
// slot empty.
void SetText(char* slot, std::size_t size, const char* text) {
  std::memset(slot, 0, size);
  if (text) std::memcpy(slot, text, strnlen(text, size - 1));
}

}  // namespace

CompanyList& CompanyList::Create(CompanyList& storage) {
  storage = CompanyList{};
  return storage;
}

CompanyList CompanyList::Create() { return CompanyList{}; }

bool CompanyList::Add(int16_t number, const char* name, const char* booksBeginText) {
  if (count < 0 || count >= kCompanyCapacity) return false;
  numbers[count] = number;
  SetText(names[count], kListNameSize, name);
  SetText(booksBegin[count], kListBooksBeginSize, booksBeginText);
  ++count;
  return true;
}

bool CompanyList::Update(int16_t index, const char* name, const char* booksBeginText) {
  if (index < 0 || index >= count || index >= kCompanyCapacity) return false;
  SetText(names[index], kListNameSize, name);
  SetText(booksBegin[index], kListBooksBeginSize, booksBeginText);
  return true;
}

// When a number is listed twice, the first entry wins. The capacity bound keeps the search inside
// the array even if count is set too high.
int CompanyList::IndexOf(int16_t number) const {
  for (int i = 0; i < count && i < kCompanyCapacity; ++i)
    if (numbers[i] == number) return i;
  return -1;
}

void EncodeCompanyList(ByteWriter& out, const CompanyList& list) {
  out.I16(list.currentCompany);
  out.I16(list.count);
  // Unused slots are written too, so the image has the same length whatever count is.
  for (int16_t number : list.numbers) out.I16(number);
  for (const auto& text : list.booksBegin) out.Bytes(text, kListBooksBeginSize);
  for (const auto& name : list.names) out.Bytes(name, kListNameSize);
}

std::vector<uint8_t> EncodeCompanyList(const CompanyList& list) {
  ByteWriter out;
  EncodeCompanyList(out, list);
  return std::move(out.Data());
}

bool DecodeCompanyList(ByteReader& in, CompanyList& list) {
  // Decoding goes into a local list, so a failure leaves the caller's list as it was, although the
  // reader has already moved on.
  CompanyList read;
  read.currentCompany = in.I16();
  read.count = in.I16();
  for (int16_t& number : read.numbers) number = in.I16();
  for (auto& text : read.booksBegin) in.TextSlot(text, kListBooksBeginSize);
  for (auto& name : read.names) in.TextSlot(name, kListNameSize);
  if (!in.Ok() || read.count < 0 || read.count > kCompanyCapacity) return false;
  list = read;
  return true;
}

Result<CompanyList> DecodeCompanyList(const std::vector<uint8_t>& bytes) {
  // The length is checked here because the reader version accepts further bytes behind the list.
  if (bytes.size() != kCompanyListSize) return Fail("Company List File Has A Wrong Length");
  ByteReader in(bytes);
  CompanyList list;
  if (!DecodeCompanyList(in, list)) return Fail("Company List File Is Damaged");
  return list;
}

Result<CompanyList> ReadCompanyListFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!dos::ReadWholeFile(path, bytes)) return Fail(dos::LastErrorText());
  return DecodeCompanyList(bytes);
}

Result<> WriteCompanyListFile(const std::string& path, const CompanyList& list) {
  std::vector<uint8_t> bytes = EncodeCompanyList(list);
  if (!dos::WriteFileAtomically(path, bytes.data(), bytes.size())) return Fail("Error: Company List Not Saved");
  return Done();
}

std::string CompanyFolder(const std::string& dataFolder, int number) {
  std::string folder = dataFolder;
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder + "data" + std::to_string(number);
}

int16_t NextCompanyNumber(const CompanyList& list, const std::string& dataFolder) {
  if (list.count >= kCompanyCapacity) return -1;
  int largest = 0;
  for (int i = 0; i < std::clamp<int>(list.count, 0, kCompanyCapacity); ++i)
    largest = std::max<int>(largest, list.numbers[i]);
  // The counter is an int so that it can pass 32767 and end the loop, where an int16_t could not.
  // With 3 and 7 listed and folder data8 present, the result is 9; an empty list starts at 1.
  for (int number = largest + 1; number <= INT16_MAX; ++number) {
    // A folder left by a dropped company still holds its files: never reuse it.
    if (!dos::Exists(CompanyFolder(dataFolder, number))) return static_cast<int16_t>(number);
  }
  return -1;
}

}  // namespace common
