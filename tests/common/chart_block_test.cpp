// The chart block at the head of every tree report's request: its bytes,
// its round trip, and the refusals vobk shows for a damaged block.
#include "common/chart_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/byte_codec.h"
#include "common/chart_tables.h"
#include "common/group_record.h"

using namespace common;

namespace {

// A 42-byte name slot.
std::vector<uint8_t> Name(const std::string& text) {
  std::vector<uint8_t> slot(text.begin(), text.end());
  // Pads with zeros to the fixed width; a text longer than 42 would be cut here without a closing
  // NUL.
  slot.resize(42, 0);
  return slot;
}

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

ChartBlock TwoGroups() {
  ChartBlock block;
  // The flag is not set here, yet the expected bytes hold 1, so these tests also pin its default.
  block.groupIndex = 17;
  block.groups = {{"Primary", 0, 3}, {"Cash-in-hand", 0, 1}};
  // accountGroup and broughtForward run in parallel, one entry per account. 1.5 and -2 are exact
  // in binary, so they can be compared with plain equality.
  block.accountGroup = {1, 0};
  block.broughtForward = {1.5, -2};
  return block;
}

TEST(ChartBlock, FieldsBackToBack) {
  // Written out by hand, low byte first, so that encoder and decoder are each held to the layout
  // and cannot agree on a shared mistake.
  const std::vector<uint8_t> bytes = Join({
      {17, 0, 1, 2, 0},  // group index, flag, group count
      {0, 3},
      Name("Primary"),
      {0, 1},
      Name("Cash-in-hand"),
      {1, 0},
      {0, 0, 0, 0, 0, 0, 0xF8, 0x3F},  // group 1, 1.5
      {0, 0},
      {0, 0, 0, 0, 0, 0, 0x00, 0xC0},  // group 0, -2
  });
  // 5 header bytes, 2 groups of 44 and 2 accounts of 10 make 113.
  ASSERT_EQ(bytes.size(), ChartBlockSize(2, 2));
  ByteReader in(bytes);
  // The block carries its group count but not the number of accounts, so the caller has to pass
  // that in.
  const Result<ChartBlock> block = DecodeChartBlock(in, 2);
  ASSERT_TRUE(block.Ok()) << block.Message();
  EXPECT_EQ(block->groupIndex, 17);
  EXPECT_EQ(block->flag, 1);
  ASSERT_EQ(block->GroupCount(), 2);
  EXPECT_EQ(block->groups[1].name, "Cash-in-hand");
  EXPECT_EQ(block->groups[0].nature, 3);
  EXPECT_EQ(block->accountGroup, (std::vector<int16_t>{1, 0}));
  EXPECT_EQ(block->broughtForward, (std::vector<double>{1.5, -2}));
  EXPECT_EQ(in.Remaining(), 0u);

  ByteWriter out;
  EncodeChartBlock(out, TwoGroups());
  EXPECT_EQ(out.Data(), bytes);
}

TEST(ChartBlock, RoundTripKeepsTheFieldsAndTheCommandsOwnAfterIt) {
  ChartBlock block = TwoGroups();
  block.groups[1].name = std::string(50, 'n');  // cut to the slot's 41 characters
  ByteWriter out;
  EncodeChartBlock(out, block);
  out.U8(9);  // the command's own fields follow
  ByteReader in(out.Data());
  const Result<ChartBlock> back = DecodeChartBlock(in, 2);
  ASSERT_TRUE(back.Ok()) << back.Message();
  EXPECT_EQ(back->groups[1].name, std::string(41, 'n'));
  EXPECT_EQ(back->accountGroup, block.accountGroup);
  EXPECT_EQ(back->broughtForward, block.broughtForward);
  // Reading 9 here shows that decoding stops exactly at the block's end; one byte more or less
  // would spoil the command's own fields.
  EXPECT_EQ(in.U8(), 9);
}

// The first fault met in reading order is the message.
TEST(ChartBlock, DamagedBlocksAreRefusedWithVobksText) {
  struct Case {
    const char* what;
    // Applied before encoding, so the encoder has to write bad values as they are and leave
    // refusing them to the decoder.
    void (*damage)(ChartBlock&);
    std::size_t cut;  // bytes dropped from the end
    const char* expected;
  };
  // Of 113 bytes, dropping all but 4 stops inside the five-byte header, dropping 30 leaves 83,
  // inside the second name (51 to 92), and dropping 1 breaks the last amount. With 4 dropped the
  // first account is still whole, so its bad group 7 is reported before the missing bytes.
  const Case cases[] = {
      {"no group", [](ChartBlock& b) { b.groups.clear(); }, 0, "Error: the chart holds 0 groups"},
      {"too many groups", [](ChartBlock& b) { b.groups.resize(129); }, 0, "Error: the chart holds 129 groups"},
      {"parent outside", [](ChartBlock& b) { b.groups[1].parent = 5; }, 0, "Error: parent 5 is no group of the chart"},
      {"account's group outside", [](ChartBlock& b) { b.accountGroup[1] = -3; }, 0,
       "Error: the group of an account, -3 is no group of the chart"},
      {"bad first account, cut in the second", [](ChartBlock& b) { b.accountGroup[0] = 7; }, 4,
       "Error: the group of an account, 7 is no group of the chart"},
      {"cut in the header", [](ChartBlock&) {}, ChartBlockSize(2, 2) - 4, "Error: the request is incomplete"},
      {"cut in a name", [](ChartBlock&) {}, 30, "Error: the request is incomplete"},
      {"cut in an account", [](ChartBlock&) {}, 1, "Error: the request is incomplete"},
  };
  for (const Case& c : cases) {
    ChartBlock block = TwoGroups();
    c.damage(block);
    ByteWriter out;
    EncodeChartBlock(out, block);
    // The reader is given a shorter length over the same buffer, so the cut needs no copy.
    ByteReader in(out.Data().data(), out.Size() - c.cut);
    EXPECT_EQ(DecodeChartBlock(in, 2).Message(), c.expected) << c.what;
  }
}

// acctmain's block, taken from the chart tables.
TEST(ChartBlock, OfTheTablesLaysOutTheChart) {
  // The tables are shared by the whole program; resetting them first makes the counts and
  // positions below predictable.
  ResetGroupTable();
  ResetAccountTable();
  ASSERT_TRUE(AddGroup("Branch Offices", 1, kLiability));
  accountTable.broughtForward[1] = -12.5;
  ByteWriter out;
  EncodeChartBlock(out, ChartBlockOfTables(1));
  const std::vector<uint8_t>& bytes = out.Data();
  const int g = groupTable.count, n = accountTable.count;
  // Must hold before the bytes are walked: the skip below assumes that the added group is number
  // 28, the last.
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
  // Passes groups 1 to 27, each 44 bytes: parent, nature and the 42-byte name.
  in.Skip(44 * 27);
  EXPECT_EQ(in.U8(), 1);
  EXPECT_EQ(in.U8(), kLiability);
  // Kept before the name is read, since reading moves the position past the slot.
  const std::size_t nameAt = in.Position();
  EXPECT_EQ(in.TextSlot(42), "Branch Offices");
  // The slot holds the name, its NUL and zeros to its end.
  for (std::size_t i = nameAt + 14; i < nameAt + 42; ++i) EXPECT_EQ(bytes[i], 0) << i;
  EXPECT_EQ(in.I16(), accountTable.group[0]);
  EXPECT_EQ(in.F64(), accountTable.broughtForward[0]);
  EXPECT_EQ(in.I16(), accountTable.group[1]);
  // The amount set on account 1 above, which shows that the values come from the live table.
  EXPECT_EQ(in.F64(), -12.5);
  // Takes the added group and the changed amount out again so that later tests do not see them.
  ResetGroupTable();
  ResetAccountTable();
}

}  // namespace
