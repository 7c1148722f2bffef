#pragma once
// Command 7: stores a company's record in its "cole.dat", making the
// company folder on creation and refusing an alteration that would put the
// books-begin date after a live voucher line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/company_save_exchange.h"
#include "common/packed_date.h"

namespace fima {

using common::kCompanySaveReplySize;
using common::kCompanySaveRequestSize;

// Whether "ensif.dat" of the current directory holds a live record dated
// before `date` (or is there but unreadable); `message` then says which.
uint8_t FindEntryBeforeDate(std::string& message, const common::PackedDate& date);

}  // namespace fima
