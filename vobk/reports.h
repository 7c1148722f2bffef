#pragma once
// The reports computed from the chart block: group summary (command 17),
// profit and loss account (18), balance sheet (19) and trial balance (20).
// Each reads its request from context.request and writes its reply with
// WriteReply.
#include "vobk/posting_context.h"

namespace vobk {

void SendGroupSummary(PostingContext& context);
void SendProfitAndLoss(PostingContext& context);
void SendBalanceSheet(PostingContext& context);
void SendTrialBalance(PostingContext& context);

}  // namespace vobk
