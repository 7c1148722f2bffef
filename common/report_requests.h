#pragma once
// The requests of vobk's reports as acctmain writes them and vobk reads
// them: the ledger months (1), the day book's voucher (4), a month's
// vouchers (6) and its voucher (7), and the tree reports (17 to 20), which
// begin with the chart block. The day book (3) has no request. A decoder
// fails with vobk's own text when the request ends before its last field.
#include <cstddef>
#include <cstdint>

#include "common/chart_block.h"
#include "common/result.h"

namespace common {

class ByteReader;
class ByteWriter;

constexpr std::size_t kLedgerMonthsRequestSize = 10;  // account, brought-forward
constexpr std::size_t kMonthVoucherRequestSize = 6;   // row, month row, account
constexpr std::size_t kGroupSummaryOptionsSize = 5;   // after the chart: percent, scale
constexpr std::size_t kBalanceSheetOptionsSize = 14;  // after the chart: last side, result, percent, scale
static_assert(2 + 8 == kLedgerMonthsRequestSize);
static_assert(2 + 2 + 2 == kMonthVoucherRequestSize);
static_assert(1 + 4 == kGroupSummaryOptionsSize);
static_assert(1 + 8 + 1 + 4 == kBalanceSheetOptionsSize);

// 1: an account's ledger by months.
struct LedgerMonthsRequest {
  int16_t account = 0;
  double broughtForward = 0;
};
// 4: the voucher of a day-book row.
struct DayBookVoucherRequest {
  int16_t row = 0;
};
// 6: an account's vouchers in a month, a row of its ledger months.
struct MonthVouchersRequest {
  int16_t monthRow = 0;
  int16_t account = 0;
};
// 7: the voucher of a row of that list.
struct MonthVoucherRequest {
  int16_t row = 0;
  int16_t monthRow = 0;
  int16_t account = 0;
};
// 17: the chart block names the group to summarise.
struct GroupSummaryRequest {
  ChartBlock chart;
  uint8_t percent = 0;
  uint32_t scale = 1;  // the divisor of the amounts; vobk takes 0 as 1
};
// 18 and 20 send the chart block alone.
// 19.
struct BalanceSheetRequest {
  ChartBlock chart;
  uint8_t lastSide = 0;  // the side of the last sheet
  double profitAndLossNet = 0;
  uint8_t percent = 0;
  uint32_t scale = 1;
};

void EncodeLedgerMonthsRequest(ByteWriter& out, const LedgerMonthsRequest& request);
Result<LedgerMonthsRequest> DecodeLedgerMonthsRequest(ByteReader& in);

void EncodeDayBookVoucherRequest(ByteWriter& out, const DayBookVoucherRequest& request);
Result<DayBookVoucherRequest> DecodeDayBookVoucherRequest(ByteReader& in);

void EncodeMonthVouchersRequest(ByteWriter& out, const MonthVouchersRequest& request);
Result<MonthVouchersRequest> DecodeMonthVouchersRequest(ByteReader& in);

void EncodeMonthVoucherRequest(ByteWriter& out, const MonthVoucherRequest& request);
Result<MonthVoucherRequest> DecodeMonthVoucherRequest(ByteReader& in);

// The chart block is read for `accountCount` accounts (GLBFILE's).
void EncodeGroupSummaryRequest(ByteWriter& out, const GroupSummaryRequest& request);
Result<GroupSummaryRequest> DecodeGroupSummaryRequest(ByteReader& in, int accountCount);

void EncodeBalanceSheetRequest(ByteWriter& out, const BalanceSheetRequest& request);
Result<BalanceSheetRequest> DecodeBalanceSheetRequest(ByteReader& in, int accountCount);

}  // namespace common
