#pragma once
// Command 4: a company's folder rewritten from a backup file. The backup is
// read and checked whole first; the restored company is then built in full
// in a sibling folder, with every file of the old folder that the backup
// does not replace, and the two folders are exchanged in one step. A kill
// at any moment leaves the old company or the restored one, whole; the
// sibling it may leave is cleared by the next restore of that company.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/backup_exchange.h"

namespace fima {

using common::kRestoreReplySize;
using common::kRestoreRequestSize;

// The sibling in which a company folder is built before the exchange, and
// where the old folder lies until it is removed.
constexpr const char* kStagedFolderSuffix = ".rs~";

// One file of the new folder and its contents.
struct StagedFile {
  const char* name;
  const std::vector<uint8_t>* bytes;
  const char* failure;  // the reply's text when this file cannot be written
};

// Puts `files` in place of the company folder `folder` (a DOS path), keeping
// the folder's other files. False with the failure text, the folder as it
// was; `made` tells whether the folder did not exist before.
bool SwitchCompanyFolder(const std::string& folder, const std::vector<StagedFile>& files, bool& made,
                         std::string& failure);

}  // namespace fima
