// The voucher commands' requests and replies against hand-made bytes.
#include "common/voucher_requests.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/byte_codec.h"

using namespace common;

namespace {

LineBlock Block(uint8_t fill, uint32_t next) {
  LineBlock block;
  block.fill(fill);
  std::memcpy(block.data() + kLineNextOffset, &next, 4);
  return block;
}

std::vector<uint8_t> Bytes(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::vector<uint8_t> Narration(const char* text) {
  std::vector<uint8_t> slot(kNarrationSlotSize, 0);
  std::memcpy(slot.data(), text, std::strlen(text));
  return slot;
}

TEST(VoucherRequests, LineSequencesMarkEveryLineButTheLast) {
  ByteWriter out;
  // Whatever the blocks held in their next fields, the sequence says it.
  EncodeStoreVoucherRequest(out, 0x01020304, {Block(0xAA, 0), Block(0xBB, 0), Block(0xCC, 7)});
  const std::vector<uint8_t>& bytes = out.Data();
  ASSERT_EQ(bytes.size(), 4u + 3 * 48);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<uint8_t>{4, 3, 2, 1}));
  EXPECT_EQ(bytes[4], 0xAA);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 4 + 44, bytes.begin() + 4 + 48), (std::vector<uint8_t>{1, 0, 0, 0}));
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 52 + 44, bytes.begin() + 52 + 48), (std::vector<uint8_t>{1, 0, 0, 0}));
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 100 + 44, bytes.end()), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(VoucherRequests, PostingIsTheLinesThenTheNarrationSlot) {
  ByteWriter out;
  EncodePostVoucherRequest(out, {Block(1, 0)}, "Bill %cn");
  EXPECT_EQ(out.Data(), Bytes({std::vector<uint8_t>(44, 1), {0, 0, 0, 0}, Narration("Bill %cn")}));
}

TEST(VoucherRequests, BalancesAndDeleteRequests) {
  ByteWriter balances;
  const double broughtForward[] = {1.5, -2};
  EncodeCurrentBalancesRequest(balances, "N", broughtForward);
  ASSERT_EQ(balances.Size(), 200u + 16);
  EXPECT_EQ(balances.Data()[0], 'N');
  EXPECT_EQ(std::vector<uint8_t>(balances.Data().begin() + 200, balances.Data().begin() + 208),
            (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0xF8, 0x3F}));
  ByteWriter remove;
  EncodeDeleteVoucherRequest(remove, 3, 88);
  EXPECT_EQ(remove.Data(), (std::vector<uint8_t>{3, 0, 88, 0, 0, 0}));
}

TEST(VoucherReplies, BalancesReplyIsCheckedForItsSize) {
  const std::vector<uint8_t> reply =
      Bytes({Narration("Bill No 100"), {0, 0, 0, 0, 0, 0, 0xF8, 0x3F}, {0, 0, 0, 0, 0, 0, 0, 0xC0}});
  std::string narration;
  std::vector<double> balances(2);
  ByteReader in(reply);
  ASSERT_TRUE(DecodeCurrentBalancesReply(in, narration, balances));
  EXPECT_EQ(narration, "Bill No 100");
  EXPECT_EQ(balances, (std::vector<double>{1.5, -2}));
  // One account more than the reply holds: nothing taken.
  std::vector<double> three(3, 9);
  std::string untouched = "old";
  ByteReader again(reply);
  EXPECT_FALSE(DecodeCurrentBalancesReply(again, untouched, three));
  EXPECT_EQ(untouched, "old");
  EXPECT_EQ(three, (std::vector<double>{9, 9, 9}));
  std::string next;
  ByteReader shortReply(reply.data(), 199);
  EXPECT_FALSE(DecodeNarrationReply(shortReply, next));
}

TEST(VoucherReplies, LineSequenceStopsAtTheLastLineAndRefusesAnEndlessOne) {
  const LineBlock first = Block(1, 5), last = Block(2, 0), endlessLine = Block(1, 1);
  const std::vector<uint8_t> two = Bytes({std::vector<uint8_t>(first.begin(), first.end()),
                                          std::vector<uint8_t>(last.begin(), last.end()),
                                          std::vector<uint8_t>(48, 0xEE)});
  std::vector<LineBlock> lines;
  ByteReader in(two);
  ASSERT_TRUE(DecodeLineSequence(in, lines, 10));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1][0], 2);
  // The bytes end before a line whose next is zero.
  const std::vector<uint8_t> endless(endlessLine.begin(), endlessLine.end());
  ByteReader cut(endless);
  EXPECT_FALSE(DecodeLineSequence(cut, lines, 10));
  // More lines than the screen holds.
  ByteReader many(two);
  EXPECT_FALSE(DecodeLineSequence(many, lines, 1));
}

}  // namespace
