/*
 * Turns a month number into the name used in title dates.
 */
#include "rpto/print/month_names.h"

namespace rpto {

namespace {

constexpr const char* kMonthNames[12] = {"Jan",  "Feb", "Mar",  "Apr", "May", "June",
                                         "July", "Aug", "Sept", "Oct", "Nov", "Dec"};

}  // namespace

std::string MonthName(int month) {
  // Checked before the table is indexed: 0 gives "0" and 13 gives "13".
  if (month < 1 || month > 12) return std::to_string(month);
  return kMonthNames[month - 1];
}

}  // namespace rpto
