#include "common/exchange_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/byte_codec.h"
#include "common/chart_tables.h"
#include "common/company_record.h"
#include "common/chart_block.h"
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

}  // namespace
