#pragma once
// vobk's report replies as acctmain reads them: the ledger months with
// their graph, a month's vouchers, the group summary, the profit and loss
// account, the balance sheet, the trial balance and the day book. Each
// decoder reads from the reply's first byte, checks every count against
// what acctmain's lists hold before reading rows, and leaves the reader
// where the two heading lines of the report begin.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace common {

class ByteReader;

constexpr int16_t kLedgerReplyLineSize = 62;
constexpr int16_t kReplyLineSize = 80;
constexpr std::size_t kLedgerBarSize = 12;
constexpr std::size_t kLedgerBarLabelSize = 4;
static_assert(4 * 2 + kLedgerBarLabelSize == kLedgerBarSize);

// What acctmain's tables hold.
constexpr int16_t kLedgerMonthsShown = 96;
constexpr int16_t kMonthVouchersShown = 1200;
constexpr int16_t kDayBookRowsShown = 800;
constexpr int16_t kTrialBalanceRowsShown = 128;
constexpr int16_t kProfitAndLossRowsShown = 117;
constexpr int16_t kBalanceSheetRowsShown = 113;

enum class ReplyCheck {
  Good,
  Short,      // the reply ends before its last field
  BadCount,   // a count below zero or beyond what the list holds
  BadIndex,   // a group or account index outside the chart
};

// One bar of the ledger's graph: vobk's GraphBar as acctmain reads it (vobk keeps
// its own record of the same 12 bytes).
struct LedgerBar {
  int16_t x = 0, topY = 0, centreX = 0, baseY = 0;
  std::string label;  // at most 4 characters
};

struct LedgerMonthsReply {
  std::string title;
  std::vector<std::string> lines;  // one per month, at most kLedgerMonthsShown
  bool cutToLimit = false;         // vobk sent more months than are shown
  uint8_t graphFlag = 0;
  std::vector<LedgerBar> bars;  // as many as lines when the flag is set
  std::string scaleLine;
};

struct MonthVouchersReply {
  std::vector<std::string> lines;  // empty: the month has no voucher
  std::string title;
};

struct GroupSummaryReply {
  std::vector<int16_t> groups;    // one per sub-group row
  std::vector<int16_t> accounts;  // one per account row
  std::vector<std::string> lines;  // sub-group rows, then account rows
  std::string listTitle, totalLine;
};

// The profit and loss account and the balance sheet: the left column
// under the first heading, the right column under the second.
struct TwoSidedReply {
  std::vector<int16_t> rightIndices, leftIndices;
  std::vector<std::string> lines;  // M rows, M the longer column
  std::string listTitle;
  std::vector<uint8_t> leftTypes, rightTypes;  // M each
  std::string totalLine;
  // Profit and loss: + net loss, - net profit.
  double netResult = 0;
  // Balance sheet: the P&L A/C row's amount and side, and its pick index.
  double result = 0;
  uint8_t side = 0;
  int16_t profitAndLossRow = -1;
  int16_t Rows() const { return static_cast<int16_t>(lines.size()); }
};

struct TrialBalanceReply {
  std::vector<uint8_t> types;
  std::vector<int16_t> groups;  // meaningful for group rows only
  std::vector<std::string> lines;
  std::string listTitle, totalLine;
};

struct DayBookReply {
  std::vector<std::string> rows;  // empty when the date has no voucher
  std::string listTitle;
};

ReplyCheck DecodeLedgerMonths(ByteReader& in, LedgerMonthsReply& reply);
ReplyCheck DecodeMonthVouchers(ByteReader& in, MonthVouchersReply& reply);
// Every index of the summary names a row: sub-groups below groupCount,
// accounts below accountCount.
ReplyCheck DecodeGroupSummary(ByteReader& in, int16_t groupCount, int16_t accountCount, GroupSummaryReply& reply);
ReplyCheck DecodeProfitAndLoss(ByteReader& in, TwoSidedReply& reply);
// The first two fields, all that a compute-only run needs.
ReplyCheck DecodeBalanceSheetResult(ByteReader& in, TwoSidedReply& reply);
// The rest, after DecodeBalanceSheetResult.
ReplyCheck DecodeBalanceSheetRows(ByteReader& in, TwoSidedReply& reply);
ReplyCheck DecodeTrialBalance(ByteReader& in, TrialBalanceReply& reply);
ReplyCheck DecodeDayBook(ByteReader& in, DayBookReply& reply);
// The voucher id of commands 4 and 7 (-1: vobk found no such voucher).
ReplyCheck DecodeVoucherId(ByteReader& in, int32_t& voucherId);

}  // namespace common
