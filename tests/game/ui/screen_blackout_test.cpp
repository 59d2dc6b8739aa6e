// The blackout's timeline: covered and blocking at once, the callback after 1 s, uncovered after 2.
#include "game/ui/screen_blackout.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"

namespace Tolvane::UI {
namespace {

// Holds a blackout on its own object in the persistent scene, with a cover image and an animator
// whose one bool starts true, the idle state. The raw pointers are borrowed from that object, so
// they are valid just as long as `world` keeps it.
struct ScreenBlackoutTest : ::testing::Test {
  static constexpr float Frame = 0.02f;
  Engine::World world;
  std::shared_ptr<const Engine::AnimatorController> fade = std::make_shared<const Engine::AnimatorController>(
      "Fade",
      std::vector<Engine::AnimatorParameter>{
          {ScreenBlackout::IS_OPENNED, Engine::AnimatorParameterType::Bool, true}},
      std::vector<Engine::AnimatorLayer>{{.states = {{.name = "Open"}}}});
  Engine::Image* cover = nullptr;
  Engine::Animator* animator = nullptr;
  ScreenBlackout* blackout = nullptr;

  ScreenBlackoutTest() {
    // Created unborn so that SetContent can hand over the animator and the cover before Birth
    // brings the component to life.
    Engine::SceneObject& o = world.PersistentScene().CreateUnbornObject("Blackout");
    cover = &o.AddComponent<Engine::Image>();
    animator = &o.AddComponent<Engine::Animator>(fade);
    blackout = &o.AddComponent<ScreenBlackout>();
    blackout->SetContent({animator, cover});
    world.Birth(o);
    world.RunFrame(Frame);
  }
  // Runs frames until `seconds` of game time have passed since the call.
  void For(double seconds) {
    // The small tolerance absorbs rounding in the summed frame times. For(0.98) has to stop after
    // 49 frames of 0.02; without it a sum just under 0.98 would run a 50th and blur the checks
    // made one frame before an event.
    const double end = world.GetTime().GameTime() + seconds - 1e-6;
    while (world.GetTime().GameTime() < end) world.RunFrame(Frame);
  }
};

TEST_F(ScreenBlackoutTest, IdleItLetsTouchesThrough) {
  EXPECT_FALSE(cover->RaycastTarget());
  EXPECT_FALSE(blackout->IsCovering());
  EXPECT_TRUE(animator->GetBool(ScreenBlackout::IS_OPENNED));
}

TEST_F(ScreenBlackoutTest, CoversAtOnceCallsBackAfterASecondAndClearsAfterTwo) {
  int calls = 0;
  // Starts at the value the test rejects, so a callback that never wrote it could not pass.
  bool openAtCallback = true;
  blackout->Play([&] {
    ++calls;
    openAtCallback = animator->GetBool(ScreenBlackout::IS_OPENNED);
  });
  EXPECT_TRUE(cover->RaycastTarget());
  EXPECT_FALSE(animator->GetBool(ScreenBlackout::IS_OPENNED));
  // Stops one frame short of the second; the next For(0.02) is the frame that must fire the
  // callback.
  For(0.98);
  EXPECT_EQ(calls, 0);
  For(0.02);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(openAtCallback);  // the picture is still black while the callback runs
  EXPECT_TRUE(animator->GetBool(ScreenBlackout::IS_OPENNED));
  EXPECT_TRUE(blackout->IsCovering());
  For(0.98);
  EXPECT_TRUE(blackout->IsCovering());
  For(0.02);
  EXPECT_FALSE(blackout->IsCovering());
  EXPECT_EQ(calls, 1);
}

TEST_F(ScreenBlackoutTest, OverlappingPlaysKeepThePictureBlackAndTouchesBlockedUntilTheLast) {
  std::vector<std::string> calls;
  const auto opened = [&] { return animator->GetBool(ScreenBlackout::IS_OPENNED); };
  blackout->Play([&] { calls.push_back(opened() ? "first, open" : "first, black"); });
  For(0.5);
  blackout->Play([&] { calls.push_back(opened() ? "second, open" : "second, black"); });
  // The plays start at 0 and 0.5 s, so their callbacks are due at 1.0 and 1.5 s and their ends at
  // 2.0 and 2.5 s. This step reaches 1.0.
  For(0.5);
  EXPECT_EQ(calls, std::vector<std::string>{"first, black"});
  EXPECT_FALSE(opened());  // the second is still covering
  For(0.5);
  EXPECT_EQ(calls, (std::vector<std::string>{"first, black", "second, black"}));
  EXPECT_TRUE(opened());
  For(0.5);
  EXPECT_TRUE(blackout->IsCovering());  // the first has ended, the second has not
  EXPECT_TRUE(cover->RaycastTarget());
  For(0.5);
  EXPECT_FALSE(blackout->IsCovering());
  EXPECT_FALSE(cover->RaycastTarget());
}

}  // namespace
}  // namespace Tolvane::UI
