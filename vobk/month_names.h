#pragma once
// Month names of the posting program's lists. A month outside 1-12 (a date
// from a damaged file) is shown as its number.
#include <string>

namespace vobk {

std::string FullMonthName(int month);   // "January" ... "December"
std::string ShortMonthName(int month);  // "Jan" ... "Dec"

}  // namespace vobk
