/*
 * Draws 500 numbers under each limit and checks their range; a limit of zero must give 0.
 */
#include "rpto/random_below.h"

#include <gtest/gtest.h>

using namespace rpto;

namespace {

TEST(RandomBelow, StaysFromZeroToBelowN) {
  for (int32_t n : {1, 2, 7, 80, 1000}) {
    for (int i = 0; i < 500; ++i) {
      const int32_t r = RandomBelow(n);
      ASSERT_GE(r, 0);
      ASSERT_LT(r, n);
    }
  }
  EXPECT_EQ(RandomBelow(0), 0);
}

}  // namespace
