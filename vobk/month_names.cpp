/*
 * Turns month numbers into full or short English names; a number outside 1 to 12 comes back as its
 * digits instead of indexing past the table.
 */
#include "vobk/month_names.h"

namespace vobk {

namespace {
const char* const kFullNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};
// June, July and Sept take four characters, the others three.
const char* const kShortNames[12] = {"Jan",  "Feb", "Mar",  "Apr", "May", "June",
                                     "July", "Aug", "Sept", "Oct", "Nov", "Dec"};
}  // namespace

std::string FullMonthName(int month) {
  if (month < 1 || month > 12) return std::to_string(month);
  return kFullNames[month - 1];
}

std::string ShortMonthName(int month) {
  if (month < 1 || month > 12) return std::to_string(month);
  return kShortNames[month - 1];
}

}  // namespace vobk
