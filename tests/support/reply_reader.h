#pragma once
// Reads a child's reply: little-endian fields over the exchange file's bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/byte_codec.h"
#include "common/packed_date.h"

namespace fixture {

class ReplyReader : public common::ByteReader {
 public:
  explicit ReplyReader(std::vector<uint8_t> bytes) : common::ByteReader(nullptr, 0), bytes_(std::move(bytes)) {
    static_cast<common::ByteReader&>(*this) = common::ByteReader(bytes_);
  }
  ReplyReader(const ReplyReader&) = delete;
  ReplyReader& operator=(const ReplyReader&) = delete;

  common::PackedDate Date() { return common::ReadPackedDate(*this); }
  std::string Text(std::size_t slotSize) { return TextSlot(slotSize); }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// Fields of a file's bytes at an offset, for a look at a stored record: a
// text up to its NUL within `size` bytes, a two-byte number (-32768 past
// the end).
inline std::string TextAt(const std::vector<uint8_t>& bytes, std::size_t at, std::size_t size = SIZE_MAX) {
  std::string text;
  for (std::size_t i = at; i < bytes.size() && i - at < size && bytes[i] != 0; ++i)
    text.push_back(static_cast<char>(bytes[i]));
  return text;
}
inline int16_t I16At(const std::vector<uint8_t>& bytes, std::size_t at) {
  if (at + 2 > bytes.size()) return -32768;
  return static_cast<int16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Request bytes are built with ByteWriter (common/byte_codec.h).
using RequestWriter = common::ByteWriter;

}  // namespace fixture
