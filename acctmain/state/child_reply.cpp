#include "acctmain/state/child_reply.h"

#include "acctmain/state/notice.h"
#include "common/child_commands.h"
#include "common/exchange_file.h"
#include "common/file_names.h"
#include "platform/gfx.h"

using namespace common;

namespace acctmain {

namespace {

// The exchange file read whole from offset 0; the stream is left at 0.
std::vector<uint8_t> ExchangeFileContent() {
  std::vector<uint8_t> bytes;
  if (!exchangeStream.IsOpen()) return bytes;
  exchangeStream.Clear();
  const int64_t size = exchangeStream.Size();
  if (size > 0 && exchangeStream.Seek(0)) {
    bytes.resize(static_cast<std::size_t>(size));
    bytes.resize(exchangeStream.Read(bytes.data(), bytes.size()));
  }
  exchangeStream.Clear();
  exchangeStream.Seek(0);
  return bytes;
}

}  // namespace

void WriteRequest(const ByteWriter& request) {
  ResetExchangeFile();
  WriteExchangeBytes(request.Data());
}

std::string NoAnswerText(int programFile) { return std::string(fileNameTable[programFile]) + " Did Not Answer"; }

void ShowChildFailure(const std::string& failure) {
  if (gfx::IsGraphicsMode()) ShowNotice("Error: " + failure);
}

void ShowFailedReply(const Result<std::vector<uint8_t>>& run, const std::string& message, bool wide) {
  const bool isMessage = !message.empty() && message[0] >= 32 && message[0] < 127;
  if (!isMessage) return ShowChildFailure(run.Message());
  if (!gfx::IsGraphicsMode()) return;
  if (wide) {
    ShowWideNotice(message);
  } else {
    ShowNotice(message);
  }
}

Result<std::vector<uint8_t>> RunChild(const ChildRun& run) {
  const Result<> ran = RunChildProgram(run.command, run.dates);
  std::string reason = ran.Message();
  std::vector<uint8_t> reply;
  // A child that ended well has done its job; only a reply it owes is missing.
  if (ran && !exchangeStream.IsOpen() && run.replySize > 0) reason = "Exchange File Missing";
  if (reason.empty()) {
    reply = ExchangeFileContent();
    if (reply.size() < run.replySize) reason = "Reply Cut Short";
  }
  if (reason.empty()) return reply;
  // A child that could not start for want of room never ran: it did not "not answer".
  const std::string noAnswer = IsDiskFullFailure(ran.Message()) ? ran.Message() : NoAnswerText(run.command.programFile);
  const std::string text = run.failureText.empty() ? noAnswer : run.failureText;
  return Fail(run.failureGivesReason ? text + "\r" + reason : text);
}

std::vector<uint8_t> LeftByRun(const Result<std::vector<uint8_t>>& run) { return run ? *run : ExchangeFileContent(); }

}  // namespace acctmain
