#pragma once
// What every codec of fima's exchange records shares: the texts a decoder
// fails with and the sizes of the path slots the requests carry.
#include <cstddef>

namespace common {

// A reply cut short or out of bounds: acctmain shows the child's failure.
constexpr const char* kFimaNoAnswerText = "Error: fima.dat Did Not Answer";
// A request cut short: fima writes nothing and ends with 1.
constexpr const char* kFimaRequestCutShortText = "Error: Request Cut Short";

// The home data path as the company save, picture and clean-up requests
// carry it, and as the backup and restore requests carry it.
constexpr std::size_t kFimaHomePathSize = 90;
constexpr std::size_t kFimaPathSize = 80;

}  // namespace common
