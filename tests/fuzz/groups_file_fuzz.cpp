// "grs.dat", the user's groups: decoded, loaded into the group table, saved
// and loaded again.
#include <cstring>

#include "common/chart_files.h"
#include "common/chart_tables.h"
#include "tests/fuzz/chart_file_check.h"
#include "tests/fuzz/fuzz_support.h"

using namespace common;

namespace {

std::vector<uint8_t> SavedFile() {
  GroupRecordBuffer buffer;
  FUZZ_CHECK(SaveGroups(buffer));
  return fuzz::ReadFile("grs.dat");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::WorkFolder();
  std::vector<uint8_t> bytes(data, data + size);
  const Result<ChartRecords<GroupRecord>> decoded =
      fuzz::DecodeChartFileChecked<GroupRecord>(bytes, kUserGroupCapacity, DecodeGroupsFile, EncodeGroupsFile);
  for (const GroupRecord& record : decoded ? decoded->records : std::vector<GroupRecord>{}) {
    FUZZ_CHECK(record.name[kChartNameSize - 1] == '\0');
    FUZZ_CHECK(record.parent >= 0 && record.parent < kGroupCapacity);
  }

  // Loaded into the table, the groups saved and loaded again come back the same.
  fuzz::WriteFile("grs.dat", bytes);
  ResetGroupTable();
  GroupRecordBuffer buffer;
  const Result<ChartLoad> loaded = LoadGroups(buffer);
  FUZZ_CHECK(groupTable.count >= kReservedGroupCount && groupTable.count <= kGroupCapacity);
  FUZZ_CHECK(fuzz::SameLoad(LoadGroups(buffer), loaded));  // a second load adds nothing
  const int count = groupTable.count;
  std::vector<uint8_t> saved = SavedFile();
  ResetGroupTable();
  FUZZ_CHECK(fuzz::LoadedWhole(LoadGroups(buffer)));
  FUZZ_CHECK(groupTable.count == count);
  FUZZ_CHECK(SavedFile() == saved);
  return 0;
}
