#pragma once
// The query program's main routine: graphics, the exchange file kept open
// (never written), GLBFILE read, and command 1, the voucher list.
#include <cstdint>
#include <string>
#include <vector>

#include "common/packed_date.h"

namespace query {

// The part of GLBFILE the query program reads: the three dates, the
// command code and the account names (each at most 41 characters).
struct QueryHeader {
  PackedDate periodStart{}, periodEnd{}, currentDate{};
  int16_t commandCode = 1;
  std::vector<std::string> accountNames;
};
// False with the reason when the count is negative or beyond the account
// table, or the file is too short for its names and books-begin slot.
bool DecodeQueryHeader(const std::vector<uint8_t>& bytes, QueryHeader& header, std::string& error);

// The exit status: 0 after the list, 1 after a stop it reported.
int RunQueryProgram();

}  // namespace query
