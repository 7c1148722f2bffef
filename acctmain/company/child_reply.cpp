#include "acctmain/company/child_reply.h"

#include <cstdio>

#include "common/child_commands.h"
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

void ShowChildFailure(int programFile) {
  char text[80];
  std::snprintf(text, sizeof text, "Error: %s Did Not Answer", fileNameTable[programFile]);
  // Before graphics start (and after they end) the child's own message stands.
  if (gfx::IsGraphicsMode()) ShowNotice(text);
}

void ShowFailedReply(int programFile, const std::string& message) {
  if (!message.empty() && message[0] >= 32 && message[0] < 127 && gfx::IsGraphicsMode()) {
    ShowNotice(message);
    return;
  }
  ShowChildFailure(programFile);
}

bool RunChildForReply(ChildCommand command, std::size_t replySize, std::vector<uint8_t>& reply,
                      bool showFailure) {
  reply.clear();
  const Result<> run = RunChildProgram(command);
  if (exchangeStream.IsOpen()) {
    const int64_t size = exchangeStream.Size();
    if (size > 0) {
      reply.resize(static_cast<std::size_t>(size));
      if (!ReadExchangeBytes(reply.data(), reply.size())) reply.clear();
      exchangeStream.Seek(0);
    }
  }
  if (run && reply.size() >= replySize) return true;
  if (showFailure) ShowChildFailure(command.programFile);
  return false;
}

}  // namespace acctmain
