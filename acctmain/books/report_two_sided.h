#pragma once
// The two-column lists of the profit and loss account and the balance
// sheet: left rows answer r, right rows M + r.
#include <cstdint>

#include "common/report_replies.h"
#include "common/working_dates.h"

namespace acctmain {

int16_t PickTwoSided(const common::TwoSidedReply& reply, int16_t bottom, uint8_t print, const char* printTextA,
                     int16_t reportType);
// The group of a left row (below M) or a right row (M + r); -1 for a row
// that names none.
int16_t GroupOfTwoSidedPick(const common::TwoSidedReply& reply, int16_t pick);

}  // namespace acctmain

namespace acctmain {

// FetchProfitAndLoss that also says whether the account was made (vobk
// ran and its reply could be used), so that no balance sheet is built on
// a result that never came.
int16_t FetchProfitAndLossMade(int16_t& pickedGroup, double& netResult, uint8_t show, uint8_t print, uint8_t park,
                               bool& made, const common::WorkingDates& span = common::CurrentWorkingDates());

}  // namespace acctmain
