#pragma once
// The two routes of "Select Entry Through" into voucher modification, and
// the delete step of the delete screen.
#include <cstdint>

namespace acctmain {

// A voucher of the working date's day book, then its modification.
void ModifyVoucherByDate();
// An account, then its ledger, from which a voucher is modified.
void ModifyVoucherByAccount();

// The delete of the voucher picked from the day book (row and id as the
// day book gave them): "Sure To Delete This Transaction?", then vobk.
// True when the voucher was deleted.
bool DeletePickedVoucher(int16_t row, int32_t voucherId);

}  // namespace acctmain
