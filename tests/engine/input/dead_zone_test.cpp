/*
 * Checks the shaping of a stick reading by a radial dead zone with a table of readings, zones and
 * expected results, covering the edge, full travel and values that are not numbers.
 */
#include "engine/input/dead_zone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Engine {
namespace {

TEST(RadialDeadZone, StillInsideAndSmoothFromItsEdge) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    Vector2 raw;
    float zone;
    Vector2 expected;
  };
  // Past the edge the length is rescaled as (length - zone) / (1 - zone): 0.625 gives 0.375 / 0.75
  // = 0.5. The diagonal case has length 0.17 * sqrt(2), about 0.24, so it lies inside 0.25.
  const Case cases[] = {
      {"on its edge", {0.0f, 0.25f}, 0.25f, {0.0f, 0.0f}},
      {"inside on a diagonal", {0.17f, -0.17f}, 0.25f, {0.0f, 0.0f}},
      {"a hair past the edge", {0.26f, 0.0f}, 0.25f, {0.01f / 0.75f, 0.0f}},
      {"the direction is kept", {0.0f, -0.625f}, 0.25f, {0.0f, -0.5f}},
      {"full travel", {-1.0f, 0.0f}, 0.25f, {-1.0f, 0.0f}},
      {"a corner is held to the disc", {1.0f, 1.0f}, 0.25f, {std::sqrt(0.5f), std::sqrt(0.5f)}},
      {"no dead zone", {0.1f, 0.0f}, 0.0f, {0.1f, 0.0f}},
      {"a dead zone below 0 is none", {0.1f, 0.0f}, -3.0f, {0.1f, 0.0f}},
      {"a dead zone that is no number is none", {0.1f, 0.0f}, nan, {0.1f, 0.0f}},
      {"a dead zone of all the travel still lets a full push through", {1.0f, 0.0f}, 5.0f, {1.0f, 0.0f}},
      {"a broken reading is still", {nan, 0.5f}, 0.25f, {0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector2 shaped = ApplyRadialDeadZone(c.raw, c.zone);
    EXPECT_NEAR(shaped.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(shaped.y, c.expected.y, 1e-5f);
  }
}

}  // namespace
}  // namespace Engine
