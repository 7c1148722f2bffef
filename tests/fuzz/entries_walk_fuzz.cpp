// "ensif.dat" walked by every reader of the entries file. The input's first
// ten bytes are the readers' arguments, the rest is the file.
#include <fuzzer/FuzzedDataProvider.h>

#include "common/working_dates.h"
#include "entries/entries_file.h"
#include "tests/fuzz/fuzz_support.h"

using namespace common;
using namespace entries;

namespace {

// An offset a reader gives back names a record of the file.
void CheckOffset(int32_t offset, int64_t records) {
  FUZZ_CHECK(offset == -1 || (offset >= 0 && offset % kEntryRecordSize == 0 && offset / kEntryRecordSize < records));
}

// Calls `next` until it reports the end; every call must move on, so a file
// of R records gives at most R vouchers.
template <typename Next>
void WalkAll(int64_t records, Next next) {
  int64_t previous = -1;
  for (int64_t steps = 0;; ++steps) {
    FUZZ_CHECK(steps <= records);
    int32_t offset = next();
    CheckOffset(offset, records);
    if (offset == -1 || entriesFile.atEnd) return;
    FUZZ_CHECK(offset > previous);
    previous = offset;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::WorkFolder();
  FuzzedDataProvider args(data, size < 10 ? size : 10);
  const int16_t account = args.ConsumeIntegralInRange<int16_t>(0, 40);
  const uint8_t accountType = args.ConsumeIntegralInRange<uint8_t>(0, 5);
  const uint8_t fullTypes[] = {kPeriodAll, kPeriodToDate, kPeriodCurrentDate};
  const uint8_t fullType = fullTypes[args.ConsumeIntegralInRange<int>(0, 2)];
  const int16_t month = args.ConsumeIntegralInRange<int16_t>(0, 15);
  const int16_t year = args.ConsumeIntegralInRange<int16_t>(2000, 2010);
  const int16_t n = args.ConsumeIntegralInRange<int16_t>(0, 7);
  const int32_t id = args.ConsumeIntegralInRange<int32_t>(-44, 44 * 64);
  const std::size_t skip = size < 10 ? size : 10;
  fuzz::WriteFile("ensif.dat", data + skip, size - skip);
  const int64_t records = static_cast<int64_t>((size - skip) / kEntryRecordSize);

  fuzz::UseWorkingDates();
  fuzz::ForgetEmptyPolls();
  EntriesFileCursor::Create(&entriesFile);
  FUZZ_CHECK(entriesFile.opened);
  FUZZ_CHECK(entriesFile.RecordCount() == records);

  EntryLineList list;
  RewindEntriesFile(entriesFile);
  WalkAll(records, [&] { return readnextfullentry(entriesFile, list, fullType); });
  RewindEntriesFile(entriesFile);
  WalkAll(records, [&] {
    EntryLineList::Clear(list);
    return ReadNextFullEntryOfAnAccount(entriesFile, list, account, accountType, month, year);
  });
  CheckOffset(FindNthVoucherOfCurrentDate(entriesFile, n), records);
  CheckOffset(FindNthVoucherOfAccountInMonth(entriesFile, n, month, account, year), records);
  FindLatestEntryDate(entriesFile, periodEnd);
  FindHighestVoucherNumber(entriesFile);
  int32_t slot = 0;
  FindFreeVoucherSlot(entriesFile, static_cast<int16_t>(n + 1), slot);
  CheckOffset(slot, records);

  // A voucher id as a request names it: checked, inspected, loaded.
  const Result<> checked = CheckVoucherId(entriesFile, id);
  const bool valid = checked.Ok();
  FUZZ_CHECK(valid == checked.Message().empty());
  VoucherRun run = InspectVoucherRun(entriesFile, id);
  FUZZ_CHECK(run.count >= 0 && run.count <= records);
  // A torn write can leave the later records of a live voucher marked;
  // the first record decides.
  if (valid) FUZZ_CHECK(run.found && run.count > 0);
  int16_t loaded = LoadVoucherAt(entriesFile, list, id);
  FUZZ_CHECK(loaded >= 0 && loaded <= records);
  if (valid) FUZZ_CHECK(loaded == run.count && list.Count() == run.count);

  EntriesFileCursor::Destroy(&entriesFile, 0);
  return 0;
}
