/*
 * Checks that a Result carries either a value or a failure's text, and that a failure travels up
 * through functions whose Results hold other types. Small helpers produce both outcomes on
 * request; the tests then look at Ok, Message and the value. The second half exercises ORVANTA_TRY
 * and ORVANTA_TRY_ASSIGN through Steps, whose call counter shows whether a macro evaluated its
 * expression more than once.
 */
#include "common/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace common;

namespace {

// With no default constructor here, Result<NoDefault> compiles only if a failure needs no value to
// be built.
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
  // Value() on the temporary gives up the pointer itself; a copy would not compile.
  std::unique_ptr<int> taken = make(true).Value();
  ASSERT_TRUE(taken);
  EXPECT_EQ(*taken, 5);

  auto passUp = [&]() -> Result<> {
    auto r = make(false);
    // The failure leaves a Result of unique_ptr and enters a Result<>, with its text kept.
    if (!r) return std::move(r).TakeFailure();
    return Done();
  };
  const Result<> up = passUp();
  EXPECT_FALSE(up.Ok());
  EXPECT_EQ(up.Message(), "Short Reply");
  EXPECT_TRUE(Check(true).Ok());
  EXPECT_EQ(Check(false).Message(), "Can Not Open File");
}

namespace {

// Each step counts its calls, so a step evaluated twice shows.
struct Steps {
  int calls = 0;
  Result<> Check(bool good) {
    ++calls;
    if (!good) return Fail("Can Not Open File");
    return Done();
  }
  Result<std::unique_ptr<int>> Make(bool good) {
    ++calls;
    if (!good) return Fail("Short Reply");
    return std::make_unique<int>(5);
  }
};

// A failure of another kind of Result passes up into this one; what follows
// a good step runs.
Result<std::string> CheckThenName(Steps& steps, bool good) {
  ORVANTA_TRY(steps.Check(good));
  return std::string("done");
}

// A Result at hand with a value that cannot be copied: passed up, not
// copied, also when it is const.
Result<int> MadeAtHand(Steps& steps, bool good) {
  const Result<std::unique_ptr<int>> made = steps.Make(good);
  ORVANTA_TRY(made);
  // The first star reaches the value in the Result, the second the int behind the pointer.
  return **made;
}

Result<> TakeInto(Steps& steps, bool good, std::unique_ptr<int>& target) {
  // The target may be written only after success, so the caller's pointer to 1 survives a failed
  // step.
  ORVANTA_TRY_ASSIGN(target, steps.Make(good));
  return Done();
}

}  // namespace

TEST(Result, TryPassesAFailureUpOnceAndGoesOnAfterAGoodStep) {
  struct Case {
    bool good;
    const char* message;
  };
  for (const Case& c : {Case{true, ""}, Case{false, "Can Not Open File"}}) {
    Steps steps;
    const Result<std::string> named = CheckThenName(steps, c.good);
    EXPECT_EQ(named.Ok(), c.good);
    EXPECT_EQ(named.Message(), c.message);
    if (c.good) {
      EXPECT_EQ(*named, "done");
    }
    EXPECT_EQ(steps.calls, 1);
  }
  Steps steps;
  EXPECT_EQ(MadeAtHand(steps, true).ValueOr(0), 5);
  EXPECT_EQ(MadeAtHand(steps, false).Message(), "Short Reply");
}

TEST(Result, TryAssignTakesTheValueOrLeavesTheTargetAsItWas) {
  Steps steps;
  std::unique_ptr<int> target = std::make_unique<int>(1);
  const Result<> bad = TakeInto(steps, false, target);
  EXPECT_EQ(bad.Message(), "Short Reply");
  ASSERT_TRUE(target);
  EXPECT_EQ(*target, 1);

  EXPECT_TRUE(TakeInto(steps, true, target).Ok());
  ASSERT_TRUE(target);
  EXPECT_EQ(*target, 5);
  // One call for the failure, one for the success.
  EXPECT_EQ(steps.calls, 2);
}
