// A stand-in child program for the tests of child runs. It reads GLBFILE and
// the request the way every child does, and answers from offset 0:
//   request: i16 exit status, i16 reply length in bytes (0-8)
//   reply:   i16 command code, i16 account count, i32 GLBFILE size (cut to
//            the asked length)
// then ends with the asked status. A missing GLBFILE ends it with status 1.
#include <cstdio>
#include <string>
#include <vector>

#include "common/byte_codec.h"
#include "common/exchange_file.h"
#include "common/file_names.h"
#include "common/glbfile.h"
#include "platform/dos.h"

using namespace common;

int main() {
  const Result<GlbFile> read = ReadGlbFile();
  if (!read) {
    std::printf("Process GLBFILE : %s\n", read.Message().c_str());
    return 1;
  }
  const GlbFile& glb = *read;
  if (Result<> exchange = OpenChildExchangeFile(); !exchange) {
    std::printf("Error 020 %s\n", exchange.Message().c_str());
    return 1;
  }
  uint8_t request[4] = {};
  exchangeStream.Seek(0);
  ReadExchangeBytes(request, sizeof request);
  ByteReader in(request, sizeof request);
  int status = in.I16();
  int length = in.I16();
  std::vector<uint8_t> whole;
  dos::ReadWholeFile(fileNameTable[kGlbFile], whole);
  ByteWriter out;
  out.I16(glb.commandCode);
  out.I16(static_cast<int16_t>(glb.accountNames.size()));
  out.I32(static_cast<int32_t>(whole.size()));
  if (length < 0) length = 0;
  if (length > static_cast<int>(out.Size())) length = static_cast<int>(out.Size());
  exchangeStream.Clear();
  exchangeStream.Seek(0);
  WriteExchangeBytes(out.Data().data(), static_cast<std::size_t>(length));
  exchangeStream.Close();
  return status;
}
