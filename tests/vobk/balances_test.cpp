/*
 * Runs commands 8, 9, 10 and 22 against small entries files and checks the exit status and the
 * bytes that come back. A test first writes its entries and sets the dates it needs in `glb`, then
 * calls Run, which leaves the answer in `reply`. Two-line vouchers debit their first account and
 * credit the second, so one amount moves two balances in opposite ways.
 */
#include <gtest/gtest.h>

#include "vobk_fixture.h"

using namespace common;
using namespace entries;

namespace {

class BalancesTest : public VobkTest {
 protected:
  // Command 9 takes the account, the period type and the opening in this order and answers with a
  // single balance.
  double Balance(int16_t account, uint8_t type, double opening) {
    ByteWriter request;
    request.I16(account);
    request.U8(type);
    request.F64(opening);
    EXPECT_EQ(Run(9, request), 0);
    return ByteReader(reply).F64();
  }
  // Command 10: the next voucher number and the balances at the period start.
  uint32_t PeriodStart(double carried, const std::vector<double>& openings, std::vector<double>& balances) {
    ByteWriter request;
    request.F64(carried);
    for (double o : openings) request.F64(o);
    EXPECT_EQ(Run(10, request), 0);
    ByteReader in(reply);
    uint32_t next = in.U32();
    balances.clear();
    for (std::size_t i = 0; i < openings.size(); ++i) balances.push_back(in.F64());
    return next;
  }
};

TEST_F(BalancesTest, BalanceOfEachPeriodType) {
  // Brought forward 100, a debit of 50 in January and a credit of 30 in March.
  glb.periodStart = Date(1, 1, 2004);
  glb.SetBooksBegin("01-04-2003", 11);
  WriteEntries({TwoLineVoucher(3, 2, 50, Date(10, 1, 2004), 1), TwoLineVoucher(2, 3, 30, Date(10, 3, 2004), 2),
                TwoLineVoucher(3, 2, 7, Date(10, 12, 2003), 3), TwoLineVoucher(3, 2, 1000, Date(1, 4, 2004), 4)});
  EXPECT_DOUBLE_EQ(Balance(3, 1, 100), 120);
  // Only the 7 of December 2003 lies before the period start, so 100 becomes 107; type 0 gives 100
  // + 50 - 30 + 7 = 127.
  EXPECT_DOUBLE_EQ(Balance(3, 2, 100), 107);
  EXPECT_DOUBLE_EQ(Balance(3, 0, 100), 127);  // the voucher after the period end adds nothing
  EXPECT_DOUBLE_EQ(Balance(3, 9, 100), 120);  // other types select the period to date
  // The other side of the same vouchers: 0 - 50 + 30.
  EXPECT_DOUBLE_EQ(Balance(2, 1, 0), -20);
}

struct BoundCase {
  PackedDate date;
  uint8_t type;
  bool counted;
};

class PeriodBoundTest : public BalancesTest, public ::testing::WithParamInterface<BoundCase> {};

// Period 01-04-2003 to 31-03-2004, current date 15-03-2004: which dates a
// balance of each type counts.
TEST_P(PeriodBoundTest, VoucherOnABoundIsCountedOrNot) {
  WriteEntries({TwoLineVoucher(3, 2, 25, GetParam().date, 1)});
  EXPECT_DOUBLE_EQ(Balance(3, GetParam().type, 100), GetParam().counted ? 125 : 100);
}

// Type 1 runs from the period start to the current date, both counted. Type 2 stops the day before
// the period start. Type 0 has no lower bound, so 1990 counts, and ends with the period end
// itself.
INSTANTIATE_TEST_SUITE_P(Bounds, PeriodBoundTest,
                         ::testing::Values(BoundCase{Date(1, 4, 2003), 1, true}, BoundCase{Date(31, 3, 2003), 1, false},
                                           BoundCase{Date(15, 3, 2004), 1, true},
                                           BoundCase{Date(16, 3, 2004), 1, false},
                                           BoundCase{Date(1, 4, 2003), 2, false}, BoundCase{Date(31, 3, 2003), 2, true},
                                           BoundCase{Date(31, 3, 2004), 0, true}, BoundCase{Date(1, 4, 2004), 0, false},
                                           BoundCase{Date(1, 1, 1990), 0, true}));

TEST_F(BalancesTest, BadBalanceRequestsAreRefused) {
  // Type 3 is refused, although the test above has type 9 accepted as the period to date.
  ByteWriter monthType;
  monthType.I16(0);
  monthType.U8(3);
  monthType.F64(0);
  EXPECT_EQ(Run(9, monthType), 1);
  ByteWriter badAccount;
  // The five accounts have the indices 0 to 4, so 5 is the first one out of range.
  badAccount.I16(5);
  badAccount.U8(1);
  badAccount.F64(0);
  EXPECT_EQ(Run(9, badAccount), 1);
  EXPECT_EQ(reply, badAccount.Data());
  ByteWriter shortRequest;
  shortRequest.I16(0);
  EXPECT_EQ(Run(9, shortRequest), 1);
}

TEST_F(BalancesTest, EmptyFileGivesVoucherOneAndTheOpenings) {
  std::vector<double> balances;
  EXPECT_EQ(PeriodStart(5, {1, -2, 3, 4.25, 0}, balances), 1u);
  EXPECT_EQ(balances, (std::vector<double>{1, -2, 3, 4.25, 0}));
}

// The next number is the highest plus one, 42, although the last voucher written has 40. The
// voucher of May lies after the period start, so account 3 opens at -10 and not at -5. Once the
// period starts a day later, account 1 shows the carried 77 in place of its own 10.
TEST_F(BalancesTest, CarriedResultReplacesProfitAndLossOnlyAfterTheFirstPeriod) {
  WriteEntries({TwoLineVoucher(1, 3, 10, Date(1, 3, 2003), 41), TwoLineVoucher(3, 2, 5, Date(1, 5, 2003), 40)});
  std::vector<double> balances;
  EXPECT_EQ(PeriodStart(77, {0, 0, 0, 0, 0}, balances), 42u);
  EXPECT_DOUBLE_EQ(balances[1], 10);
  EXPECT_DOUBLE_EQ(balances[3], -10);
  glb.periodStart = Date(2, 4, 2003);
  PeriodStart(77, {0, 0, 0, 0, 0}, balances);
  EXPECT_DOUBLE_EQ(balances[1], 77);
}

// Four openings after the carried result are one short of the five accounts.
TEST_F(BalancesTest, RequestShorterThanTheAccountTableIsRefused) {
  ByteWriter request;
  request.F64(0);
  for (int i = 0; i < 4; ++i) request.F64(0);
  EXPECT_EQ(Run(10, request), 1);
  EXPECT_EQ(reply, request.Data());
}

// The balances of all accounts, from one pass, equal each account's own
// balance bit for bit, including the order of the additions.
TEST_F(BalancesTest, AllAccountsAtOnceEqualEachAccountAlone) {
  std::vector<std::vector<EntryRecord>> vouchers;
  // Next to 1e15 the small amounts are rounded, so a different order of additions can change the
  // last bits.
  const double amounts[] = {0.1, 0.2, 0.3, 1e15, 3.3333, 7.77};
  for (int i = 0; i < 60; ++i)
    vouchers.push_back(TwoLineVoucher(i % 5, (i + 2) % 5, amounts[i % 6] * (i + 1),
                                      Date(1 + i % 28, 1 + i % 12, i % 3 ? 2002 : 2003), static_cast<uint32_t>(i)));
  WriteEntries(vouchers);
  const std::vector<double> openings = {0.7, -0.4, 12.5, 0, 1e-3};
  std::vector<double> balances;
  PeriodStart(0, openings, balances);
  for (int16_t a = 0; a < 5; ++a) {
    // The carried result can replace this account's balance, so it is left out of the comparison.
    if (a == 1) continue;
    EXPECT_EQ(balances[static_cast<std::size_t>(a)], Balance(a, 2, openings[static_cast<std::size_t>(a)])) << a;
  }
}

TEST_F(BalancesTest, LatestEntryDateBeforeThePeriodEnd) {
  WriteEntries({TwoLineVoucher(3, 2, 1, Date(5, 2, 2004), 1), TwoLineVoucher(3, 2, 1, Date(31, 3, 2004), 2),
                VoucherRecords({{3, false, 1, Date(9, 3, 2004), 3}}, true)});
  // The entry on the period end does not count as before it, which leaves 5-2-2004.
  ASSERT_EQ(Run(8), 0);
  ByteReader in(reply);
  PackedDate latest = ReadPackedDate(in);
  EXPECT_EQ(latest.day, 5);
  EXPECT_EQ(latest.month, 2);
  // Now no entry is early enough, and the answer falls back to the period start.
  glb.periodEnd = Date(5, 2, 2004);
  ASSERT_EQ(Run(8), 0);
  ByteReader none(reply);
  latest = ReadPackedDate(none);
  EXPECT_EQ(latest.day, 1);
  EXPECT_EQ(latest.month, 4);
  EXPECT_EQ(latest.year, 2003);
}

TEST_F(BalancesTest, NarrationAndCurrentBalances) {
  WriteEntries({TwoLineVoucher(3, 2, 50, Date(10, 1, 2004), 1), TwoLineVoucher(3, 2, 7, Date(10, 12, 2002), 3)});
  ByteWriter request;
  request.TextSlot("No %cn=10!5, %CN and 100%", 200);
  for (double b : {0.0, 0.0, 1.0, 100.0, 0.0}) request.F64(b);
  ASSERT_EQ(Run(22, request), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(reply.data()), "No 10 1 and 100%");
  ByteReader in(reply.data() + 200, reply.size() - 200);
  std::vector<double> balances;
  for (int i = 0; i < 5; ++i) balances.push_back(in.F64());
  // The voucher of 2002 adds nothing: account 2 goes from 1 to -49 and account 3 from 100 to 150.
  EXPECT_EQ(balances, (std::vector<double>{0, 0, -49, 150, 0}));
  // The same request again moves the counters on: %cn starts at 10 and steps by 5 to 15, %CN goes
  // from 1 to 2, and the lone percent sign stays as typed.
  ASSERT_EQ(Run(22, request), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(reply.data()), "No 15 2 and 100%");
  std::vector<uint8_t> counters = ReadFile("ab01.dat");
  ASSERT_EQ(counters.size(), 210u);
  EXPECT_EQ(counters[200], 2);
  // The file keeps the last number given out, 15, not the next one.
  EXPECT_EQ(counters[202], 15);
  EXPECT_EQ(counters[206], 2);
}

}  // namespace
