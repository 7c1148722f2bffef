#include "common/working_dates.h"

PackedDate periodStart{};
PackedDate periodEnd{};
PackedDate currentDate{};
PackedDate booksStartDate{};
