#pragma once
// Numbering counters inside the standard narration: words such as %cn=100!5
// replaced by a number that grows from voucher to voucher, the last numbers
// kept in "ab01.dat" of the company.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vobk {

constexpr std::size_t kNarrationSize = 200;   // 199 characters and a NUL
constexpr std::size_t kMaxPercentWords = 30;  // '%' words taken from a narration
constexpr std::size_t kMaxWordLength = 49;    // characters after the '%'
constexpr std::size_t kMaxNumberText = 79;    // start or step text
constexpr const char* kNarrationCounterFileName = "ab01.dat";

struct NarrationCounter {
  std::size_t position;  // of the '%'
  std::size_t length;    // the whole word, '%' included
  int32_t start;
  int32_t step;
};

// The counters of a narration in text order.
std::vector<NarrationCounter> FindNarrationCounters(const std::string& narration);

// The narration counter file as it is stored.
struct NarrationCounterFile {
  std::string storedTemplate;  // empty when the file had none
  bool hasTemplate = false;    // the file held at least the 200-byte template
  int16_t storedCount = 0;
  std::vector<int32_t> storedValues;  // as many as could be read
};

NarrationCounterFile DecodeNarrationCounterFile(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> EncodeNarrationCounterFile(const std::string& narrationTemplate,
                                                const std::vector<int32_t>& values);

// The outcome of expanding one narration.
struct NarrationExpansion {
  std::string expanded;         // at most 199 characters
  std::vector<int32_t> values;  // the new value of each counter
  bool countMismatch = false;   // stored count differs from the counters found
  int16_t storedCount = 0;
};

// Pure part of the expansion: the narration against the stored file (or
// none). Same template ignoring case: stored value + step; else the start.
NarrationExpansion ExpandNarration(const std::string& narration, const NarrationCounterFile* stored);

// Reads "ab01.dat" of the current folder, works out the expansion and the
// new file content, without writing anything yet. False with a message text
// when the file exists but cannot be read.
struct PreparedNarration {
  NarrationExpansion expansion;
  std::vector<uint8_t> fileBytes;  // the new content
  bool existed = false;            // the file as it was, to put back
  std::vector<uint8_t> oldBytes;
};
bool PrepareNarrationCounters(const char (&narration)[kNarrationSize], PreparedNarration& prepared, std::string& error);
// Writes the prepared counter file (temporary file and rename). False with
// a message text on failure; the old file is then intact.
bool StoreNarrationCounters(const PreparedNarration& prepared, std::string& error);

// Puts the counter file back as it was before StoreNarrationCounters.
void RestoreNarrationCounters(const PreparedNarration& prepared);
// The note shown when the stored count differs from the template's counters.
void ReportCounterMismatch(const NarrationExpansion& expansion);

// Prepares the expansion and stores the counters, noting a count mismatch;
// on a file error the program stops with its message and status 1. The
// result can put the file back (RestoreNarrationCounters).
PreparedNarration StoreExpandedNarration(const char (&narration)[kNarrationSize]);

// Expands the narration in place and stores the counters, stopping as
// StoreExpandedNarration does.
void ExpandNarrationCounters(char (&narration)[kNarrationSize]);

}  // namespace vobk
