#pragma once
// vobk's balance commands as acctmain and vobk exchange them: the latest
// entry date before the period (8, no request), one account's balance (9)
// and every account's balance at the start of the period (10). Request
// decoders fail with vobk's text, reply decoders with acctmain's.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/packed_date.h"
#include "common/result.h"

namespace common {

class ByteReader;
class ByteWriter;

inline constexpr const char* kBalancesReplyShortText = "Reply Too Short";

constexpr std::size_t kAccountBalanceRequestSize = 11;   // account, period type, opening
constexpr std::size_t kPeriodStartBalancesHeadSize = 4;  // the next voucher number, before the balances
static_assert(2 + 1 + 8 == kAccountBalanceRequestSize);
static_assert(sizeof(uint32_t) == kPeriodStartBalancesHeadSize);

// 8's reply.
struct LatestEntryDateReply {
  PackedDate date{};
};

// 9: the balance of one account over a period type (0 all, 1 before the
// period, 2 to date, 3 one month), from its opening balance.
struct AccountBalanceRequest {
  int16_t account = 0;
  uint8_t period = 0;
  double opening = 0;
};
struct AccountBalanceReply {
  double balance = 0;
};

// 10: the carried result and every account's opening balance.
struct PeriodStartBalancesRequest {
  double carried = 0;
  std::vector<double> openings;  // one per account
};
struct PeriodStartBalancesReply {
  uint32_t nextVoucherNumber = 0;
  std::vector<double> balances;  // one per account
};

void EncodeLatestEntryDateReply(ByteWriter& out, const LatestEntryDateReply& reply);
Result<LatestEntryDateReply> DecodeLatestEntryDateReply(ByteReader& in);

void EncodeAccountBalanceRequest(ByteWriter& out, const AccountBalanceRequest& request);
Result<AccountBalanceRequest> DecodeAccountBalanceRequest(ByteReader& in);
void EncodeAccountBalanceReply(ByteWriter& out, const AccountBalanceReply& reply);
Result<AccountBalanceReply> DecodeAccountBalanceReply(ByteReader& in);

void EncodePeriodStartBalancesRequest(ByteWriter& out, const PeriodStartBalancesRequest& request);
// For `accountCount` accounts (GLBFILE's on vobk's side, the chart's on acctmain's).
Result<PeriodStartBalancesRequest> DecodePeriodStartBalancesRequest(ByteReader& in, int accountCount);
void EncodePeriodStartBalancesReply(ByteWriter& out, const PeriodStartBalancesReply& reply);
Result<PeriodStartBalancesReply> DecodePeriodStartBalancesReply(ByteReader& in, int accountCount);

// `count` doubles, refused before any is read when the bytes are too few.
Result<std::vector<double>> ReadDoubles(ByteReader& in, int count, const char* shortText);

}  // namespace common
