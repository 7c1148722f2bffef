#pragma once
// acctmain's side of a child run: the request written, the child run, and
// its reply taken only when the child ended well and answered in full.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/byte_codec.h"
#include "common/child_run.h"

namespace acctmain {

// Empties the exchange file and writes the request.
void WriteRequest(const common::ByteWriter& request);

// Runs the child (entry of fileNameTable) and reads the whole exchange file
// into `reply`. True when the child ended with status 0 and the reply holds
// at least `replySize` bytes; otherwise, with `showFailure`, a box says the
// child failed (what it wrote on the console is on the screen already).
bool RunChildForReply(int programFile, int16_t commandCode, std::size_t replySize, std::vector<uint8_t>& reply,
                      bool showFailure = true);

// A message box at the usual place, (200,200)-(450,260).
void ShowNotice(const char* text);
inline void ShowNotice(const std::string& text) { ShowNotice(text.c_str()); }

// The box shown for a child that did not answer.
void ShowChildFailure(int programFile);

// After a failed run: the message the child wrote into its reply (a text
// slot at `messageOffset`, taken when the flag byte at `flagOffset` is 1,
// or with no flag when flagOffset is -1), else the failure box. A slot that
// does not begin with a printable character is not a message.
void ShowFailedReply(int programFile, const std::vector<uint8_t>& reply, int flagOffset, std::size_t messageOffset,
                     std::size_t messageSize);
// The text slot of a reply at an offset (empty past its end).
std::string ReplyText(const std::vector<uint8_t>& reply, std::size_t offset, std::size_t size);

}  // namespace acctmain
