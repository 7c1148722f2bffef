#pragma once
// The company list: the whole of "main.ppk" in the data folder and part of
// fima's working-environment reply. 5940 bytes, little-endian.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/result.h"

namespace common {

class ByteReader;
class ByteWriter;

constexpr int kCompanyCapacity = 112;
constexpr std::size_t kListBooksBeginSize = 11;
constexpr std::size_t kListNameSize = 40;
constexpr const char* kCompanyListFileName = "main.ppk";

struct CompanyList {
  int16_t currentCompany = -1;  // open when the list was saved; -1 for none
  int16_t count = 0;
  int16_t numbers[kCompanyCapacity] = {};
  char booksBegin[kCompanyCapacity][kListBooksBeginSize] = {};
  char names[kCompanyCapacity][kListNameSize] = {};

  // Current company -1, count 0, every other byte 0.
  static CompanyList& Create(CompanyList& storage);
  static CompanyList Create();

  // Appends (name cut to 39 characters). False, nothing changed, when the
  // list already holds 112 companies.
  bool Add(int16_t number, const char* name, const char* booksBeginText);
  // Renames an entry and sets its books-begin text; false for an index out of use.
  bool Update(int16_t index, const char* name, const char* booksBeginText);
  // The index of a company number, -1 when it is not listed.
  int IndexOf(int16_t number) const;
};
constexpr std::size_t kCompanyListSize = 5940;
static_assert(2 + 2 + 2 * kCompanyCapacity + kListBooksBeginSize * kCompanyCapacity +
                  kListNameSize * kCompanyCapacity ==
              kCompanyListSize);

void EncodeCompanyList(ByteWriter& out, const CompanyList& list);
std::vector<uint8_t> EncodeCompanyList(const CompanyList& list);
// Refuses anything but 5940 bytes and a count outside 0 .. 112. Texts come
// back terminated.
Result<CompanyList> DecodeCompanyList(const std::vector<uint8_t>& bytes);
// Reads the 5940 bytes from a reader as they come (a reply); counts and
// texts made safe as above. False when the count is out of range.
bool DecodeCompanyList(ByteReader& in, CompanyList& list);

// "main.ppk" at a path: read and checked, or written whole through a
// temporary file and rename.
Result<CompanyList> ReadCompanyListFile(const std::string& path);
Result<> WriteCompanyListFile(const std::string& path, const CompanyList& list);

// The number for a new company: one above the largest listed, skipping
// numbers whose folder ("data" and the number inside `dataFolder`) exists.
// -1 when the list is full, so a 113th company is refused before anything
// is made.
int16_t NextCompanyNumber(const CompanyList& list, const std::string& dataFolder);
// The folder of company N inside the data folder: "<dataFolder>\dataN".
std::string CompanyFolder(const std::string& dataFolder, int number);

}  // namespace common
