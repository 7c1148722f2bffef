#pragma once
// acctmain's side of a child run: the request written, the child run, and
// its reply taken only when the child ended well and answered in full.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/byte_codec.h"
#include "common/child_commands.h"
#include "common/child_run.h"
#include "common/result.h"
#include "common/working_dates.h"

namespace acctmain {

// Empties the exchange file and writes the request.
void WriteRequest(const common::ByteWriter& request);

// One run of a child, as its caller wants it told.
struct ChildRun {
  common::ChildCommand command;
  // What a failed run answers; the caller shows it. Empty: NoAnswerText of
  // the command's program.
  std::string failureText = {};
  // The failure then goes on, after a line break ("\r"), with the run's own
  // reason ("vobk Stopped With Error 1").
  bool failureGivesReason = false;
  // The least a whole reply holds; a shorter one is a failure.
  std::size_t replySize = 0;
  // The dates of the run's GLBFILE: the working period, or the span a
  // computation of its own needs (the opening of a period).
  common::WorkingDates dates = common::CurrentWorkingDates();
};

// Runs the command on the request the caller has written since
// ResetExchangeFile and answers the whole exchange file, the reply at its
// offset 0; the stream stays open at offset 0 (the report screens read their
// headings on from there). A child that could not be run, that ended with
// another status than 0, or that left less than replySize bytes (or no
// exchange file where a reply is owed), fails with the caller's text; its
// reply is not its answer.
common::Result<std::vector<uint8_t>> RunChild(const ChildRun& run);

// What a run left in the exchange file: the reply of a run that succeeded,
// else the bytes the failed child wrote (fima's commands answer their own
// error there) or whatever the file held.
std::vector<uint8_t> LeftByRun(const common::Result<std::vector<uint8_t>>& run);

// "fima.dat Did Not Answer": the failure of a child that answered nothing
// usable. A run without a text of its own that could not start for want of
// room fails instead with "fima Could Not Be Run: The Disk Is Full": the
// child never ran.
std::string NoAnswerText(int programFile);
// The box of a failed run, "Error: " and the failure; before graphics start
// (and after they end) the child's own message on the console stands
// instead.
void ShowChildFailure(const std::string& failure);

// After a failed run: the message the child wrote into its reply, else the
// run's failure. A text that does not begin with a printable character is
// not a message.
// `wide`: the message in the wider box (ShowWideNotice).
void ShowFailedReply(const common::Result<std::vector<uint8_t>>& run, const std::string& message, bool wide = false);
// The message of a decoded reply that carries an error flag: the reply's
// when it came whole with the flag 1, else none.
template <class Reply>
std::string FlaggedMessage(const common::Result<Reply>& reply) {
  return reply.Ok() && reply->errorFlag == 1 ? reply->message : std::string();
}

}  // namespace acctmain
