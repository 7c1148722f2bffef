#pragma once
// The codec tests' own way to write a record's bytes: literal bytes and
// texts padded with zeros to their slots, put down in order without any
// encoder, so that a fault an encoder shares with its decoder still shows.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/byte_codec.h"

namespace codectest {

class HandBytes {
 public:
  HandBytes& Raw(std::initializer_list<uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes);
    return *this;
  }
  // The text's characters, then zeros up to `slot` bytes.
  HandBytes& Text(const std::string& text, std::size_t slot) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    bytes_.resize(bytes_.size() + slot - text.size(), 0);
    return *this;
  }
  HandBytes& Zeros(std::size_t n) {
    bytes_.resize(bytes_.size() + n, 0);
    return *this;
  }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  std::size_t Size() const { return bytes_.size(); }

 private:
  std::vector<uint8_t> bytes_;
};

template <class Record>
std::vector<uint8_t> Encoded(const Record& record, void (*encode)(common::ByteWriter&, const Record&)) {
  common::ByteWriter out;
  encode(out, record);
  return out.Data();
}

// Every cut of `whole` to a length in [from, to) fails with `message`.
template <class Decode>
void ExpectCutsRefused(const std::vector<uint8_t>& whole, std::size_t from, std::size_t to, Decode decode,
                       const std::string& message) {
  for (std::size_t n = from; n < to && n < whole.size(); ++n) {
    common::ByteReader in(whole.data(), n);
    auto decoded = decode(in);
    ASSERT_FALSE(decoded.Ok()) << "cut to " << n << " bytes";
    ASSERT_EQ(decoded.Message(), message) << "cut to " << n << " bytes";
  }
}

}  // namespace codectest
