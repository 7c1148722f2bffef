#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/headless/snapshot.h"
#include "tests/query/query_fixture.h"

namespace {

// Compares a snapshot of the run's folder with tests/query/golden/NAME.png;
// ORVANTA_UPDATE_GOLDEN=1 writes the snapshot as the new golden picture.
std::string CompareWithGolden(const std::string& produced, const std::string& name) {
  const std::string golden = std::string(ORVANTA_SOURCE_DIR) + "/tests/query/golden/" + name + ".png";
  const char* update = std::getenv("ORVANTA_UPDATE_GOLDEN");
  if (update && std::strcmp(update, "1") == 0) {
    std::filesystem::copy_file(produced, golden, std::filesystem::copy_options::overwrite_existing);
    return "";
  }
  int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  std::vector<uint32_t> a, b;
  if (!headless::ReadPng(produced, w1, h1, a)) return "no snapshot " + produced;
  if (!headless::ReadPng(golden, w2, h2, b)) return "no golden picture " + golden;
  if (w1 != w2 || h1 != h2) return "picture size differs from " + golden;
  int differing = 0;
  for (std::size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
  return differing ? std::to_string(differing) + " pixels differ from " + golden : "";
}

class GoldenScreenTest : public QueryTest {
 protected:
  void SetUp() override {
    std::vector<VoucherSpec> vouchers;
    for (uint32_t n = 1; n <= 12; ++n) {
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
  const QueryRun run = Run(ClickToggleSort() + K("F4") + PickOperator(5) + Type("3000") + K("Enter") + K("Enter") +
                           "snap amount_result\n" + K("Esc"));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(CompareWithGolden(folder / "amount_result.png", "amount_result"), "");
}

}  // namespace
