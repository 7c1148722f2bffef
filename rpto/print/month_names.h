#pragma once
// The short month names of the printed title page.
#include <string>

namespace rpto {

// "Jan" ... "Dec" for the months 1 to 12 ("June", "July" and "Sept" as the
// system always wrote them); any other month as its number.
std::string MonthName(int month);

}  // namespace rpto
