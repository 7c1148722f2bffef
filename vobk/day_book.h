#pragma once
// The day book of the current date: its list (command 3), the voucher id of
// a picked row (command 4) and deleting the picked voucher (command 5).
#include "vobk/posting_context.h"

namespace vobk {

void SendDayBook(PostingContext& context);
void SendDayBookVoucherId(PostingContext& context);
void DeleteDayBookVoucher(PostingContext& context);

}  // namespace vobk
