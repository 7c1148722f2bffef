#pragma once
// acctmain's side of a child run: the request written, the child run, and
// its reply taken only when the child ended well and answered in full.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/byte_codec.h"
#include "common/child_run.h"

namespace acctmain {

// Empties the exchange file and writes the request.
void WriteRequest(const ByteWriter& request);

// Runs the child (entry of fileNameTable) and reads the whole exchange file
// into `reply`. True when the child ended with status 0 and the reply holds
// at least `replySize` bytes; otherwise, with `showFailure`, a box says the
// child failed (its own message is already on the screen).
bool RunChildForReply(int programFile, int16_t commandCode, std::size_t replySize, std::vector<uint8_t>& reply,
                      bool showFailure = true);

// The box shown for a child that did not answer.
void ShowChildFailure(int programFile);

}  // namespace acctmain
