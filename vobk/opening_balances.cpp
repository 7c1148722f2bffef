/*
 * Takes the opening balances from the accounts file, a 16-bit count followed by fixed-size
 * records, and adds them up.
 */
#include "vobk/opening_balances.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/account_record.h"
#include "common/byte_codec.h"
#include "common/file_names.h"
#include "platform/dos.h"

using namespace common;

namespace vobk {

void ReadOpeningBalances(std::vector<double>& openings) {
  std::vector<uint8_t> bytes;
  // A file that cannot be read leaves the caller's values as they are, so SumOpeningBalances
  // starts from zeros and then returns 0.
  if (!dos::ReadWholeFile(fileNameTable[kAccountsFile], bytes)) return;
  ByteReader in(bytes);
  const int16_t count = in.I16();
  if (!in.Ok() || count < 0) return;
  // A short file gives its whole records; a count beyond the table gives the table.
  const std::size_t records =
      std::min({static_cast<std::size_t>(count), openings.size(), in.Remaining() / kAccountRecordSize});
  for (std::size_t i = 0; i < records; ++i) {
    const AccountRecord record = DecodeAccountRecord(in);
    bool finite = true;
    const double value = ParseOpeningText(record.opening, &finite);
    // A single NaN or infinity would spoil the whole sum, so such an opening counts as 0.
    openings[i] = finite && std::isfinite(value) ? value : 0.0;
  }
}

double SumOpeningBalances(int accountCount) {
  std::vector<double> openings(static_cast<std::size_t>(accountCount), 0.0);
  ReadOpeningBalances(openings);
  double sum = 0;
  for (double opening : openings) sum += opening;
  return sum;
}

}  // namespace vobk
