/*
 * Answers the commands that ask for dates and balances. A handler that takes arguments decodes and
 * accepts its request first, then computes from the shared entries file and writes a single reply.
 * The balances come from the account_balance functions, which read the working dates as globals,
 * so these must be set before a handler runs.
 */
#include "vobk/balance_commands.h"

#include "common/balance_requests.h"
#include "common/byte_codec.h"
#include "common/voucher_requests.h"
#include "common/working_dates.h"
#include "entries/entries_file.h"
#include "vobk/account_balance.h"
#include "vobk/exchange_request.h"
#include "vobk/narration_counters.h"
#include "vobk/posting_error.h"
#include "vobk/voucher_scan.h"

using namespace common;
using namespace entries;

namespace vobk {

void SendLatestEntryDate(PostingContext&) {
  const PackedDate latest = FindLatestEntryDate(entriesFile, periodEnd);
  // Comes before the reply so that damage is dealt with first; the balance commands need no such
  // call, as CollectMonthTotals makes it itself.
  StopAtDamage(entriesFile);
  WriteReply(EncodeLatestEntryDateReply, LatestEntryDateReply{latest});
}

void SendAccountBalance(PostingContext& context) {
  ByteReader in(context.request);
  const AccountBalanceRequest request = AcceptRequest(DecodeAccountBalanceRequest(in));
  context.CheckAccount(request.account);
  // The one-month type needs a month and a year, which this request lacks;
  // types other than 0 and 2 select the period to date, as the readers do.
  if (request.period == kPeriodMonth)
    RejectRequest("Error: YEAR IS NOT PASSED TO ReadNextFullEntryOfAnAccount FOR MONTH");
  const uint8_t type = request.period;
  const uint8_t period = type == kPeriodAll || type == kPeriodBefore ? type : uint8_t{kPeriodToDate};
  WriteReply(EncodeAccountBalanceReply,
             AccountBalanceReply{ComputeAccountBalance(request.account, period, request.opening)});
}

void SendPeriodStartBalances(PostingContext& context) {
  ByteReader in(context.request);
  const PeriodStartBalancesRequest request =
      AcceptRequest(DecodePeriodStartBalancesRequest(in, context.AccountCount()));
  PeriodStartBalancesReply reply;
  uint32_t highest = 0;
  // The highest number is taken from vouchers of every date, though the balances count only those
  // before the period.
  reply.balances = ComputeAccountBalances(kPeriodBefore, request.openings, &highest);
  // After the first period the profit and loss account starts with the
  // carried result.
  if (PackedDate::IsAfter(periodStart, booksStartDate) && reply.balances.size() > 1)
    reply.balances[1] = request.carried;
  // With no vouchers highest stays 0, and the first number is 1.
  reply.nextVoucherNumber = highest + 1u;
  WriteReply(EncodePeriodStartBalancesReply, reply);
}

void SendNarrationAndBalances(PostingContext& context) {
  ByteReader in(context.request);
  const CurrentBalancesRequest request = AcceptRequest(DecodeCurrentBalancesRequest(in, context.AccountCount()));
  CurrentBalancesReply reply;
  reply.balances = ComputeAccountBalances(kPeriodToDate, request.broughtForward);
  char narration[kNarrationSize] = {};
  // Copies at most kNarrationSize - 1 characters; copy adds no terminator, so the zeroed last byte
  // ends a cut narration.
  request.standardNarration.copy(narration, kNarrationSize - 1);
  ExpandNarrationCounters(narration);
  reply.narration = narration;
  WriteReply(EncodeCurrentBalancesReply, reply);
}

}  // namespace vobk
