#pragma once
// GLBFILE "glbdat": the header of every child run, written anew by acctmain
// before each run and read by the child at its start. Little-endian, fields
// back to back, 60 + 42 N bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/chart_tables.h"
#include "common/packed_date.h"
#include "common/result.h"

namespace common {

class ByteReader;
class ByteWriter;
struct CompanyRecord;

constexpr int kAccountNameSize = 42;
constexpr int kBooksBeginSize = 12;
constexpr int kGlbCompanyNameSize = 35;
constexpr int kGlbFixedSize = 3 * kPackedDateSize + 2 + 2 + kBooksBeginSize + kGlbCompanyNameSize;
static_assert(kGlbFixedSize == 60);
// The largest account count a child takes from GLBFILE (the account table's capacity).
constexpr int kGlbMaxAccounts = accountCapacity;

constexpr int GlbFileSize(int accountCount) { return kGlbFixedSize + kAccountNameSize * accountCount; }
static_assert(GlbFileSize(2) == 144);

struct GlbFile {
  PackedDate periodStart{};
  PackedDate periodEnd{};
  PackedDate currentDate{};
  int16_t commandCode = 0;
  // N is accountNames.size(); each name is written into a zeroed 42-byte slot.
  std::vector<std::string> accountNames;
  // The books-begin slot of the active company, copied unchanged.
  uint8_t booksBegin[kBooksBeginSize] = {};
  // The first 35 bytes of the company's 51-byte name slot (no NUL among them
  // for a name of 35 characters or more).
  uint8_t companyName[kGlbCompanyNameSize] = {};

  // The books-begin slot as text (up to its NUL, at most 11 characters).
  std::string BooksBeginText() const;
  // The company name as text (up to its NUL, at most 35 characters).
  std::string CompanyNameText() const;
  void SetBooksBegin(const char* slot, std::size_t n);
  void SetCompanyName(const char* slot, std::size_t n);
};

// The head every child may read alone: the three working dates, the account
// count and the command code.
constexpr std::size_t kGlbHeadSize = 3 * kPackedDateSize + 2 + 2;
static_assert(kGlbHeadSize == 13);
struct GlbFileHead {
  PackedDate periodStart{};
  PackedDate periodEnd{};
  PackedDate currentDate{};
  int16_t accountCount = 0;
  int16_t commandCode = 0;
};
void EncodeGlbFileHead(ByteWriter& out, const GlbFileHead& head);
// Fails ("GLBFILE is too short") when the bytes end inside the head.
Result<GlbFileHead> DecodeGlbFileHead(ByteReader& in);
// A header of the head's dates and command code, without accounts or company.
GlbFile GlbFileOfHead(const GlbFileHead& head);

std::vector<uint8_t> EncodeGlbFile(const GlbFile& glb);
// Refuses a negative count or one above the capacity, and a file too short
// for its count.
Result<GlbFile> DecodeGlbFile(const std::vector<uint8_t>& bytes);

// The header of a run while no company is open: accounts "Cash" and
// "P&L A/C", the company "No Company Selected", the working dates.
GlbFile NoCompanyGlbFile(int16_t commandCode);
// The header of a run as acctmain writes it: the working dates, the names
// of accountTable, the company's books-begin slot unchanged and the first
// 35 bytes of its name slot.
GlbFile GlbFileOfRun(int16_t commandCode, const CompanyRecord& company);

// A child's working dates from its header: periodStart, periodEnd and
// currentDate.
void TakeWorkingDates(const GlbFile& glb);
// booksStartDate from the header's books-begin text; false (the date
// unchanged) when the text is not 8 or 10 characters long.
bool TakeBooksStartDate(const GlbFile& glb);

// Writes "glbdat" in the current directory (truncated, binary); fails with
// the system's error text when it cannot be written whole.
Result<> WriteGlbFile(const GlbFile& glb);
// The children's reading: "glbdat" in the current directory, must exist.
// Fails with the system's error text, or the reason the content is refused.
Result<GlbFile> ReadGlbFile();
// The first bytes of "glbdat", at most `size` (fewer when it is shorter);
// fails with the system's error text when it cannot be opened.
Result<std::vector<uint8_t>> ReadGlbFileStart(std::size_t size);

}  // namespace common
