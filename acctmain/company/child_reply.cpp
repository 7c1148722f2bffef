/*
 * Passes requests to a child program through the exchange file, takes back its reply, and shows
 * notices and failures. WriteRequest has to come before RunChildForReply, which reads the answer
 * from the same file and records in workingState whether the disk was full.
 */
#include "acctmain/company/child_reply.h"

#include <cstdio>
#include <string>

#include "acctmain/company/working_state.h"
#include "common/exchange_file.h"
#include "common/file_names.h"
#include "platform/gfx.h"
#include "widgets/message_box.h"

using namespace common;
using namespace widgets;

namespace acctmain {

void WriteRequest(const ByteWriter& request) {
  ResetExchangeFile();
  WriteExchangeBytes(request.Data());
}

void ShowNotice(const char* text) { ShowMessageBox(text, 200, 200, 450, 260); }

void ShowWideNotice(const std::string& text) { ShowMessageBox(text.c_str(), 100, 190, 540, 270); }

// Speaks of the latest run only, since each RunChildForReply overwrites lastRunWithoutRoom.
std::string ChildFailureText(int programFile) {
  if (!workingState.lastRunWithoutRoom.empty()) return workingState.lastRunWithoutRoom;
  return std::string(fileNameTable[programFile]) + " Did Not Answer";
}

void ShowChildFailure(int programFile) {
  // Before graphics start (and after they end) the child's own message stands.
  if (gfx::IsGraphicsMode()) ShowNotice("Error: " + ChildFailureText(programFile));
}

void ShowFailedReply(int programFile, const std::string& message, bool wide) {
  if (!message.empty() && message[0] >= 32 && message[0] < 127 && gfx::IsGraphicsMode()) {
    if (wide) {
      ShowWideNotice(message);
    } else {
      ShowNotice(message);
    }
    return;
  }
  ShowChildFailure(programFile);
}

// Succeeds only if the run ended well and the reply has at least replySize bytes. After a failed
// run the bytes stay in `reply`, so the caller can still look for the child's own message.
bool RunChildForReply(int programFile, int16_t commandCode, std::size_t replySize, std::vector<uint8_t>& reply,
                      bool showFailure) {
  reply.clear();
  const Result<> run = RunChildProgram(fileNameTable[programFile], commandCode);
  workingState.lastRunWithoutRoom = !run && IsDiskFullFailure(run.Message()) ? run.Message() : std::string();
  if (exchangeStream.IsOpen()) {
    const int64_t size = exchangeStream.Size();
    if (size > 0) {
      reply.resize(static_cast<std::size_t>(size));
      // A partly read reply is dropped whole, so it cannot pass the size test.
      if (!ReadExchangeBytes(reply.data(), reply.size())) reply.clear();
      exchangeStream.Seek(0);
    }
  }
  if (run && reply.size() >= replySize) return true;
  if (showFailure) ShowChildFailure(programFile);
  return false;
}

}  // namespace acctmain
