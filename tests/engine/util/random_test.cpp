/*
 * Checks the random generator in two ways: exact values for fixed seeds, and ranges and averages
 * over many draws. Each test seeds its own Random, so the statistical checks see the same draws on
 * every run and either pass or fail for good. Their tolerances are wide compared with the expected
 * sampling noise, yet narrow enough to expose a skewed distribution.
 */
#include "engine/util/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace Engine {
namespace {

TEST(RandomTest, MatchesTheReferencePcg32Sequence) {
  // Pinned so that seeded runs (levels, replays, tests) stay the same across platforms and releases.
  Random random(42);
  const std::uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (const std::uint32_t value : expected) EXPECT_EQ(random.NextUInt32(), value);
}

TEST(RandomTest, SameSeedGivesSameSequenceAndReseedingRestarts) {
  Random a(7);
  Random b(7);
  Random other(8);
  std::vector<int> first;
  int differences = 0;
  for (int i = 0; i < 100; ++i) {
    const int value = a.Range(0, 1000);
    first.push_back(value);
    EXPECT_EQ(value, b.Range(0, 1000));
    differences += value != other.Range(0, 1000);
  }
  // Two unrelated draws from 1000 values agree about once in 1000, so nearly all 100 pairs should
  // differ.
  EXPECT_GT(differences, 90);

  a.Seed(7);
  for (const int value : first) EXPECT_EQ(a.Range(0, 1000), value);
}

TEST(RandomTest, IntegerRangeStaysHalfOpenAndReachesBothEnds) {
  struct Case {
    int min;
    int maxExclusive;
  };
  // The bounds next to INT_MIN and INT_MAX catch overflow in the arithmetic. {0, 1} has a single
  // value, which is both the first and the last.
  const Case cases[] = {
      {0, 1}, {0, 3}, {-5, -2}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX}, {-1, 1},
  };
  Random random(1);
  for (const Case& c : cases) {
    bool sawMin = false;
    bool sawLast = false;
    for (int i = 0; i < 2000; ++i) {
      const int value = random.Range(c.min, c.maxExclusive);
      ASSERT_GE(value, c.min) << c.min << ".." << c.maxExclusive;
      ASSERT_LT(value, c.maxExclusive) << c.min << ".." << c.maxExclusive;
      sawMin |= value == c.min;
      sawLast |= value == c.maxExclusive - 1;
    }
    EXPECT_TRUE(sawMin && sawLast) << c.min << ".." << c.maxExclusive;
  }
}

TEST(RandomTest, EmptyOrInvertedIntegerRangeGivesMin) {
  Random random(1);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 3), 5);
  EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(RandomTest, FullIntegerRangeNeverReturnsMax) {
  Random random(3);
  bool sawNegative = false;
  bool sawPositive = false;
  for (int i = 0; i < 10000; ++i) {
    // The span is 2^32 - 1, which does not fit an int but just fits 32 unsigned bits.
    const int value = random.Range(INT_MIN, INT_MAX);
    ASSERT_NE(value, INT_MAX);
    sawNegative |= value < 0;
    sawPositive |= value > 0;
  }
  EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomTest, IntegerRangeIsUnbiasedForAwkwardSpans) {
  // A span of 3 * 2^30: reducing 32 random bits modulo the span would make the lowest third of the
  // range come up half the time instead of a third.
  const int min = INT_MIN;
  // 3 * 2^30 is too big for an int, so the sum is done in long long; the result, 2^30, fits again.
  const int maxExclusive = static_cast<int>(static_cast<long long>(INT_MIN) + (3LL << 30));
  const int lowThirdEnd = INT_MIN + (1 << 30);
  Random random(11);
  const int draws = 60000;
  int low = 0;
  for (int i = 0; i < draws; ++i) low += random.Range(min, maxExclusive) < lowThirdEnd;
  EXPECT_NEAR(static_cast<double>(low) / draws, 1.0 / 3.0, 0.01);
}

TEST(RandomTest, FloatRangeIsClosedAndCoversTheWholeRange) {
  struct Case {
    float min;
    float max;
  };
  const Case cases[] = {{0.0f, 1.0f}, {-2.5f, 4.0f}, {3.0f, -1.0f}, {100.0f, 100.5f}};
  Random random(5);
  for (const Case& c : cases) {
    // The case {3, -1} has its bounds swapped; the draws must still lie between -1 and 3.
    const float lo = std::min(c.min, c.max);
    const float hi = std::max(c.min, c.max);
    float lowest = hi;
    float highest = lo;
    double sum = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
      const float value = random.Range(c.min, c.max);
      ASSERT_GE(value, lo);
      ASSERT_LE(value, hi);
      lowest = std::min(lowest, value);
      highest = std::max(highest, value);
      sum += value;
    }
    const float span = hi - lo;
    // With 20000 draws the lowest is typically about 1/20000 of the span above the bound, well
    // within the allowed 1/1000.
    EXPECT_LT(lowest - lo, span * 0.001f) << c.min << ".." << c.max;
    EXPECT_LT(hi - highest, span * 0.001f) << c.min << ".." << c.max;
    EXPECT_NEAR(sum / draws, (lo + hi) / 2.0, span * 0.01) << c.min << ".." << c.max;
  }
}

TEST(RandomTest, FloatRangeHandlesDegenerateAndExtremeBounds) {
  Random random(9);
  EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
  const float big = std::numeric_limits<float>::max();
  for (int i = 0; i < 1000; ++i) {
    // The width of this range, twice the largest float, overflows to infinity in float arithmetic,
    // so computing max - min directly would spoil the result.
    const float value = random.Range(-big, big);
    ASSERT_TRUE(std::isfinite(value));
    const float unit = random.Value01();
    ASSERT_GE(unit, 0.0f);
    ASSERT_LE(unit, 1.0f);
  }
}

TEST(RandomTest, OnUnitSpherePointsHaveLengthOneAndSpreadEvenly) {
  Random random(13);
  Vector3 sum;
  int octants[8] = {};
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) {
    const Vector3 p = random.OnUnitSphere();
    ASSERT_NEAR(p.Magnitude(), 1.0f, 1e-5f);
    sum += p;
    // Each sign sets one bit of the index, as << binds tighter than |. Positive x and z with
    // negative y give 1 | 0 | 4 = 5.
    ++octants[(p.x > 0) | (p.y > 0) << 1 | (p.z > 0) << 2];
  }
  EXPECT_LT((sum / draws).Magnitude(), 0.03f);
  // Each octant should hold 2500 points, give or take 250.
  for (const int count : octants) EXPECT_NEAR(count, draws / 8, draws / 80);
}

TEST(RandomTest, InsideUnitSphereFillsTheBall) {
  Random random(17);
  double radiusSum = 0;
  int innerHalf = 0;
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) {
    const float radius = random.InsideUnitSphere().Magnitude();
    // The small allowance covers rounding for points at the surface.
    ASSERT_LE(radius, 1.0f + 1e-6f);
    radiusSum += radius;
    // Scaling a unit direction by an evenly drawn radius would crowd the centre: half the points
    // would land here and the mean radius would be 0.5.
    innerHalf += radius < 0.5f;
  }
  // Uniform over the volume: mean radius 3/4, and the inner half-radius ball holds 1/8 of the points.
  EXPECT_NEAR(radiusSum / draws, 0.75, 0.01);
  EXPECT_NEAR(static_cast<double>(innerHalf) / draws, 0.125, 0.01);
}

}  // namespace
}  // namespace Engine
