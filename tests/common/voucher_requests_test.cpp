// The voucher commands' requests and replies: against hand-made bytes,
// encoded and decoded again, and refused with each side's texts.
#include "common/voucher_requests.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "common/byte_codec.h"

using namespace common;

namespace {

// A line with every byte set to `fill` except the four of its next field. The first byte keeps
// `fill`, which is how the tests below tell one line from another.
LineBlock Block(uint8_t fill, uint32_t next) {
  LineBlock block;
  block.fill(fill);
  std::memcpy(block.data() + kLineNextOffset, &next, 4);
  return block;
}

// Joins the parts in order, so that an expected message can be written field by field.
std::vector<uint8_t> Bytes(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The slot is zeroed first, so a text shorter than it is padded and ended by zeros. The text must
// not be longer than the slot, as nothing here cuts it.
std::vector<uint8_t> Narration(const char* text) {
  std::vector<uint8_t> slot(kNarrationSlotSize, 0);
  std::memcpy(slot.data(), text, std::strlen(text));
  return slot;
}

TEST(VoucherRequests, LineSequencesMarkEveryLineButTheLast) {
  ByteWriter out;
  // Whatever the blocks held in their next fields, the sequence says it.
  EncodeStoreVoucherRequest(out, {0x01020304, {Block(0xAA, 0), Block(0xBB, 0), Block(0xCC, 7)}});
  const std::vector<uint8_t>& bytes = out.Data();
  // Four bytes of voucher id, then three lines of 48 bytes each.
  ASSERT_EQ(bytes.size(), 4u + 3 * 48);
  // The id goes out with its lowest byte first, so 0x01020304 becomes 4, 3, 2, 1.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<uint8_t>{4, 3, 2, 1}));
  EXPECT_EQ(bytes[4], 0xAA);
  // The lines start at 4, 52 and 100, and each has its next field in its last four bytes, at 44.
  // The first two are sent as 1 although their blocks held 0, and the third as 0 although its
  // block held 7.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 4 + 44, bytes.begin() + 4 + 48), (std::vector<uint8_t>{1, 0, 0, 0}));
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 52 + 44, bytes.begin() + 52 + 48), (std::vector<uint8_t>{1, 0, 0, 0}));
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 100 + 44, bytes.end()), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(VoucherRequests, PostingIsTheLinesThenTheNarrationSlot) {
  ByteWriter out;
  EncodePostVoucherRequest(out, {{Block(1, 0)}, "Bill %cn"});
  // The only line is also the last, so its 44 bytes of 1 are followed by a next of zero. No count
  // of lines is sent.
  EXPECT_EQ(out.Data(), Bytes({std::vector<uint8_t>(44, 1), {0, 0, 0, 0}, Narration("Bill %cn")}));
}

TEST(VoucherRequests, BalancesAndDeleteRequests) {
  ByteWriter balances;
  EncodeCurrentBalancesRequest(balances, {"N", {1.5, -2}});
  // A narration slot of 200 bytes and two balances of 8 bytes each.
  ASSERT_EQ(balances.Size(), 200u + 16);
  EXPECT_EQ(balances.Data()[0], 'N');
  // 1.5 is the double 0x3FF8000000000000, sent with its lowest byte first.
  EXPECT_EQ(std::vector<uint8_t>(balances.Data().begin() + 200, balances.Data().begin() + 208),
            (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0xF8, 0x3F}));
  ByteWriter remove;
  EncodeDeleteVoucherRequest(remove, {3, 88});
  // The row takes two bytes and the voucher id four, with no padding between them.
  EXPECT_EQ(remove.Data(), (std::vector<uint8_t>{3, 0, 88, 0, 0, 0}));
}

TEST(VoucherReplies, BalancesReplyIsCheckedForItsSize) {
  const std::vector<uint8_t> reply =
      Bytes({Narration("Bill No 100"), {0, 0, 0, 0, 0, 0, 0xF8, 0x3F}, {0, 0, 0, 0, 0, 0, 0, 0xC0}});
  ByteReader in(reply);
  // The reply carries no count of accounts, so the caller has to pass the number it asked for.
  const Result<CurrentBalancesReply> decoded = DecodeCurrentBalancesReply(in, 2);
  ASSERT_TRUE(decoded.Ok());
  EXPECT_EQ(decoded->narration, "Bill No 100");
  EXPECT_EQ(decoded->balances, (std::vector<double>{1.5, -2}));
  // One account more than the reply holds.
  ByteReader again(reply);
  // Three accounts need 200 + 3 * 8 = 224 bytes, and the reply has 216.
  EXPECT_EQ(DecodeCurrentBalancesReply(again, 3).Message(), "Balances Not Read:\rReply Too Short");
  // One byte less than a whole narration slot, which must be refused and not taken as a shorter
  // text.
  ByteReader shortReply(reply.data(), 199);
  EXPECT_FALSE(DecodeNarrationReply(shortReply).Ok());
}

TEST(VoucherReplies, LineSequenceStopsAtTheLastLineAndRefusesAnEndlessOne) {
  // A next of 5 counts the same as 1: any value but zero says that another line follows.
  const LineBlock first = Block(1, 5), last = Block(2, 0), endlessLine = Block(1, 1);
  const std::vector<uint8_t> two =
      Bytes({std::vector<uint8_t>(first.begin(), first.end()), std::vector<uint8_t>(last.begin(), last.end()),
             std::vector<uint8_t>(48, 0xEE)});
  ByteReader in(two);
  const Result<LoadedVoucherReply> loaded = DecodeLoadedVoucherReply(in, 10);
  ASSERT_TRUE(loaded.Ok());
  ASSERT_EQ(loaded->lines.size(), 2u);
  EXPECT_EQ(loaded->lines[1][0], 2);
  // Reading ends after 2 * 48 bytes. The block of 0xEE behind the last line stays unread, so what
  // follows a sequence can be read from there.
  EXPECT_EQ(in.Position(), 96u);
  // The bytes end before a line whose next is zero.
  const std::vector<uint8_t> endless(endlessLine.begin(), endlessLine.end());
  ByteReader cut(endless);
  EXPECT_EQ(DecodeLoadedVoucherReply(cut, 10).Message(), "Voucher Not Read:\rReply Cut Short");
  // More lines than the screen holds.
  ByteReader many(two);
  // The limit is one line, and the first line announces another. The voucher is refused as a
  // whole, not cut to the lines that fit.
  EXPECT_EQ(DecodeLoadedVoucherReply(many, 1).Message(), "Voucher Has Too Many Lines");
}

// vobk decodes what acctmain encodes: every request and reply reads back.
TEST(VoucherRequests, RoundTrips) {
  // The next fields already hold what the encoder writes, 1 and then 0. With other values the
  // decoded lines would differ from these and the comparisons below would fail.
  const std::vector<LineBlock> lines = {Block(0x11, 1), Block(0x22, 0)};
  {
    ByteWriter out;
    EncodeCurrentBalancesRequest(out, {"Bill %cn", {1.5, -2, 0}});
    ByteReader in(out.Data());
    const Result<CurrentBalancesRequest> back = DecodeCurrentBalancesRequest(in, 3);
    ASSERT_TRUE(back.Ok()) << back.Message();
    EXPECT_EQ(back->standardNarration, "Bill %cn");
    EXPECT_EQ(back->broughtForward, (std::vector<double>{1.5, -2, 0}));
  }
  {
    ByteWriter out;
    EncodeCurrentBalancesReply(out, {"Bill 7", {4, 5}});
    ByteReader in(out.Data());
    const Result<CurrentBalancesReply> back = DecodeCurrentBalancesReply(in, 2);
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(back->narration, "Bill 7");
    EXPECT_EQ(back->balances, (std::vector<double>{4, 5}));
  }
  {
    ByteWriter out;
    EncodePostVoucherRequest(out, {lines, "Rent"});
    ByteReader in(out.Data());
    const Result<PostVoucherRequest> back = DecodePostVoucherRequest(in);
    ASSERT_TRUE(back.Ok()) << back.Message();
    EXPECT_EQ(back->lines, lines);
    EXPECT_EQ(back->standardNarration, "Rent");
  }
  {
    ByteWriter out;
    EncodeNarrationReply(out, {"Bill 8"});
    ByteReader in(out.Data());
    EXPECT_EQ(DecodeNarrationReply(in)->narration, "Bill 8");
  }
  {
    ByteWriter out;
    EncodeStoreVoucherRequest(out, {4400, lines});
    ByteReader in(out.Data());
    const Result<StoreVoucherRequest> back = DecodeStoreVoucherRequest(in);
    ASSERT_TRUE(back.Ok()) << back.Message();
    EXPECT_EQ(back->voucherId, 4400);
    EXPECT_EQ(back->lines, lines);
  }
  {
    ByteWriter out;
    EncodeLoadedVoucherReply(out, {lines});
    ByteReader in(out.Data());
    EXPECT_EQ(DecodeLoadedVoucherReply(in, 10)->lines, lines);
  }
  {
    ByteWriter id, remove;
    // Negative numbers show that the ids and the row are read back with their sign.
    EncodeVoucherIdRequest(id, {-7});
    EncodeDeleteVoucherRequest(remove, {-1, 132});
    ByteReader idIn(id.Data()), removeIn(remove.Data());
    EXPECT_EQ(DecodeVoucherIdRequest(idIn)->voucherId, -7);
    const Result<DeleteVoucherRequest> back = DecodeDeleteVoucherRequest(removeIn);
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(back->row, -1);
    EXPECT_EQ(back->voucherId, 132);
  }
}

// A request cut anywhere is refused with vobk's text; a line the check
// refuses is reported before a later fault of the same request.
TEST(VoucherRequests, ShortOrRefusedRequests) {
  const std::string incomplete = "Error: the request is incomplete";
  ByteWriter post, store, balances, remove;
  // This gives 2 * 48 + 200 = 296 bytes, and the store request after it 4 + 2 * 48 = 100. The cuts
  // below are measured against these sizes.
  EncodePostVoucherRequest(post, {{Block(1, 1), Block(2, 0)}, "N"});
  EncodeStoreVoucherRequest(store, {8, {Block(1, 1), Block(2, 0)}});
  EncodeCurrentBalancesRequest(balances, {"N", {1, 2}});
  EncodeDeleteVoucherRequest(remove, {0, 8});
  using Decode = std::function<std::string(ByteReader&)>;
  // `bytes` is a reference, so the writers above must outlive the table and not be written to
  // again while it is in use.
  struct Case {
    const char* what;
    const std::vector<uint8_t>& bytes;
    std::size_t cut;  // bytes taken
    Decode decode;
  };
  const Decode postDecode = [](ByteReader& in) { return DecodePostVoucherRequest(in).Message(); };
  const Decode storeDecode = [](ByteReader& in) { return DecodeStoreVoucherRequest(in).Message(); };
  const Decode balancesDecode = [](ByteReader& in) { return DecodeCurrentBalancesRequest(in, 2).Message(); };
  const Decode removeDecode = [](ByteReader& in) { return DecodeDeleteVoucherRequest(in).Message(); };
  const Decode idDecode = [](ByteReader& in) { return DecodeVoucherIdRequest(in).Message(); };
  // A cut at 60 leaves 12 bytes of the second line, and 96 + 199 is one byte short of the full
  // narration. At 52 the store request ends exactly after its first line, but that line's next is
  // 1, so a second one is missed. At 208 one of two balances is there. The last case reads a bare
  // voucher id, which needs four bytes, from three bytes of the delete request.
  const Case cases[] = {
      {"posting cut in a line", post.Data(), 60, postDecode},
      {"posting cut in its narration", post.Data(), 96 + 199, postDecode},
      {"store without its id", store.Data(), 3, storeDecode},
      {"store cut after the first line", store.Data(), 52, storeDecode},
      {"balances cut in the narration", balances.Data(), 100, balancesDecode},
      {"balances one account short", balances.Data(), 208, balancesDecode},
      {"delete without its id", remove.Data(), 4, removeDecode},
      {"voucher id cut", remove.Data(), 3, idDecode},
  };
  for (const Case& c : cases) {
    ByteReader in(c.bytes.data(), c.cut);
    EXPECT_EQ(c.decode(in), incomplete) << c.what;
  }

  // Stands in for an account check: it refuses the line whose first byte is 2, the second of the
  // posting.
  const LineCheck refuseSecond = [](const LineBlock& block) -> Result<> {
    if (block[0] == 2) return Fail("Error: account 9 does not exist");
    return Done();
  };
  // 100 bytes hold both lines and 4 bytes of the narration. Each line is checked before the
  // narration is read, so the account error is reported and not the missing bytes.
  ByteReader cutAfterBadLine(post.Data().data(), 100);
  EXPECT_EQ(DecodePostVoucherRequest(cutAfterBadLine, refuseSecond).Message(), "Error: account 9 does not exist");
  // Here the second line is itself cut, so the check never gets to see it and the request counts
  // as incomplete.
  ByteReader cutBeforeBadLine(post.Data().data(), 60);
  EXPECT_EQ(DecodePostVoucherRequest(cutBeforeBadLine, refuseSecond).Message(), incomplete);
}

}  // namespace
