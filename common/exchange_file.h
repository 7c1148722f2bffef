#pragma once
// The exchange file "prsc": the request of a child run written by acctmain
// from offset 0, the reply written over it by the child from offset 0. No
// header, no lengths: each side reads exactly the fields of the command.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/result.h"
#include "platform/dos.h"

namespace common {

// The program's stream on the exchange file. In acctmain it is open between
// runs and closed while a child runs; in a child it is open for the run.
extern dos::File exchangeStream;

// acctmain: closes the stream and reopens "prsc" empty (created when
// missing), positions 0.
bool ResetExchangeFile();
// acctmain after a run: reopens the existing "prsc" without truncating it,
// positions 0. False when the child removed it; reads then yield nothing.
bool ReopenExchangeFile();
// A child: opens the existing "prsc" for reading and writing, never creating
// or truncating it; fails with the system's error text.
Result<> OpenChildExchangeFile();

// Field writes and reads at the stream's position, little-endian.
bool WriteExchangeBytes(const void* data, std::size_t n);
bool WriteExchangeBytes(const std::vector<uint8_t>& bytes);
// Reads exactly n bytes; false (the rest zeroed) when the file ends first.
bool ReadExchangeBytes(void* data, std::size_t n);
int16_t ReadExchangeI16();

}  // namespace common
