#include "acctmain/company/child_reply.h"

#include <algorithm>
#include <cstdio>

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

std::string ReplyText(const std::vector<uint8_t>& reply, std::size_t offset, std::size_t size) {
  if (offset >= reply.size()) return "";
  ByteReader in(reply.data() + offset, std::min(size, reply.size() - offset));
  return in.TextSlot(size);
}

void ShowFailedReply(int programFile, const std::vector<uint8_t>& reply, int flagOffset, std::size_t messageOffset,
                     std::size_t messageSize) {
  const bool whole = reply.size() >= messageOffset + messageSize;
  const bool flagged = flagOffset < 0 || (static_cast<std::size_t>(flagOffset) < reply.size() && reply[flagOffset] == 1);
  const std::string text = ReplyText(reply, messageOffset, messageSize);
  if (whole && flagged && !text.empty() && text[0] >= 32 && text[0] < 127 && gfx::IsGraphicsMode()) {
    ShowNotice(text);
    return;
  }
  ShowChildFailure(programFile);
}

bool RunChildForReply(int programFile, int16_t commandCode, std::size_t replySize, std::vector<uint8_t>& reply,
                      bool showFailure) {
  reply.clear();
  const Result<> run = RunChildProgram(fileNameTable[programFile], commandCode);
  if (exchangeStream.IsOpen()) {
    const int64_t size = exchangeStream.Size();
    if (size > 0) {
      reply.resize(static_cast<std::size_t>(size));
      if (!ReadExchangeBytes(reply.data(), reply.size())) reply.clear();
      exchangeStream.Seek(0);
    }
  }
  if (run && reply.size() >= replySize) return true;
  if (showFailure) ShowChildFailure(programFile);
  return false;
}

}  // namespace acctmain
