#pragma once
// A command's request, read from the copy of the exchange file taken when
// the command starts, so that a short or damaged request is found before
// anything is written. Replies are built whole with ByteWriter and written
// with WriteReply.
#include <cstdint>
#include <string>
#include <vector>

#include "common/byte_codec.h"

namespace vobk {

class RequestReader {
 public:
  explicit RequestReader(const std::vector<uint8_t>& bytes) : reader_(bytes) {}

  // Each read stops the command (status 1) when the request ends first.
  int16_t ReadI16();
  int32_t ReadI32();
  uint8_t ReadByte();
  double ReadDouble();
  void ReadBytes(void* out, std::size_t n);
  // A text slot of `size` bytes into `out` (capacity size), always terminated.
  void ReadTextSlot(char* out, std::size_t size);
  std::vector<double> ReadDoubles(int n);

 private:
  void Check();
  // Stops the command unless n more bytes remain.
  void Need(std::size_t n);
  common::ByteReader reader_;
};

}  // namespace vobk
