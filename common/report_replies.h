#pragma once
// vobk's report replies: the ledger months with their graph, a month's
// vouchers, the group summary, the profit and loss account, the balance
// sheet, the trial balance and the day book. vobk encodes them, acctmain
// decodes them. Each decoder reads from the reply's first byte, checks
// every count against what acctmain's lists hold before reading rows, and
// leaves the reader where the report's two heading lines begin: the list
// picker reads those from the exchange file itself, so `headings` is
// written by the encoder and never filled by a decoder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/result.h"

namespace common {

class ByteReader;
class ByteWriter;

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

// What acctmain shows for a reply it cannot use.
inline constexpr const char* kReplyShortText = "Report Incomplete";             // ends before its last field
inline constexpr const char* kReplyBadCountText = "Too Many Rows In Report";    // a count below 0 or too large
inline constexpr const char* kReplyBadIndexText = "Report Does Not Fit Chart";  // an index outside the chart

// One bar of the ledger's graph, 12 bytes.
struct LedgerBar {
  int16_t x = 0, topY = 0, centreX = 0, baseY = 0;
  std::string label;  // at most 4 characters; "June", "July" and "Sept" fill the slot with no NUL
};

// Command 1. The text slots of the ledger and day-book replies always end
// in a NUL (a text is cut to 61 or 79 characters).
struct LedgerMonthsReply {
  std::string title;
  std::vector<std::string> lines;  // one per month (62-byte slots), at most kLedgerMonthsShown decoded
  bool cutToLimit = false;         // decoded: vobk sent more months than are shown
  uint8_t graphFlag = 0;
  std::vector<LedgerBar> bars;  // as many as lines when the flag is set, none otherwise
  std::string scaleLine;
};

// Command 6.
struct MonthVouchersReply {
  std::vector<std::string> lines;  // 62-byte slots; empty: the month has no voucher, and no title is sent
  std::string title;
};

// Command 17. The slots of the tree reports take 80 characters, with no
// NUL when full; a decoder keeps 79.
struct GroupSummaryReply {
  std::vector<int16_t> groups;     // one per sub-group row
  std::vector<int16_t> accounts;   // one per account row
  std::vector<std::string> lines;  // sub-group rows, then account rows
  std::string listTitle;           // sent only with rows
  std::string totalLine;
  std::vector<std::string> headings;
};

// Commands 18 and 19: the left column under the first heading, the right
// column under the second.
struct TwoSidedReply {
  std::vector<int16_t> rightIndices, leftIndices;  // nR and nL entries
  std::vector<std::string> lines;                  // M rows, M the longer column
  std::string listTitle;
  std::vector<uint8_t> leftTypes, rightTypes;  // M each
  std::string totalLine;
  std::vector<std::string> headings;
  // Profit and loss: + net loss, - net profit.
  double netResult = 0;
  // Balance sheet: the P&L A/C row's amount and side, and its pick index.
  double result = 0;
  uint8_t side = 0;
  int16_t profitAndLossRow = -1;
  int16_t Rows() const { return static_cast<int16_t>(lines.size()); }
};

// Command 20.
struct TrialBalanceReply {
  std::vector<uint8_t> types;
  std::vector<int16_t> groups;  // one per row; meaningful for group rows only
  std::vector<std::string> lines;
  std::string listTitle, totalLine;
  std::vector<std::string> headings;
};

// Command 3. With no row the count is sent as -1 and only the list title
// follows.
struct DayBookReply {
  std::vector<std::string> rows;
  std::string listTitle;
  std::vector<std::string> headings;  // sent only with rows
};

// Commands 4 and 7: a voucher id (-1: vobk found no such voucher).
struct VoucherIdReply {
  int32_t voucherId = -1;
};

void EncodeLedgerMonths(ByteWriter& out, const LedgerMonthsReply& reply);
Result<LedgerMonthsReply> DecodeLedgerMonths(ByteReader& in);

void EncodeMonthVouchers(ByteWriter& out, const MonthVouchersReply& reply);
Result<MonthVouchersReply> DecodeMonthVouchers(ByteReader& in);

void EncodeGroupSummary(ByteWriter& out, const GroupSummaryReply& reply);
// Every index of the summary names a row: sub-groups below groupCount,
// accounts below accountCount.
Result<GroupSummaryReply> DecodeGroupSummary(ByteReader& in, int16_t groupCount, int16_t accountCount);

void EncodeProfitAndLoss(ByteWriter& out, const TwoSidedReply& reply);
Result<TwoSidedReply> DecodeProfitAndLoss(ByteReader& in);

void EncodeBalanceSheet(ByteWriter& out, const TwoSidedReply& reply);
// resultOnly: the first two fields, all that a compute-only run needs.
Result<TwoSidedReply> DecodeBalanceSheet(ByteReader& in, bool resultOnly);

void EncodeTrialBalance(ByteWriter& out, const TrialBalanceReply& reply);
Result<TrialBalanceReply> DecodeTrialBalance(ByteReader& in);

void EncodeDayBook(ByteWriter& out, const DayBookReply& reply);
Result<DayBookReply> DecodeDayBook(ByteReader& in);

void EncodeVoucherId(ByteWriter& out, const VoucherIdReply& reply);
Result<VoucherIdReply> DecodeVoucherId(ByteReader& in);

}  // namespace common
