#pragma once
// The table the exchange codecs' tests share: a record cut by one byte and
// the text its decoder must fail with.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/byte_codec.h"

struct ShortRecordCase {
  const char* what;
  const common::ByteWriter& whole;
  std::function<std::string(common::ByteReader&)> decode;  // the failure's message
  std::string expected;
};

inline void ExpectRefusedOneByteShort(std::initializer_list<ShortRecordCase> cases) {
  for (const ShortRecordCase& c : cases) {
    common::ByteReader in(c.whole.Data().data(), c.whole.Size() - 1);
    EXPECT_EQ(c.decode(in), c.expected) << c.what;
  }
}
