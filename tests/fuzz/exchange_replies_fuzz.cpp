// acctmain's readers of vobk's report replies: whatever the bytes, a reply
// is refused or taken with no more rows than its screen holds, index lists
// that match the rows and no line longer than its slot.
#include "common/byte_codec.h"
#include "common/report_replies.h"
#include "tests/fuzz/fuzz_support.h"

using namespace common;

namespace {

void CheckLines(const std::vector<std::string>& lines, std::size_t most, int16_t slotSize) {
  FUZZ_CHECK(lines.size() <= most);
  for (const std::string& line : lines) FUZZ_CHECK(static_cast<int>(line.size()) < slotSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // The first byte picks the reply; the rest is the reply.
  if (size < 1) return 0;
  ByteReader in(data + 1, size - 1);
  switch (data[0] % 9) {
    case 0:
      if (auto r = DecodeLedgerMonths(in)) {
        CheckLines(r->lines, kLedgerMonthsShown, kLedgerReplyLineSize);
        if (r->graphFlag) FUZZ_CHECK(r->bars.size() == r->lines.size());
        for (const LedgerBar& bar : r->bars) FUZZ_CHECK(bar.label.size() <= kLedgerBarLabelSize);
      }
      break;
    case 1:
      if (auto r = DecodeMonthVouchers(in)) CheckLines(r->lines, kMonthVouchersShown, kLedgerReplyLineSize);
      break;
    case 2: {
      const int16_t groups = static_cast<int16_t>(size % 129), accounts = static_cast<int16_t>(size % 4001);
      if (auto r = DecodeGroupSummary(in, groups, accounts)) {
        FUZZ_CHECK(r->lines.size() == r->groups.size() + r->accounts.size());
        for (int16_t g : r->groups) FUZZ_CHECK(g >= 0 && g < groups);
        for (int16_t a : r->accounts) FUZZ_CHECK(a >= 0 && a < accounts);
        CheckLines(r->lines, 128 + 4000, kReplyLineSize);
      }
      break;
    }
    case 3:
    case 4:
    case 5: {
      auto r = data[0] % 9 == 3 ? DecodeProfitAndLoss(in) : DecodeBalanceSheet(in, data[0] % 9 == 5);
      if (r) {
        const std::size_t rows = r->lines.size();
        CheckLines(r->lines, kProfitAndLossRowsShown, kReplyLineSize);
        FUZZ_CHECK(r->leftTypes.size() == rows && r->rightTypes.size() == rows);
        FUZZ_CHECK(r->leftIndices.size() <= rows && r->rightIndices.size() <= rows);
      }
      break;
    }
    case 6:
      if (auto r = DecodeTrialBalance(in)) {
        CheckLines(r->lines, kTrialBalanceRowsShown, kReplyLineSize);
        FUZZ_CHECK(r->types.size() == r->lines.size() && r->groups.size() == r->lines.size());
      }
      break;
    case 7:
      if (auto r = DecodeDayBook(in)) CheckLines(r->rows, kDayBookRowsShown, kReplyLineSize);
      break;
    default: (void)DecodeVoucherId(in); break;
  }
  return 0;
}
