#include "vobk/balance_commands.h"

#include "common/byte_codec.h"
#include "common/working_dates.h"
#include "entries/entries_file.h"
#include "vobk/account_balance.h"
#include "vobk/exchange_request.h"
#include "vobk/narration_counters.h"
#include "vobk/posting_error.h"

using namespace common;
using namespace entries;

namespace vobk {

void SendLatestEntryDate(PostingContext&) {
  ByteWriter reply;
  WritePackedDate(reply, FindLatestEntryDate(entriesFile, periodEnd));
  WriteReply(reply.Data());
}

void SendAccountBalance(PostingContext& context) {
  RequestReader request(context.request);
  const int16_t account = request.ReadI16();
  const uint8_t type = request.ReadByte();
  const double opening = request.ReadDouble();
  context.CheckAccount(account);
  // The one-month type needs a month and a year, which this request lacks;
  // types other than 0 and 2 select the period to date, as the readers do.
  if (type == kPeriodMonth) RejectRequest("Error: YEAR IS NOT PASSED TO ReadNextFullEntryOfAnAccount FOR MONTH");
  const uint8_t period = type == kPeriodAll || type == kPeriodBefore ? type : uint8_t{kPeriodToDate};
  ByteWriter reply;
  reply.F64(ComputeAccountBalance(account, period, opening));
  WriteReply(reply.Data());
}

void SendPeriodStartBalances(PostingContext& context) {
  RequestReader request(context.request);
  const double carried = request.ReadDouble();
  const std::vector<double> openings = request.ReadDoubles(context.AccountCount());
  std::vector<double> balances = ComputeAccountBalances(kPeriodBefore, openings);
  // After the first period the profit and loss account starts with the
  // carried result.
  if (PackedDate::IsAfter(periodStart, booksStartDate) && balances.size() > 1) balances[1] = carried;
  ByteWriter reply;
  reply.U32(FindHighestVoucherNumber(entriesFile) + 1u);
  for (double b : balances) reply.F64(b);
  WriteReply(reply.Data());
}

void SendNarrationAndBalances(PostingContext& context) {
  RequestReader request(context.request);
  char narration[kNarrationSize];
  request.ReadTextSlot(narration, kNarrationSize);
  const std::vector<double> broughtForward = request.ReadDoubles(context.AccountCount());
  const std::vector<double> balances = ComputeAccountBalances(kPeriodToDate, broughtForward);
  ExpandNarrationCounters(narration);
  ByteWriter reply;
  reply.Bytes(narration, kNarrationSize);
  for (double b : balances) reply.F64(b);
  WriteReply(reply.Data());
}

}  // namespace vobk
