/*
 * Checks that switching the camera type gives one virtual camera priority 1 and the others 0. The
 * fixture builds a level with one camera per type and hands them to the switcher; the tests then
 * call SwitchType and compare all priorities at once. One test also runs a frame to see that the
 * camera system follows the priorities.
 */
#include "game/core/camera_switcher.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/camera/camera_system.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace Tolvane::Core {
namespace {

using Type = CameraSwitcher::CameraType;
using Priorities = std::array<int, CameraSwitcher::CameraCount>;

struct CameraSwitcherTest : ::testing::Test {
  Engine::World world;
  std::array<Engine::VirtualCamera*, CameraSwitcher::CameraCount> cameras{};
  CameraSwitcher* switcher = nullptr;

  // Built as a level template would be: the tree first, creation once the content is set.
  CameraSwitcherTest() {
    Engine::SceneObject& level = world.ActiveScene().CreateUnbornObject("level");
    for (int i = 0; i < CameraSwitcher::CameraCount; ++i) {
      Engine::SceneObject& o = world.ActiveScene().CreateUnbornObject("vc" + std::to_string(i), &level);
      cameras[static_cast<std::size_t>(i)] = &o.AddComponent<Engine::VirtualCamera>();
      // A value the switcher does not use, so a camera it failed to set would still read 7.
      cameras[static_cast<std::size_t>(i)]->SetPriority(7);
    }
    switcher = &level.AddComponent<CameraSwitcher>();
    // The order is that of CameraType, so a type's number is also its index in `cameras`.
    switcher->SetContent({cameras[0], cameras[1], cameras[2], cameras[3], cameras[4], cameras[5]});
    world.Birth(level);
  }
  Priorities Read() const {
    Priorities out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = cameras[i]->Priority();
    return out;
  }
};

TEST_F(CameraSwitcherTest, StartsOnThePlayerCamera) {
  // No SwitchType call comes before this: creation alone selects the player camera.
  EXPECT_EQ(Read(), (Priorities{1, 0, 0, 0, 0, 0}));
  world.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(world.Get<Engine::CameraSystem>().LiveCamera(), cameras[0]);
}

TEST_F(CameraSwitcherTest, EachTypeRaisesItsOwnCameraOnly) {
  struct Case {
    Type type;
    Priorities expected;
  };
  // The last two cases lie just outside the enumeration, at 6 and -1; they lower every camera and
  // raise none.
  const std::vector<Case> cases = {
      {Type::Player, {1, 0, 0, 0, 0, 0}},         {Type::Roulette, {0, 1, 0, 0, 0, 0}},
      {Type::Throne, {0, 0, 1, 0, 0, 0}},         {Type::BlueBot, {0, 0, 0, 1, 0, 0}},
      {Type::GreenBot, {0, 0, 0, 0, 1, 0}},       {Type::PurpleBot, {0, 0, 0, 0, 0, 1}},
      {static_cast<Type>(6), {0, 0, 0, 0, 0, 0}}, {static_cast<Type>(-1), {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    switcher->SwitchType(c.type);
    EXPECT_EQ(Read(), c.expected);
    switcher->SwitchType(c.type);  // twice changes nothing
    EXPECT_EQ(Read(), c.expected);
    for (Engine::VirtualCamera* camera : cameras) EXPECT_TRUE(camera->Enabled());
  }
}

TEST_F(CameraSwitcherTest, ACameraDestroyedWithItsObjectIsSkipped) {
  world.Destroy(cameras[4]->GetSceneObject());
  world.RunFrame(1.0f / 60.0f);
  switcher->SwitchType(Type::Throne);
  // Index 4 is left out, and Read is not used, because that pointer may no longer refer to a live
  // camera.
  for (std::size_t i : {0u, 1u, 3u, 5u}) EXPECT_EQ(cameras[i]->Priority(), 0);
  EXPECT_EQ(cameras[2]->Priority(), 1);
}

}  // namespace
}  // namespace Tolvane::Core
