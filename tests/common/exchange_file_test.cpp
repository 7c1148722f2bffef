/*
 * Exercises the three ways of opening the exchange file in the current directory: emptying or
 * creating it, reopening it with its content, and opening it as a child, which needs it to exist.
 * All work on one shared stream, so each test starts in its own folder and closes the stream at
 * the end.
 */
#include "common/exchange_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/byte_codec.h"
#include "common/company_record.h"
#include "tests/support/company_folder.h"

using namespace common;

namespace {

// The folder is declared before the directory change because members are built in that order and
// the second needs the first one's path.
class ExchangeFile : public testing::Test {
 protected:
  void SetUp() override { fixture::UseHeadlessMachine(); }
  void TearDown() override { exchangeStream.Close(); }
  std::vector<uint8_t> OnDisk() {
    // Buffered bytes must reach the file before it is read by another route.
    exchangeStream.Flush();
    return folder.Reply();
  }
  fixture::CompanyFolder folder;
  fixture::ScopedCurrentDirectory here{folder.Path()};
};

TEST_F(ExchangeFile, ResetEmptiesTheFile) {
  folder.WriteRequest({1, 2, 3, 4, 5});
  ASSERT_TRUE(ResetExchangeFile());
  EXPECT_TRUE(OnDisk().empty());
  EXPECT_EQ(exchangeStream.Tell(), 0);
}

TEST_F(ExchangeFile, ResetCreatesAMissingFile) {
  ASSERT_TRUE(ResetExchangeFile());
  EXPECT_TRUE(folder.Exists("prsc"));
}

TEST_F(ExchangeFile, ReopenKeepsTheContentAndStartsAtZero) {
  folder.WriteRequest({9, 0, 8, 0});
  ASSERT_TRUE(ReopenExchangeFile());
  EXPECT_EQ(ReadExchangeI16(), 9);
  EXPECT_EQ(ReadExchangeI16(), 8);
  EXPECT_EQ(folder.Reply().size(), 4u);
}

TEST_F(ExchangeFile, ReopenOfARemovedFileYieldsNoData) {
  EXPECT_FALSE(ReopenExchangeFile());
  // Filled with ones so that the failed read can be seen to clear the buffer.
  uint8_t bytes[4] = {1, 1, 1, 1};
  EXPECT_FALSE(ReadExchangeBytes(bytes, sizeof bytes));
  EXPECT_EQ(bytes[0], 0);
  EXPECT_FALSE(folder.Exists("prsc"));
}

TEST_F(ExchangeFile, ChildOpenNeverCreates) {
  EXPECT_EQ(OpenChildExchangeFile().Message(), "No such file or directory");
  EXPECT_FALSE(folder.Exists("prsc"));
  folder.WriteRequest({7, 7});
  EXPECT_TRUE(OpenChildExchangeFile());
  EXPECT_EQ(folder.Reply().size(), 2u);
}

}  // namespace
