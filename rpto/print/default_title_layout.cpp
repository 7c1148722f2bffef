/*
 * Builds the starting title page by appending boxes to an emptied layout, each placed by a fixed
 * row and, except for the period, a column worked out from the length of its text.
 */
#include "rpto/print/default_title_layout.h"

#include <algorithm>

#include "common/print_request.h"
#include "rpto/print/month_names.h"
#include "rpto/print/print_request_state.h"

using namespace common;

namespace rpto {

namespace {

std::string DateWithMonthName(const PackedDate& date) {
  return std::to_string(date.day) + "-" + MonthName(date.month) + "-" + std::to_string(date.year);
}

void AddBox(PageLayout& layout, const std::string& text, const std::string& label, int x, int y) {
  // The box goes into the slot at count, so count must be below the capacity on entry.
  FillLayoutBox(layout.boxes[layout.count], text, label, x, y, static_cast<int>(text.size()));
  ++layout.count;
}

// Centred on column 40, as the title page always had it.
int CentredX(const std::string& text) { return 40 - static_cast<int>(text.size()) / 2; }

}  // namespace

std::string RightAligned(const std::string& text, int limit) {
  // One leading blank is added unless the limit prevents it: "Acme" with limit 35 becomes " Acme",
  // while a text of 40 characters keeps its first 35 and gets no blank.
  int width = std::min(limit, static_cast<int>(text.size()) + 1);
  std::string cut = text.substr(0, static_cast<std::size_t>(width));
  return std::string(static_cast<std::size_t>(width) - cut.size(), ' ') + cut;
}

void BuildDefaultTitleLayout(PageLayout& layout, const CompanyRecord& company, const std::string& subTitle,
                             int16_t type, const PackedDate& start, const PackedDate& end, const PackedDate& current) {
  layout.count = 0;
  const std::string name = RightAligned(SlotText(company.name), 35);
  AddBox(layout, name, "Company Name", CentredX(name), 2);
  if (type == kReportLedger) AddBox(layout, subTitle, "Sub-Title", CentredX(subTitle), 3);
  const std::string title = ReportTitle(type);
  AddBox(layout, title, "Title", CentredX(title), 5);
  if (type != kReportDayBook)
    AddBox(layout, DateWithMonthName(start) + " - " + DateWithMonthName(end), "Period", 28, 7);
  const std::string asAt = "as at " + DateWithMonthName(current);
  // Set so that the text ends at column 78 whatever its length: 16 characters give x = 62.
  AddBox(layout, asAt, "Current Date", 78 - static_cast<int>(asAt.size()), 8);
}

}  // namespace rpto
