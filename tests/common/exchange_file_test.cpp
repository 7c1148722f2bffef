#include "common/exchange_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/byte_codec.h"
#include "common/chart_tables.h"
#include "common/company_record.h"
#include "common/exchange_requests.h"
#include "tests/support/company_folder.h"

using namespace common;

namespace {

class ExchangeFile : public testing::Test {
 protected:
  void SetUp() override { fixture::UseHeadlessMachine(); }
  void TearDown() override { exchangeStream.Close(); }
  std::vector<uint8_t> OnDisk() {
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

TEST_F(ExchangeFile, RequestWritersLayOutTheirFields) {
  ASSERT_TRUE(ResetExchangeFile());
  ASSERT_TRUE(WriteThreeShorts(3, -2, 0x1234));
  ASSERT_TRUE(WriteChartHeader(17, 1, 130));
  const std::vector<uint8_t> expected = {3, 0, 0xFE, 0xFF, 0x34, 0x12, 17, 0, 1, 130, 0};
  EXPECT_EQ(OnDisk(), expected);
}

TEST_F(ExchangeFile, ChartBlockEmptiesTheFileAndLaysOutTheChart) {
  folder.WriteRequest(std::vector<uint8_t>(5000, 0xEE));
  ResetGroupTable();
  ResetAccountTable();
  ASSERT_TRUE(AddGroup("Branch Offices", 1, kLiability));
  accountTable.broughtForward[1] = -12.5;
  ASSERT_TRUE(WriteChartBlock(1, 1));
  std::vector<uint8_t> bytes = OnDisk();
  const int g = groupTable.count, n = accountTable.count;
  ASSERT_EQ(g, 29);
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(5 + 44 * g + 10 * n));
  ByteReader in(bytes);
  EXPECT_EQ(in.I16(), 1);
  EXPECT_EQ(in.U8(), 1);
  EXPECT_EQ(in.I16(), g);
  // Group 0, "Primary", is its own parent.
  EXPECT_EQ(in.U8(), 0);
  EXPECT_EQ(in.U8(), groupTable.nature[0]);
  EXPECT_EQ(in.TextSlot(42), "Primary");
  in.Skip(44 * 27);
  EXPECT_EQ(in.U8(), 1);
  EXPECT_EQ(in.U8(), kLiability);
  const std::size_t nameAt = in.Position();
  EXPECT_EQ(in.TextSlot(42), "Branch Offices");
  // The slot holds the name, its NUL and zeros to its end.
  for (std::size_t i = nameAt + 14; i < nameAt + 42; ++i) EXPECT_EQ(bytes[i], 0) << i;
  EXPECT_EQ(in.I16(), accountTable.group[0]);
  EXPECT_EQ(in.F64(), accountTable.broughtForward[0]);
  EXPECT_EQ(in.I16(), accountTable.group[1]);
  EXPECT_EQ(in.F64(), -12.5);
  ResetGroupTable();
  ResetAccountTable();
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

TEST_F(ExchangeFile, ReadIndexListsTakesBothCountsFirst) {
  ByteWriter reply;
  reply.I16(2);
  reply.I16(3);
  for (int v : {10, 11, 20, 21, 22}) reply.I16(static_cast<int16_t>(v));
  folder.WriteRequest(reply.Data());
  ASSERT_TRUE(ReopenExchangeFile());
  int16_t firstCount = 0, secondCount = 0;
  std::vector<int16_t> first, second;
  ASSERT_TRUE(ReadIndexLists(firstCount, first, secondCount, second, 128));
  EXPECT_EQ(firstCount, 2);
  EXPECT_EQ(secondCount, 3);
  EXPECT_EQ(first, (std::vector<int16_t>{10, 11}));
  EXPECT_EQ(second, (std::vector<int16_t>{20, 21, 22}));
}

TEST_F(ExchangeFile, ReadIndexListsRefusesCountsBeyondCapacity) {
  for (int16_t bad : {int16_t(-1), int16_t(129)}) {
    ByteWriter reply;
    reply.I16(bad);
    reply.I16(1);
    reply.I16(5);
    folder.WriteRequest(reply.Data());
    ASSERT_TRUE(ReopenExchangeFile());
    int16_t firstCount = 0, secondCount = 0;
    std::vector<int16_t> first, second;
    EXPECT_FALSE(ReadIndexLists(firstCount, first, secondCount, second, 128));
    EXPECT_TRUE(first.empty());
    EXPECT_TRUE(second.empty());
  }
}

TEST_F(ExchangeFile, ReadIndexListsFailsOnAReplyCutShort) {
  ByteWriter reply;
  reply.I16(2);
  reply.I16(2);
  for (int v : {1, 2, 3}) reply.I16(static_cast<int16_t>(v));  // one entry missing
  folder.WriteRequest(reply.Data());
  ASSERT_TRUE(ReopenExchangeFile());
  int16_t firstCount = 0, secondCount = 0;
  std::vector<int16_t> first, second;
  EXPECT_FALSE(ReadIndexLists(firstCount, first, secondCount, second, 128));
}

// A reply that ends inside a count or inside the last entry is cut short
// too: the missing byte must not pass for a zero.
TEST_F(ExchangeFile, ReadIndexListsFailsOnAFieldCutInHalf) {
  const std::vector<std::vector<uint8_t>> replies = {
      {0, 0, 0},           // the second count's high byte missing
      {1, 0, 0, 0, 7},     // the one entry's high byte missing
      {0, 0, 1, 0, 7, 0},  // whole: second list {7}
  };
  for (std::size_t i = 0; i < replies.size(); ++i) {
    folder.WriteRequest(replies[i]);
    ASSERT_TRUE(ReopenExchangeFile());
    int16_t firstCount = -1, secondCount = -1;
    std::vector<int16_t> first, second;
    bool whole = ReadIndexLists(firstCount, first, secondCount, second, 128);
    EXPECT_EQ(whole, i == 2) << "reply " << i;
    if (i == 0) {
      EXPECT_EQ(firstCount + secondCount, 0);
    }
    if (i == 2) {
      EXPECT_EQ(second, std::vector<int16_t>{7});
    }
  }
}

TEST_F(ExchangeFile, ReadTextLinesStopsAtTheNulAndTheSlotEnd) {
  ByteWriter reply;
  reply.TextSlot("Capital Account", 80);
  std::string full(80, 'x');  // no NUL in the slot
  reply.Bytes(full.data(), full.size());
  reply.TextSlot("~~", 62);
  folder.WriteRequest(reply.Data());
  ASSERT_TRUE(ReopenExchangeFile());
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadTextLines(2, lines, 80));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Capital Account");
  EXPECT_EQ(lines[1], std::string(79, 'x'));
  ASSERT_TRUE(ReadTextLines(1, lines, 62));
  EXPECT_EQ(lines[0], "~~");
  EXPECT_FALSE(ReadTextLines(1, lines, 80));  // the reply ends
}

}  // namespace
