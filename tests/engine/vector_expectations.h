#pragma once
// Component-wise closeness of vectors, for tests of geometry.
#include <gtest/gtest.h>

#include "engine/math/vector3.h"

namespace Engine {

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace Engine
