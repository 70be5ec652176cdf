#pragma once
// Component-wise closeness checks for the engine's math types.
#include <gtest/gtest.h>

#include "engine/math/Vector3.h"

namespace testsupport {

inline void ExpectNear(engine::Vector3 a, engine::Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace testsupport
