#pragma once
// fima's answer to a picture request: a flag, a message and, when the
// picture came, its rows of colour numbers.
#include <cstdint>
#include <string>
#include <vector>

namespace common {

constexpr std::size_t kPictureMessageSize = 80;
constexpr int kPictureMaxRows = 200;
constexpr int kPictureMaxColumns = 250;
constexpr std::size_t kPictureReplyHeadSize = 1 + kPictureMessageSize + 2 + 2;
static_assert(kPictureReplyHeadSize == 85);

struct PictureReply {
  uint8_t errorFlag = 0;  // 0 the picture follows, 1 failure
  std::string message;
  int16_t rows = 0;
  int16_t columns = 0;
  std::vector<uint8_t> cells;  // rows x columns, top row first

  uint8_t At(int row, int column) const { return cells[static_cast<std::size_t>(row) * columns + column]; }
};

// On failure only the flag and the message are sent.
std::vector<uint8_t> EncodePictureReply(const PictureReply& reply);
// Reads a reply as acctmain receives it; false when it is cut short or its
// sizes lie outside 0..200 rows and 0..250 columns.
bool DecodePictureReply(const std::vector<uint8_t>& bytes, PictureReply& reply);

}  // namespace common
