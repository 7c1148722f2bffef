#pragma once
// The two-column lists of the profit and loss account and the balance
// sheet: left rows answer r, right rows M + r.
#include <cstdint>

#include "common/report_replies.h"

namespace acctmain {

int16_t PickTwoSided(const common::TwoSidedReply& reply, int16_t bottom, uint8_t print, const char* printTextA,
                     int16_t reportType);
// The group of a left row (below M) or a right row (M + r); -1 for a row
// that names none.
int16_t GroupOfTwoSidedPick(const common::TwoSidedReply& reply, int16_t pick);

}  // namespace acctmain
