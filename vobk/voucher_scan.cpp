/*
 * Turns damage noted during a scan into a refused request, and finds a row's voucher by counting
 * along the list's own walk.
 */
#include "vobk/voucher_scan.h"

#include "vobk/posting_error.h"

using namespace entries;

namespace vobk {

void StopAtDamage(const EntriesFileCursor& cursor) {
  if (!cursor.damage.empty()) RejectRequest(cursor.damage);
}

int32_t OffsetOfRow(int row, const std::function<void(const VoucherVisitor&)>& walk) {
  int32_t offset = -1;
  int count = 0;
  walk([&](const VoucherSpan& voucher) {
    // For row 2, two vouchers pass and the third ends the walk.
    if (count++ < row) return true;
    offset = voucher.offset;
    return false;
  });
  return offset;
}

}  // namespace vobk
