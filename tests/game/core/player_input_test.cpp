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

namespace Tolvane::Core {
namespace {

using Engine::PointerEventData;
using Engine::Vector2;

// A pointer event at `position`; a drag begin pressed there too, as when the finger creeps off.
PointerEventData At(Vector2 position) {
  PointerEventData data;
  data.position = position;
  data.pressPosition = position;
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

// A touch area filling the screen, steered through the interface's own drag handling.
struct TouchArea {
  Engine::World world;
  Engine::UISystem& ui = world.Get<Engine::UISystem>();
  PlayerInput* input = nullptr;
  TouchArea() {
    ui.SetScreenSize(1080, 1920);
    Engine::SceneObject& canvas = world.ActiveScene().CreateObject("canvas");
    canvas.AddComponent<Engine::Canvas>();
    Engine::SceneObject& area = world.ActiveScene().CreateObject("touch area", &canvas);
    area.AddComponent<Engine::UIRect>().SetAnchors({0, 0}, {1, 1});
    area.AddComponent<Engine::Image>();
    input = &area.AddComponent<PlayerInput>();
    world.RunFrame(1.0f / 60.0f);
  }
  void Send(std::vector<Engine::InputEvent> events) {
    for (Engine::InputEvent& e : events) ui.GetInputQueue().Push(std::move(e));
    world.RunFrame(1.0f / 60.0f);
  }
};

// The drag's centre is where the finger's path from the press crosses the drag threshold, on the
// line to the move that crossed it: a drag that creeps off steers from there, and so does a quick
// flick that arrives as one long move and is then held.
TEST(PlayerInputOnCanvas, TheCentreIsWhereThePathFromThePressCrossesTheThreshold) {
  const float t = Engine::UISystem::DefaultDragThreshold;
  const Vector2 press{500, 500};
  struct Case {
    const char* name;
    std::vector<Vector2> moves;  // after the press, in order; the finger then stays down
    Vector2 expected;
  };
  const std::vector<Case> cases = {
      {"a 50 px flick up in one move, held", {{500, 550}}, {0, 1}},
      {"a flick up, then a 2 px wobble", {{500, 550}, {502, 550}}, {0.0499376f, 0.9987523f}},
      {"a flick right and down", {{530, 460}}, {0.6f, -0.8f}},
      {"creeping up past the threshold, then right and up",
       {{500, 504}, {500, 500 + t}, {800, 500 + t + 400}},
       {0.6f, 0.8f}},
      {"a flick up, then back below the centre", {{500, 550}, {500, 490}}, {0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TouchArea area;
    std::vector<Engine::InputEvent> events{Engine::PointerDown{0, press}};
    for (const Vector2 move : c.moves) events.emplace_back(Engine::PointerMove{0, move});
    area.Send(std::move(events));
    ASSERT_TRUE(area.ui.IsDragging());
    area.Send({});
    ExpectInput(*area.input, c.expected);
    area.Send({Engine::PointerUp{0, c.moves.back()}});
    ExpectInput(*area.input, {0, 0});
  }
}

}  // namespace
}  // namespace Tolvane::Core
