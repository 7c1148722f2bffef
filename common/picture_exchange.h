#pragma once
// fima's picture command (6): the bitmap's name in the program folder, the
// company number and the home data path; the answer is a flag, a message
// and, when the picture came, its rows of colour numbers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/fima_exchange.h"
#include "common/result.h"

namespace common {

class ByteReader;
class ByteWriter;

constexpr std::size_t kPictureNameSize = 80;
constexpr std::size_t kPictureRequestSize = kPictureNameSize + 2 + kFimaHomePathSize;
static_assert(kPictureRequestSize == 172);

constexpr std::size_t kPictureMessageSize = 80;
constexpr int kPictureMaxRows = 200;
constexpr int kPictureMaxColumns = 250;
constexpr std::size_t kPictureReplyHeadSize = 1 + kPictureMessageSize + 2 + 2;
static_assert(kPictureReplyHeadSize == 85);

struct PictureRequest {
  std::string name;
  int16_t companyNumber = 0;
  std::string homePath;
};

struct PictureReply {
  uint8_t errorFlag = 0;  // 0 the picture follows, 1 failure
  std::string message;
  int16_t rows = 0;
  int16_t columns = 0;
  std::vector<uint8_t> cells;  // rows x columns, top row first

  uint8_t At(int row, int column) const { return cells[static_cast<std::size_t>(row) * columns + column]; }
};

void EncodePictureRequest(ByteWriter& out, const PictureRequest& request);
Result<PictureRequest> DecodePictureRequest(ByteReader& in);

// On failure only the flag and the message are sent.
void EncodePictureReply(ByteWriter& out, const PictureReply& reply);
std::vector<uint8_t> EncodePictureReply(const PictureReply& reply);
// A failure when the reply is cut short or its sizes lie outside 0..200
// rows and 0..250 columns; a refusal (flag 1) needs its message only.
Result<PictureReply> DecodePictureReply(ByteReader& in);

}  // namespace common
