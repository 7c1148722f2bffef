// The picture file of command 6 (a 16-colour bitmap), and the picture
// reply acctmain reads back.
#include "common/picture_reply.h"
#include "fima/bitmap_file.h"
#include "tests/fuzz/fuzz_support.h"

using namespace common;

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
  PictureReply received;
  FUZZ_CHECK(DecodePictureReply(sent, received));
  FUZZ_CHECK(received.errorFlag == reply.errorFlag && received.message == reply.message);
  FUZZ_CHECK(received.rows == reply.rows && received.columns == reply.columns && received.cells == reply.cells);

  // The same bytes taken as a reply: a stable form after one round.
  PictureReply asReply;
  if (DecodePictureReply(file, asReply)) {
    std::vector<uint8_t> encoded = EncodePictureReply(asReply);
    PictureReply again;
    FUZZ_CHECK(DecodePictureReply(encoded, again));
    FUZZ_CHECK(EncodePictureReply(again) == encoded);
    FUZZ_CHECK(again.cells == asReply.cells);
  }
  return 0;
}
