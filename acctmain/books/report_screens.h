#pragma once
// The screens of the drill-down below the entry points of books.h, and the
// printing hand-off's request head.
#include <cstdint>

#include "common/company_record.h"

namespace acctmain {

// The ledger months of an account with its graph: the picked month row, or
// negative (Esc, printed, logged out, failed).
int16_t ShowLedgerMonths(int16_t account, uint8_t print);
// The account's vouchers of a month; the picked row with its voucher id,
// or negative ("No Voucher" when the month has none).
int16_t PickMonthVoucher(int16_t monthRow, int32_t& voucherId, int16_t account);
// Picks and modifies vouchers of the month until Esc; negative when left.
int16_t BrowseMonthVouchers(int16_t account, int16_t monthRow);
// The summary of a group: the picked row, with the sub-group (isGroup 1)
// or the account (isGroup 0) it stands for; negative when left.
int16_t ShowGroupSummary(int16_t group, int16_t& picked, uint8_t& isGroup);

// Fields 3 to 5 of the print request: the company record (its password
// slots zeroed), the report type and the row count.
bool WritePrintRequestHead(common::CompanyRecord company, int16_t reportType, int16_t count);

}  // namespace acctmain
