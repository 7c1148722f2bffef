/*
 * Checks text output and the state flags of file streams on real files in a test folder. Writing
 * must leave the stream good, reading past the end must set both end and fail, and opening a
 * missing file for reading must fail without creating it.
 */
#include "common/streams.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/company_folder.h"

using namespace common;

namespace {

class Streams : public testing::Test {
 protected:
  // Must stay ahead of the next member, which is built from its path.
  fixture::CompanyFolder folder;
  fixture::ScopedCurrentDirectory here{folder.Path()};
};

TEST_F(Streams, TextAndNumbersAreWrittenAsText) {
  dos::File stream;
  ASSERT_TRUE(OpenFileStream(stream, "numbers.txt", dos::OpenMode::WriteTruncate));
  // WriteText returns the stream, so calls can be nested. No separator is added, hence "-42" and
  // "32767" run together.
  WriteInteger(WriteText(stream, "count "), -42);
  WriteInteger(stream, 32767);
  EXPECT_TRUE(IsStreamGood(stream));
  EXPECT_EQ(IsStreamFailed(stream), 0);
  EXPECT_EQ(StreamFailBits(stream), 0);
  stream.Close();
  std::vector<uint8_t> bytes = folder.ReadFile("numbers.txt");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "count -4232767");
}

TEST_F(Streams, ReadingPastTheEndSetsEndAndFail) {
  folder.WriteFile("two", {1, 2});
  dos::File stream;
  ASSERT_TRUE(OpenFileStream(stream, "two", dos::OpenMode::Read));
  uint8_t bytes[4];
  EXPECT_EQ(stream.Read(bytes, 2), 2u);
  // Reading exactly the last byte does not yet set the end; only asking for more does.
  EXPECT_FALSE(IsStreamAtEnd(stream));
  EXPECT_TRUE(IsStreamGood(stream));
  stream.Read(bytes, 4);
  EXPECT_TRUE(IsStreamAtEnd(stream));
  EXPECT_NE(IsStreamFailed(stream), 0);
  EXPECT_FALSE(IsStreamGood(stream));
  EXPECT_EQ(StreamFailBits(stream), 1);
}

TEST_F(Streams, AFileThatMustExistIsNotCreated) {
  dos::File stream;
  EXPECT_FALSE(OpenFileStream(stream, "missing", dos::OpenMode::Read));
  EXPECT_FALSE(folder.Exists("missing"));
}

}  // namespace
