/*
 * Feeds drag events to a PlayerInput and compares MovementInput with the unit vector from the
 * drag's anchor to the pointer's latest position. The fixture tests call the handlers by hand in
 * the order begin, drag, end. The canvas test pushes pointer events into the UI queue and runs
 * frames instead, so the drag threshold takes part.
 */
#include "game/core/player_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace Tolvane::CoreLogic {
namespace {

using Engine::PointerEventData;
using Engine::Vector2;

PointerEventData At(Vector2 position) {
  PointerEventData data;
  data.position = position;
  return data;
}

struct PlayerInputTest : ::testing::Test {
  Engine::World world;
  // Initialised from world, so it has to be declared after it.
  PlayerInput& input = world.ActiveScene().CreateObject("touch area").AddComponent<PlayerInput>();
};

void ExpectInput(const PlayerInput& input, Vector2 expected) {
  EXPECT_NEAR(input.MovementInput().x, expected.x, 1e-6f);
  EXPECT_NEAR(input.MovementInput().y, expected.y, 1e-6f);
}

TEST_F(PlayerInputTest, DirectionIsTheUnitVectorFromTheAnchor) {
  struct Case {
    const char* name;
    Vector2 to;
    Vector2 expected;
  };
  // From the anchor (100, 200) to (400, 600) the offset is (300, 400) with length 500, which gives
  // (0.6, 0.8); the long drag has length 5000 and the same direction. The last literal rounds to a
  // float about 7.6e-6 above 100, so its offset is tiny but not zero.
  const std::vector<Case> cases = {
      {"300 right and 400 up", {400, 600}, {0.6f, 0.8f}},
      {"a long drag the same way", {100 + 3000, 200 + 4000}, {0.6f, 0.8f}},
      {"straight down", {100, 50}, {0, -1}},
      {"back past the anchor reverses", {40, 200}, {-1, 0}},
      {"on the anchor", {100, 200}, {0, 0}},
      {"within the dead length", {100.000005f, 200}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    input.OnBeginDrag(At({100, 200}));
    input.OnDrag(At({130, 210}));  // some other direction first, so a stale value shows
    input.OnDrag(At(c.to));
    ExpectInput(input, c.expected);
    input.OnEndDrag(At(c.to));
  }
}

TEST_F(PlayerInputTest, NoDragGivesZeroWhateverCameBefore) {
  ExpectInput(input, {0, 0});
  input.OnBeginDrag(At({0, 0}));
  input.OnDrag(At({0, 10}));
  ExpectInput(input, {0, 1});
  input.OnEndDrag(At({0, 10}));
  ExpectInput(input, {0, 0});
}

TEST_F(PlayerInputTest, ANewDragKeepsTheOldDirectionUntilItFirstMoves) {
  input.OnBeginDrag(At({0, 0}));
  input.OnDrag(At({10, 0}));
  input.OnEndDrag(At({10, 0}));
  input.OnBeginDrag(At({500, 500}));
  // Ending a drag hides the direction without clearing it: MovementInput is zero between drags,
  // yet the old (1, 0) shows again after OnBeginDrag, until OnDrag computes a new one.
  ExpectInput(input, {1, 0});
  input.OnDrag(At({500, 400}));
  ExpectInput(input, {0, -1});
}

TEST_F(PlayerInputTest, IsFoundUnderEachDragInterface) {
  Engine::Container container;
  container.BindInstance(input);
  EXPECT_EQ(&container.Resolve<PlayerInput>(), &input);
  EXPECT_EQ(&container.Resolve<Engine::IBeginDragHandler>(), &input);
  EXPECT_EQ(&container.Resolve<Engine::IDragHandler>(), &input);
  EXPECT_EQ(&container.Resolve<Engine::IEndDragHandler>(), &input);
}

// Through the interface: the anchor is where the drag began, past the drag threshold, not where
// the finger first touched.
TEST(PlayerInputOnCanvas, AFingerDragOnTheTouchAreaSteers) {
  Engine::World world;
  Engine::UISystem& ui = world.Get<Engine::UISystem>();
  ui.SetScreenSize(1080, 1920);
  Engine::SceneObject& canvas = world.ActiveScene().CreateObject("canvas");
  canvas.AddComponent<Engine::Canvas>();
  Engine::SceneObject& area = world.ActiveScene().CreateObject("touch area", &canvas);
  area.AddComponent<Engine::UIRect>().SetAnchors({0, 0}, {1, 1});
  area.AddComponent<Engine::Image>();
  PlayerInput& input = area.AddComponent<PlayerInput>();
  world.RunFrame(1.0f / 60.0f);

  const float threshold = ui.DragThreshold();
  auto& queue = ui.GetInputQueue();
  // Press and move are queued for the same frame. Moving 20 past the threshold starts the drag
  // whatever the threshold's value is.
  queue.Push(Engine::PointerDown{0, {500, 500}});
  queue.Push(Engine::PointerMove{0, {500, 500 + threshold + 20}});  // the drag begins here
  world.RunFrame(1.0f / 60.0f);
  ASSERT_TRUE(ui.IsDragging());
  // Measured from where the drag began, the offset is (300, 400), hence (0.6, 0.8). Measured from
  // the first touch it would be (300, threshold + 420), and the direction would differ.
  queue.Push(Engine::PointerMove{0, {500 + 300, 500 + threshold + 20 + 400}});
  world.RunFrame(1.0f / 60.0f);
  ExpectInput(input, {0.6f, 0.8f});
  queue.Push(Engine::PointerUp{0, {800, 900}});
  world.RunFrame(1.0f / 60.0f);
  ExpectInput(input, {0, 0});
}

}  // namespace
}  // namespace Tolvane::CoreLogic
