/*
 * Checks the bounds of whole-number and real ranges, and that a seed repeats its draws. The
 * generator is static state shared by its callers, so each test seeds it before drawing.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using engine::Random;

TEST(Random, WholeNumberRangeExcludesTheUpperBound) {
  Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(Random::Range(4, 4), 4) << "an empty range gives its lower bound";
  // Reversed whole-number bounds count as empty and give the first argument; reversed real bounds
  // still give a value between the two.
  EXPECT_EQ(Random::Range(5, 1), 5);
}

TEST(Random, RealRangeStaysWithinBothBounds) {
  Random::InitState(11);
  float lo = 1.0f, hi = 0.0f;
  for (int i = 0; i < 20000; ++i) {
    float v = Random::Range(0.25f, 0.75f);
    ASSERT_GE(v, 0.25f);
    ASSERT_LE(v, 0.75f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // The lowest 0.01 is 2 % of the range, about 400 of the 20000 draws.
  EXPECT_LT(lo, 0.26f);
  EXPECT_GT(hi, 0.74f);
  EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
  float swapped = Random::Range(3.0f, 1.0f);
  EXPECT_GE(swapped, 1.0f);
  EXPECT_LE(swapped, 3.0f);
}

TEST(Random, TheSameSeedRepeatsTheDraws) {
  auto draws = [] {
    Random::InitState(12345);
    std::vector<float> v;
    for (int i = 0; i < 50; ++i) v.push_back(Random::Range(0.0f, 10.0f) + static_cast<float>(Random::Range(0, 100)));
    return v;
  };
  EXPECT_EQ(draws(), draws());
}
