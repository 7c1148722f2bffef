#pragma once
// An account's ledger by months: the monthly summary with its graph
// (command 1), the account's vouchers of one month (command 6) and the
// voucher id of a picked row of that list (command 7).
#include "vobk/posting_context.h"

namespace vobk {

void SendMonthlySummary(PostingContext& context);
void SendAccountMonthVouchers(PostingContext& context);
void SendAccountMonthVoucherId(PostingContext& context);

}  // namespace vobk
