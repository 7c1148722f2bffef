/*
 * Checks a result that holds either a value or a failure's text. Small functions return one or the
 * other through Fail, Done or a plain value, and the tests read it back, fall back to a default,
 * or pass the failure on.
 */
#include "common/result.h"

#include <gtest/gtest.h>

#include <memory>

using namespace common;

namespace {

// Without a default constructor, a failed Result cannot be made by filling in an empty value.
struct NoDefault {
  explicit NoDefault(int v) : value(v) {}
  int value;
};

Result<NoDefault> Parse(int v) {
  if (v < 0) return Fail("Error Negative");
  return NoDefault(v);
}

Result<> Check(bool good) {
  if (!good) return Fail("Can Not Open File");
  return Done();
}

}  // namespace

TEST(Result, AValueNeedsNoDefaultAndAFailureCarriesItsText) {
  const Result<NoDefault> good = Parse(7);
  ASSERT_TRUE(good.Ok());
  EXPECT_EQ(good->value, 7);
  EXPECT_TRUE(good.Message().empty());

  const Result<NoDefault> bad = Parse(-1);
  EXPECT_FALSE(bad);
  EXPECT_EQ(bad.Message(), "Error Negative");
  EXPECT_EQ(bad.ValueOr(NoDefault(3)).value, 3);
}

TEST(Result, AMoveOnlyValueIsHandedOnAndAFailurePassesUpUnchanged) {
  auto make = [](bool good) -> Result<std::unique_ptr<int>> {
    if (!good) return Fail("Short Reply");
    return std::make_unique<int>(5);
  };
  // Value() on a temporary must move the pointer out, since a unique_ptr cannot be copied.
  std::unique_ptr<int> taken = make(true).Value();
  ASSERT_TRUE(taken);
  EXPECT_EQ(*taken, 5);

  auto passUp = [&]() -> Result<> {
    auto r = make(false);
    // Carries the text from a Result of one type to a Result of another; the failed one is given
    // up by the move.
    if (!r) return std::move(r).TakeFailure();
    return Done();
  };
  const Result<> up = passUp();
  EXPECT_FALSE(up.Ok());
  EXPECT_EQ(up.Message(), "Short Reply");
  EXPECT_TRUE(Check(true).Ok());
  EXPECT_EQ(Check(false).Message(), "Can Not Open File");
}
