/*
 * Compares two query screens with stored pictures. SetUp writes the same twelve vouchers for both
 * tests, a key script brings up the screen and snaps it into the folder, and CompareWithGolden
 * must then answer with an empty string.
 */
#include <gtest/gtest.h>

#include "tests/query/query_fixture.h"
#include "tests/support/headless_run.h"

namespace {

// The snapshot of a run's folder against tests/query/golden/NAME.png.
std::string CompareWithGolden(const std::string& produced, const std::string& name) {
  return fixture::CompareWithGoldenOf(produced, "query", name);
}

class GoldenScreenTest : public QueryTest {
 protected:
  void SetUp() override {
    std::vector<VoucherSpec> vouchers;
    for (uint32_t n = 1; n <= 12; ++n) {
      // For n = 5 this gives voucher 105 of 5-5-2003, account 4 and amount 5001.25.
      VoucherSpec voucher = Voucher(100 + n, Date(static_cast<int>(n), 5, 2003), 2 + static_cast<int>(n % 3),
                                    1000.25 * n, n % 4 == 0 ? 2 : 1);
      vouchers.push_back(voucher);
    }
    WriteEntries(vouchers);
  }
};

TEST_F(GoldenScreenTest, VoucherList) {
  const QueryRun run = Run(Settle() + "snap voucher_list\n" + K("Esc"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(CompareWithGolden(folder / "voucher_list.png", "voucher_list"), "");
}

TEST_F(GoldenScreenTest, AmountQueryResult) {
  // Descending, amount at least 3000: voucher 103 with 3000.75 is the smallest that matches.
  const QueryRun run = Run(ClickToggleSort() + K("F4") + PickOperator(5) + Type("3000") + K("Enter") + K("Enter") +
                           "snap amount_result\n" + K("Esc"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(CompareWithGolden(folder / "amount_result.png", "amount_result"), "");
}

}  // namespace
