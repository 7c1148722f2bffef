// The balance commands' requests and replies: their bytes, their round
// trips, and short ones refused.
#include "common/balance_requests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/byte_codec.h"
#include "tests/common/short_records.h"

using namespace common;

namespace {

TEST(BalanceRequests, FieldsBackToBack) {
  ByteWriter account, period, periodReply;
  EncodeAccountBalanceRequest(account, {2, 1, 1.5});
  // The openings go out without a count in front, so -2 and one opening take exactly 16 bytes.
  EncodePeriodStartBalancesRequest(period, {-2, {1.5}});
  // 0x0102 shows the width and order of the first field: 2, 1, 0, 0, which is four bytes with the
  // low one first.
  EncodePeriodStartBalancesReply(periodReply, {0x0102, {1.5}});
  EXPECT_EQ(account.Data(), (std::vector<uint8_t>{2, 0, 1, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}));
  EXPECT_EQ(period.Data(), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}));
  EXPECT_EQ(periodReply.Data(), (std::vector<uint8_t>{2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}));

  const std::vector<uint8_t> date = {0x0F, 0x04, 0xD4, 0x07};  // one more byte than the date takes
  ByteReader in(date);
  const Result<LatestEntryDateReply> latest = DecodeLatestEntryDateReply(in);
  ASSERT_TRUE(latest.Ok());
  ByteWriter again;
  EncodeLatestEntryDateReply(again, *latest);
  // The decoder takes three bytes and ignores the trailing 0x07, so encoding its result gives back
  // just the first three.
  EXPECT_EQ(again.Data(), std::vector<uint8_t>(date.begin(), date.begin() + kPackedDateSize));
}

TEST(BalanceRequests, RoundTrips) {
  {
    ByteWriter out;
    EncodeAccountBalanceRequest(out, {3, 2, -7.5});
    ByteReader in(out.Data());
    const Result<AccountBalanceRequest> back = DecodeAccountBalanceRequest(in);
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(back->account, 3);
    EXPECT_EQ(back->period, 2);
    EXPECT_EQ(back->opening, -7.5);
  }
  {
    ByteWriter out;
    EncodeAccountBalanceReply(out, {12.25});
    ByteReader in(out.Data());
    EXPECT_EQ(DecodeAccountBalanceReply(in)->balance, 12.25);
  }
  {
    ByteWriter out;
    EncodePeriodStartBalancesRequest(out, {100, {1, 2, 3}});
    ByteReader in(out.Data());
    // The number of openings comes from the caller because the bytes don't carry it; 3 has to
    // match the list encoded above.
    const Result<PeriodStartBalancesRequest> back = DecodePeriodStartBalancesRequest(in, 3);
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(back->carried, 100);
    EXPECT_EQ(back->openings, (std::vector<double>{1, 2, 3}));
  }
  {
    ByteWriter out;
    EncodePeriodStartBalancesReply(out, {41, {5, -5}});
    ByteReader in(out.Data());
    const Result<PeriodStartBalancesReply> back = DecodePeriodStartBalancesReply(in, 2);
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(back->nextVoucherNumber, 41u);
    EXPECT_EQ(back->balances, (std::vector<double>{5, -5}));
  }
}

// One byte short: requests get vobk's text, replies acctmain's.
TEST(BalanceRequests, ShortOnesAreRefused) {
  ByteWriter account, accountReply, period, periodReply, date;
  EncodeAccountBalanceRequest(account, {});
  EncodeAccountBalanceReply(accountReply, {});
  EncodePeriodStartBalancesRequest(period, {0, {1, 2}});
  EncodePeriodStartBalancesReply(periodReply, {0, {1, 2}});
  EncodeLatestEntryDateReply(date, {});
  const char* const request = "Error: the request is incomplete";
  const char* const reply = "Reply Too Short";
  // The decoders return different Result types, so each lambda reduces its own to the message, and
  // passes the list length where one is needed. That length matches the two values encoded above,
  // so the refusal comes from the dropped byte and not from a miscounted list.
  ExpectRefusedOneByteShort({
      {"account balance", account, [](ByteReader& in) { return DecodeAccountBalanceRequest(in).Message(); }, request},
      {"its reply", accountReply, [](ByteReader& in) { return DecodeAccountBalanceReply(in).Message(); }, reply},
      {"period balances", period, [](ByteReader& in) { return DecodePeriodStartBalancesRequest(in, 2).Message(); },
       request},
      {"their reply", periodReply, [](ByteReader& in) { return DecodePeriodStartBalancesReply(in, 2).Message(); },
       reply},
      {"latest date", date, [](ByteReader& in) { return DecodeLatestEntryDateReply(in).Message(); }, reply},
  });
}

}  // namespace
