/*
 * Turns counter words in a narration into running numbers and carries them from run to run through
 * a small binary file. PrepareNarrationCounters reads and decodes that file, expands the narration
 * against it and encodes the new content, all in memory. StoreNarrationCounters then writes that
 * content, and RestoreNarrationCounters can undo it from the old bytes. PreparedNarration carries
 * everything between these steps, so it must be filled before either of the last two is called.
 * The file keeps the narration unexpanded, since the next run compares it with its own template.
 */
#include "vobk/narration_counters.h"

#include <cctype>
#include <cstring>

#include "common/byte_codec.h"
#include "platform/dos.h"
#include "platform/dos_folder.h"
#include "vobk/posting_error.h"

using namespace common;

namespace vobk {

namespace {

// Decimal text as the run-time library reads it: blanks, a sign, digits up
// to the first non-digit; no digit gives 0. Wraps like a 32-bit long.
int32_t ReadDecimal(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Unsigned arithmetic gives the promised wrap; signed overflow would be undefined.
  uint32_t value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    value = value * 10u + static_cast<uint32_t>(text[i] - '0');
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

int32_t AddWrapping(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

// A counter word starts at any '%', even inside other text, and runs to the next blank.
// "%cn=100!5" gives length 9, start 100 and step 5; a plain "%cn" keeps 1 and 1. A '!' counts only
// after '=', so "%cn!5" still steps by 1.
std::vector<NarrationCounter> FindNarrationCounters(const std::string& narration) {
  std::vector<NarrationCounter> counters;
  std::size_t words = 0;
  std::size_t i = 0;
  while (i < narration.size() && words < kMaxPercentWords) {
    if (narration[i] != '%') {
      ++i;
      continue;
    }
    std::size_t end = narration.find(' ', i);
    if (end == std::string::npos) end = narration.size();
    // Words that turn out not to be counters use up the limit as well.
    ++words;
    std::string word = narration.substr(i, end - i);
    // Longer words are left as typed.
    if (word.size() - 1 <= kMaxWordLength && word.size() >= 3 && (word[1] == 'c' || word[1] == 'C') &&
        (word[2] == 'n' || word[2] == 'N')) {
      NarrationCounter counter{i, word.size(), 1, 1};
      std::size_t equals = word.find('=');
      if (equals != std::string::npos) {
        std::size_t startEnd = word.find('!', equals + 1);
        std::string startText =
            word.substr(equals + 1, startEnd == std::string::npos ? std::string::npos : startEnd - equals - 1);
        counter.start = ReadDecimal(startText.substr(0, kMaxNumberText));
        if (startEnd != std::string::npos)
          counter.step = ReadDecimal(word.substr(startEnd + 1).substr(0, kMaxNumberText));
      }
      counters.push_back(counter);
    }
    i = end;
  }
  return counters;
}

// Bytes too short for the template leave hasTemplate false, which makes every counter begin at its
// start. Values are read to the end of the data whatever the count says, and a tail of fewer than
// 4 bytes is ignored.
NarrationCounterFile DecodeNarrationCounterFile(const std::vector<uint8_t>& bytes) {
  NarrationCounterFile file;
  if (bytes.size() < kNarrationSize) return file;
  ByteReader in(bytes);
  file.hasTemplate = true;
  file.storedTemplate = in.TextSlot(kNarrationSize);
  if (in.Remaining() < 2) return file;
  file.storedCount = in.I16();
  while (in.Remaining() >= 4) file.storedValues.push_back(in.I32());
  return file;
}

std::vector<uint8_t> EncodeNarrationCounterFile(const std::string& narrationTemplate,
                                                const std::vector<int32_t>& values) {
  ByteWriter out;
  out.TextSlot(narrationTemplate.c_str(), kNarrationSize);
  out.U16(static_cast<uint16_t>(values.size()));
  for (int32_t v : values) out.I32(v);
  return out.Data();
}

NarrationExpansion ExpandNarration(const std::string& narration, const NarrationCounterFile* stored) {
  NarrationExpansion result;
  std::vector<NarrationCounter> counters = FindNarrationCounters(narration);
  // The whole narration is compared, so changing any character other than its case restarts all
  // its counters.
  bool sameTemplate = stored && stored->hasTemplate && SameTextIgnoringCase(stored->storedTemplate, narration);
  if (sameTemplate) {
    result.storedCount = stored->storedCount;
    result.countMismatch = stored->storedCount != static_cast<int>(counters.size());
  }
  for (std::size_t i = 0; i < counters.size(); ++i) {
    // A counter with no stored value starts again from its start plus step.
    int32_t base = counters[i].start;
    if (sameTemplate && i < stored->storedValues.size()) base = stored->storedValues[i];
    // With "%cn=100!5" the first run gives 100 and stores it; the next run with the same template
    // gives 105.
    result.values.push_back(sameTemplate ? AddWrapping(base, counters[i].step) : counters[i].start);
  }
  std::string text;
  std::size_t from = 0;
  for (std::size_t i = 0; i < counters.size(); ++i) {
    // Copies the plain text between counters. This relies on the counters being in ascending
    // position without overlapping.
    text += narration.substr(from, counters[i].position - from);
    text += std::to_string(result.values[i]);
    from = counters[i].position + counters[i].length;
  }
  text += narration.substr(from);
  // A number can be longer than its word, so the text may have grown. The cut leaves room for the
  // NUL in the caller's array.
  if (text.size() > kNarrationSize - 1) text.resize(kNarrationSize - 1);
  result.expanded = text;
  return result;
}

bool PrepareNarrationCounters(const char (&narration)[kNarrationSize], PreparedNarration& prepared,
                              std::string& error) {
  // strnlen keeps the read inside the array even when it holds no NUL.
  const std::string narrationText(narration, strnlen(narration, kNarrationSize));
  std::vector<uint8_t> bytes;
  // A missing file is the normal first run, not an error; only an existing file that can't be read
  // fails.
  bool exists = dos::Exists(kNarrationCounterFileName);
  if (exists && !dos::ReadWholeFile(kNarrationCounterFileName, bytes)) {
    error = std::string("Error: ") + dos::LastErrorText();
    return false;
  }
  prepared.existed = exists;
  prepared.oldBytes = bytes;
  NarrationCounterFile stored = DecodeNarrationCounterFile(bytes);
  prepared.expansion = ExpandNarration(narrationText, exists ? &stored : nullptr);
  // The template goes in as typed, with the new values beside it. Storing the expanded text would
  // make the next comparison fail and restart the numbering.
  prepared.fileBytes = EncodeNarrationCounterFile(narrationText, prepared.expansion.values);
  return true;
}

bool StoreNarrationCounters(const PreparedNarration& prepared, std::string& error) {
  if (!dos::WriteFileAtomically(kNarrationCounterFileName, prepared.fileBytes.data(), prepared.fileBytes.size())) {
    error = std::string("Error: ") + dos::LastErrorText();
    return false;
  }
  return true;
}

void RestoreNarrationCounters(const PreparedNarration& prepared) {
  // Where no file existed before, the new one is removed rather than replaced by an empty one.
  if (prepared.existed)
    dos::WriteFileAtomically(kNarrationCounterFileName, prepared.oldBytes.data(), prepared.oldBytes.size());
  else dos::RemoveFile(kNarrationCounterFileName);
}

void ReportCounterMismatch(const NarrationExpansion& expansion) {
  if (expansion.countMismatch)
    dos::PrintOut("\n there is some difference in couning of vars old%d new %zu", expansion.storedCount,
                  expansion.values.size());
}

PreparedNarration StoreExpandedNarration(const char (&narration)[kNarrationSize]) {
  PreparedNarration prepared;
  std::string error;
  // StopWithText throws, so a failed read never reaches the store below.
  if (!PrepareNarrationCounters(narration, prepared, error)) StopWithText(error);
  ReportCounterMismatch(prepared.expansion);
  if (!StoreNarrationCounters(prepared, error)) StopWithText(error);
  return prepared;
}

void ExpandNarrationCounters(char (&narration)[kNarrationSize]) {
  const PreparedNarration prepared = StoreExpandedNarration(narration);
  // The narration has been read by now and may be overwritten. Clearing all 200 bytes first
  // supplies the NUL after the at most 199 copied characters.
  std::memset(narration, 0, kNarrationSize);
  std::memcpy(narration, prepared.expansion.expanded.data(), prepared.expansion.expanded.size());
}

}  // namespace vobk
