#pragma once
// The title-page layout a run starts with, built from the print request and
// the working dates.
#include <string>

#include "common/company_record.h"
#include "common/packed_date.h"
#include "rpto/print/page_layout.h"

namespace rpto {

// `text` right-aligned in min(limit, length + 1) characters and cut to them.
std::string RightAligned(const std::string& text, int limit);

// Company name, a ledger's sub-title, the title, the period (not for a day
// book) and the current date.
void BuildDefaultTitleLayout(PageLayout& layout, const common::CompanyRecord& company, const std::string& subTitle,
                             int16_t reportType, const common::PackedDate& start, const common::PackedDate& end,
                             const common::PackedDate& current);

}  // namespace rpto
