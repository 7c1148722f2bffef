// Placeholders until the voucher screens are built.
#include "acctmain/books/books.h"

namespace acctmain {

void EnterVouchers() {}
void ModifyVoucher(int32_t) {}
int16_t DeleteVouchers() { return -1; }

}  // namespace acctmain
