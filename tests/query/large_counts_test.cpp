#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "query/queries.h"
#include "tests/query/query_fixture.h"

namespace {

struct AmountCase {
  double amount;
  uint32_t key;
};

// The amount key cuts the fraction and saturates instead of wrapping.
TEST(QueryAmountKey, CutsAndSaturates) {
  const AmountCase cases[] = {{100.99, 100u},
                              {0.5, 0u},
                              {4294967294.9, 4294967294u},
                              {4294967295.5, 0xFFFFFFFFu},
                              {1e12, 0xFFFFFFFFu},
                              {std::numeric_limits<double>::infinity(), 0xFFFFFFFFu},
                              {std::nan(""), 0u}};
  for (const AmountCase& c : cases) EXPECT_EQ(query::AmountKeyOf(c.amount), c.key) << c.amount;
}

class LargeCountTest : public QueryTest {};

// Counts and page figures beyond 32767 stay right.
TEST_F(LargeCountTest, FiguresPastSixteenBits) {
  std::vector<VoucherSpec> vouchers;
  for (uint32_t n = 1; n <= 40000; ++n) vouchers.push_back(Voucher(n, Date(1, 5, 2003), 2, 10, 0));
  WriteEntries(vouchers);
  const QueryRun run = Run(K("F1") + PickOperator(0) + K("Enter") + K("F1") + Type("39000") + K("Enter") + K("Esc"));
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.Drew("From 1-18 Of 40000"));
  EXPECT_TRUE(run.Drew("From 39001-39018 Of 40000"));
  EXPECT_TRUE(run.Drew("39001"));
}

// A run file that cannot be made: the message, then the Ok box, and the
// query ends without showing a result it does not have, with status 1.
TEST_F(LargeCountTest, RunFileThatCannotBeWrittenShowsTheOkBox) {
  WriteEntries({Voucher(1, Date(1, 5, 2003), 2, 10)});
  folder.MakeFolder("srt23");
  const QueryRun run = Run(K("F1") + PickOperator(0) + K("Enter") + K("Space") + K("Enter"));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("error file open"), std::string::npos);
  EXPECT_TRUE(run.Drew("Sort File Write Error"));
  EXPECT_TRUE(QueryRun::AtX(run.After("Output To:"), 13).empty());
}

}  // namespace
