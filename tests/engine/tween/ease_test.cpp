/*
 * Samples Easing::Evaluate to check the shape of its curves: exact values at and beyond both ends,
 * a few points that can be worked out by hand, and whether a curve leaves the range from 0 to 1.
 * The end checks run over a table of curves; the other tests name the curves they need.
 */
#include <gtest/gtest.h>

#include "engine/tween/ease.h"

namespace Engine {
namespace {

// Written out by hand: a curve missing from this list gets no end check.
constexpr Ease AllEases[] = {
    Ease::Linear,    Ease::InQuad,     Ease::OutQuad,     Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,
    Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,    Ease::InOutQuart, Ease::InSine,    Ease::OutSine,
    Ease::InOutSine, Ease::InExpo,     Ease::OutExpo,     Ease::InOutExpo, Ease::InBack,     Ease::OutBack,
    Ease::InOutBack, Ease::InBounce,   Ease::OutBounce,   Ease::InOutBounce, Ease::InElastic, Ease::OutElastic,
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  for (Ease ease : AllEases) {
    const int id = static_cast<int>(ease);
    EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f) << "ease " << id;
    EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f) << "ease " << id;
    // Outside the range the ends hold.
    EXPECT_EQ(Easing::Evaluate(ease, -0.5f), 0.0f) << "ease " << id;
    EXPECT_EQ(Easing::Evaluate(ease, 1.5f), 1.0f) << "ease " << id;
    // Close to the ends the curves meet them (no jump at the pinned points).
    EXPECT_NEAR(Easing::Evaluate(ease, 1e-4f), 0.0f, 0.01f) << "ease " << id;
    EXPECT_NEAR(Easing::Evaluate(ease, 1.0f - 1e-4f), 1.0f, 0.01f) << "ease " << id;
  }
}

TEST(EaseTest, KnownPoints) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},      {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.5f, 0.5f},    {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},   {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutSine, 1.0f / 3.0f, 0.5f}, {Ease::OutBounce, 1.0f / 2.75f, 1.0f}, {Ease::OutExpo, 0.1f, 0.5f},
  };
  // The values follow from the usual formulas: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, InOutCubic
  // at 0.75 is 1 - 4 * 0.25^3 = 0.9375, and OutSine at a third is the sine of 30 degrees, 0.5.
  for (const Case& c : cases) {
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f)
        << "ease " << static_cast<int>(c.ease) << " at " << c.t;
  }
}

TEST(EaseTest, BackAndElasticOvershoot) {
  // InBack dips below its start early on, while the two Out curves pass 1 before they settle
  // there.
  EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0.0f);
  EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.8f), 1.0f);
  EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.1f), 1.0f);
  // The plain polynomial curves never leave [0, 1].
  for (Ease ease : {Ease::OutQuad, Ease::InOutCubic, Ease::OutBounce}) {
    // Both ends are included, which makes 101 samples.
    for (int i = 0; i <= 100; ++i) {
      const float v = Easing::Evaluate(ease, i / 100.0f);
      EXPECT_GE(v, 0.0f);
      EXPECT_LE(v, 1.0f);
    }
  }
}

}  // namespace
}  // namespace Engine
