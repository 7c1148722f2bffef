#pragma once
// Command 4: a company's folder rewritten from a backup file. The backup is
// read and checked whole first; the four files are staged beside their
// targets and renamed into place only when all are complete, so a restore
// that fails leaves the company's files as they were.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fima {

constexpr std::size_t kRestoreRequestSize = 80 + 80;
constexpr std::size_t kRestoreReplySize = 1 + 52 + 12 + 40;
static_assert(kRestoreReplySize == 105);

// One file of the current directory and its new contents.
struct StagedFile {
  const char* name;
  const std::vector<uint8_t>* bytes;
  const char* failure;  // the reply's text when this file cannot be written
};

// Writes every file under a temporary name, then renames all into place,
// putting the old files back if a rename fails. False with the failure text
// of the file that could not be written, the folder as it was.
bool ReplaceFilesTogether(const std::vector<StagedFile>& files, std::string& failure);

}  // namespace fima
