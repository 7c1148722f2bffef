#pragma once
// Reads a child's reply: little-endian fields over the exchange file's bytes.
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

// Request bytes are built with ByteWriter (common/byte_codec.h).
using RequestWriter = common::ByteWriter;

}  // namespace fixture
