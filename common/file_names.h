#pragma once

namespace common {

// The ten file names every program knows, in this order.

constexpr int kFileNameCount = 10;
extern const char* const fileNameTable[kFileNameCount];

enum FileNameIndex : int {
  kRptoFile = 0,
  kVobkFile = 1,
  kFimaFile = 2,
  kQueryFile = 3,
  kGroupsFile = 4,
  kAccountsFile = 5,
  kEntriesFile = 6,
  kCompanyFile = 7,
  kExchangeFile = 8,
  kGlbFile = 9,
};

}  // namespace common
