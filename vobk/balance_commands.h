#pragma once
// The commands that answer with dates and balances: the latest entry date
// (8), one account's balance (9), the balances at the period start with the
// next voucher number (10), and the voucher screen's narration with the
// current balances (22).
#include "vobk/posting_context.h"

namespace vobk {

void SendLatestEntryDate(PostingContext& context);
void SendAccountBalance(PostingContext& context);
void SendPeriodStartBalances(PostingContext& context);
void SendNarrationAndBalances(PostingContext& context);

}  // namespace vobk
