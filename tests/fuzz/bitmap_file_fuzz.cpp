// The picture file of command 6 (a 16-colour bitmap), and the picture
// reply acctmain reads back.
#include "common/byte_codec.h"
#include "common/picture_exchange.h"
#include "fima/bitmap_file.h"
#include "tests/fuzz/fuzz_support.h"

using namespace common;
using namespace fima;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::vector<uint8_t> file(data, data + size);
  BitmapHeaders headers;
  bool decoded = DecodeBitmapHeaders(data, size, headers);
  FUZZ_CHECK(decoded == (size >= kBitmapHeadersSize));

  PictureReply reply = DecodeBitmapFile(file, "picture.bmp");
  if (reply.errorFlag == 0) {
    FUZZ_CHECK(decoded && headers.IsReadable());
    FUZZ_CHECK(reply.rows > 0 && reply.rows <= kPictureMaxRows);
    FUZZ_CHECK(reply.columns > 0 && reply.columns <= kPictureMaxColumns);
    FUZZ_CHECK(reply.cells.size() == static_cast<std::size_t>(reply.rows) * reply.columns);
    for (uint8_t cell : reply.cells) FUZZ_CHECK(cell < 16);
  }
  // The reply as sent reads back as it was built.
  std::vector<uint8_t> sent = EncodePictureReply(reply);
  ByteReader sentIn(sent);
  Result<PictureReply> received = DecodePictureReply(sentIn);
  FUZZ_CHECK(received.Ok());
  FUZZ_CHECK(received->errorFlag == reply.errorFlag && received->message == reply.message);
  FUZZ_CHECK(received->rows == reply.rows && received->columns == reply.columns && received->cells == reply.cells);

  // The same bytes taken as a reply: a stable form after one round.
  ByteReader fileIn(file);
  Result<PictureReply> asReply = DecodePictureReply(fileIn);
  if (asReply.Ok()) {
    std::vector<uint8_t> encoded = EncodePictureReply(*asReply);
    ByteReader encodedIn(encoded);
    Result<PictureReply> again = DecodePictureReply(encodedIn);
    FUZZ_CHECK(again.Ok());
    FUZZ_CHECK(EncodePictureReply(*again) == encoded);
    FUZZ_CHECK(again->cells == asReply->cells);
  }
  return 0;
}
