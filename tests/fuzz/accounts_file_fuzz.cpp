// "acf.dat", every account with its opening balance: decoded, loaded into
// the account table, saved and loaded again.
#include <cmath>
#include <cstring>
#include <vector>

#include "common/chart_files.h"
#include "common/chart_tables.h"
#include "tests/fuzz/chart_file_check.h"
#include "tests/fuzz/fuzz_support.h"
#include "vobk/opening_balances.h"

using namespace common;
using namespace vobk;

namespace {

std::vector<double> openings(accountCapacity);

std::vector<uint8_t> SavedFile() {
  AccountRecord record;
  FUZZ_CHECK(SaveAccounts(record, openings));
  return fuzz::ReadFile("acf.dat");
}

Result<ChartLoad> LoadFresh() {
  ResetAccountTable();
  std::fill(openings.begin(), openings.end(), 0.0);
  AccountRecord record;
  return LoadAccounts(record, openings);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::WorkFolder();
  std::vector<uint8_t> bytes(data, data + size);
  const Result<ChartRecords<AccountRecord>> result =
      fuzz::DecodeChartFileChecked<AccountRecord>(bytes, accountCapacity, DecodeAccountsFile, EncodeAccountsFile);
  const std::vector<AccountRecord> records = result ? result->records : std::vector<AccountRecord>{};
  for (const AccountRecord& record : records) {
    FUZZ_CHECK(record.name[kChartNameSize - 1] == '\0');
    FUZZ_CHECK(record.opening[kOpeningTextSize - 1] == '\0');
    FUZZ_CHECK(record.group >= 0 && record.group < kGroupCapacity);
    bool finite = true;
    FUZZ_CHECK(std::isfinite(ParseOpeningText(record.opening, &finite)) && finite);
  }

  // vobk's reading of the openings alone: as decoded, and 0 where the file has none.
  fuzz::WriteFile("acf.dat", bytes);
  std::vector<double> vobkOpenings(8, 0.0);
  ReadOpeningBalances(vobkOpenings);
  for (std::size_t i = 0; i < vobkOpenings.size(); ++i) {
    FUZZ_CHECK(std::isfinite(vobkOpenings[i]));
    if (!result) continue;
    FUZZ_CHECK(vobkOpenings[i] == (i < records.size() ? ParseOpeningText(records[i].opening) : 0.0));
  }

  // Loaded, saved with the openings read, and loaded again: the same
  // accounts; from the second save on the file is stable.
  static_cast<void>(LoadFresh());
  FUZZ_CHECK(accountTable.count >= 0 && accountTable.count <= accountCapacity);
  for (int i = 0; i < accountTable.count; ++i) FUZZ_CHECK(std::isfinite(openings[i]));
  const int count = accountTable.count;
  SavedFile();
  FUZZ_CHECK(fuzz::LoadedWhole(LoadFresh()));
  FUZZ_CHECK(accountTable.count == count);
  std::vector<uint8_t> saved = SavedFile();
  FUZZ_CHECK(fuzz::LoadedWhole(LoadFresh()));
  FUZZ_CHECK(SavedFile() == saved);
  return 0;
}
