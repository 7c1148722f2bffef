#pragma once
// acctmain's side of a child run: the request written, the child run, and
// its reply taken only when the child ended well and answered in full.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/byte_codec.h"
#include "common/child_run.h"
#include "common/result.h"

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
// A wider box, (100,190)-(540,270), for a text of several parts.
void ShowWideNotice(const std::string& text);

// The box shown for a child that did not answer, and its text: "fima.dat
// Did Not Answer", or, when the last run could not start for want of room,
// "fima Could Not Be Run: The Disk Is Full".
void ShowChildFailure(int programFile);
std::string ChildFailureText(int programFile);

// After a failed run: the message the child wrote into its reply, else the
// failure box. A text that does not begin with a printable character is
// not a message.
void ShowFailedReply(int programFile, const std::string& message, bool wide = false);
// The message of a decoded reply that carries an error flag: the reply's
// when it came whole with the flag 1, else none.
template <class Reply>
std::string FlaggedMessage(const common::Result<Reply>& reply) {
  return reply.Ok() && reply->errorFlag == 1 ? reply->message : std::string();
}

}  // namespace acctmain
