#include "app/web/page_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "game/core/player_input.h"

namespace Tolvane::App::Web {
namespace {

using Events = std::vector<Engine::InputEvent>;

// A phone's page: 390×844 CSS pixels drawn at a pixel ratio of 3.
struct PageInputTest : ::testing::Test {
  PageInputTest() { input.SetSurface(390.0f, 844.0f, {1170, 2532}); }
  PageInput input;
  Events out;
};

TEST_F(PageInputTest, PagePositionsBecomeDrawablePixelsFromTheBottomLeft) {
  input.TouchStart(7, 0.0f, 0.0f, out);
  input.TouchMove(7, 100.0f, 844.0f, out);
  input.TouchEnd(7, 390.0f, 422.0f, out);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(std::get<Engine::PointerDown>(out[0]).position, Engine::Vector2(0.0f, 2532.0f));
  EXPECT_EQ(std::get<Engine::PointerDown>(out[0]).pointerId, PageInput::TouchPointer);
  EXPECT_EQ(std::get<Engine::PointerMove>(out[1]).position, Engine::Vector2(300.0f, 0.0f));
  // A lift away from the last move first moves there.
  EXPECT_EQ(std::get<Engine::PointerMove>(out[2]).position, Engine::Vector2(1170.0f, 1266.0f));
  EXPECT_TRUE(std::holds_alternative<Engine::PointerUp>(out[3]));
}

// The first finger (or the left button) drives; a second finger, another button or the mouse
// while a finger is down change nothing, and only the driving finger's lift ends the press.
TEST_F(PageInputTest, OnePointerAtATime) {
  input.TouchStart(1, 10.0f, 10.0f, out);
  input.TouchStart(2, 50.0f, 50.0f, out);
  input.TouchMove(2, 60.0f, 60.0f, out);
  input.TouchEnd(2, 60.0f, 60.0f, out);
  input.MouseDown(0, 30.0f, 30.0f, out);
  input.MouseMove(40.0f, 40.0f, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_TRUE(input.PointerActive());
  input.TouchEnd(1, 10.0f, 10.0f, out);
  EXPECT_FALSE(input.PointerActive());

  out.clear();
  input.MouseDown(2, 30.0f, 30.0f, out);  // the right button
  input.MouseDown(0, 30.0f, 30.0f, out);
  input.MouseUp(2, 30.0f, 30.0f, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(std::get<Engine::PointerDown>(out[0]).pointerId, PageInput::MousePointer);
  input.MouseUp(0, 30.0f, 30.0f, out);
  EXPECT_FALSE(input.PointerActive());
}

TEST_F(PageInputTest, HidingThePageEndsThePressAndFreesThePointer) {
  input.TouchStart(1, 10.0f, 10.0f, out);
  input.Cancel(out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<Engine::FocusLost>(out[1]));
  input.TouchMove(1, 20.0f, 20.0f, out);
  input.TouchStart(3, 20.0f, 20.0f, out);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_TRUE(std::holds_alternative<Engine::PointerDown>(out[2]));
}

// A canvas not laid out yet reports no size; positions stay finite.
TEST_F(PageInputTest, ASurfaceOfNoSizeDividesByNothing) {
  input.SetSurface(0.0f, 0.0f, {0, 0});
  const Engine::Vector2 at = input.FromPage(5.0f, 5.0f);
  EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
}

// A quick flick that the page reports as one long move, then held: the runner goes that way.
TEST_F(PageInputTest, AFlickDeliveredAsOneMoveAndHeldSteersItsWay) {
  for (const bool finger : {true, false}) {
    SCOPED_TRACE(finger ? "finger" : "mouse");
    Engine::World world;
    Engine::UISystem& ui = world.Get<Engine::UISystem>();
    ui.SetScreenSize(1170, 2532);
    Engine::SceneObject& canvas = world.ActiveScene().CreateObject("canvas");
    canvas.AddComponent<Engine::Canvas>();
    Engine::SceneObject& area = world.ActiveScene().CreateObject("touch area", &canvas);
    area.AddComponent<Engine::UIRect>().SetAnchors({0, 0}, {1, 1});
    area.AddComponent<Engine::Image>();
    auto& steering = area.AddComponent<Core::PlayerInput>();
    world.RunFrame(1.0f / 60.0f);
    Events events;
    // 20 CSS pixels up the page: 60 drawable pixels in one move.
    if (finger) {
      input.TouchStart(4, 195.0f, 600.0f, events);
      input.TouchMove(4, 195.0f, 580.0f, events);
    } else {
      input.MouseDown(0, 195.0f, 600.0f, events);
      input.MouseMove(195.0f, 580.0f, events);
    }
    for (Engine::InputEvent& e : events) ui.GetInputQueue().Push(std::move(e));
    for (int frame = 0; frame < 10; ++frame) world.RunFrame(1.0f / 60.0f);
    EXPECT_NEAR(steering.MovementInput().x, 0.0f, 1e-4f);
    EXPECT_NEAR(steering.MovementInput().y, 1.0f, 1e-4f);
    input.Cancel(events);
  }
}

TEST_F(PageInputTest, KeysByTheirPageNames) {
  struct Case {
    std::string key;
    bool command;
    bool repeat;
    bool typing;
    bool handled;
    std::string typed;  // the text typed, or the event's kind
  };
  const Case cases[] = {
      {"a", false, false, true, true, "a"},
      {"é", false, false, true, true, "é"},
      {"名", false, true, true, true, "名"},
      {" ", false, false, true, true, " "},
      {"v", true, false, true, false, ""},  // Ctrl+V is the browser's to paste
      {"Shift", false, false, true, false, ""},
      {"F5", false, false, true, false, ""},
      {"ab", false, false, true, false, ""},
      {"\x7F", false, false, true, false, ""},
      {"\xFF", false, false, true, false, ""},  // not UTF-8
      {"Enter", false, false, true, true, "<enter>"},
      {"Enter", false, true, true, true, ""},  // held: once
      {"Escape", false, false, true, true, "<back>"},
      {"Backspace", false, true, true, true, "<backspace>"},
      {"a", false, false, false, false, ""},  // no field has focus: the browser's key
      {"Escape", false, false, false, true, "<back>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Events events;
    EXPECT_EQ(input.KeyDown(c.key, c.command, c.repeat, c.typing, events), c.handled);
    std::string seen;
    for (const Engine::InputEvent& event : events) {
      if (const auto* typed = std::get_if<Engine::TextTyped>(&event)) seen += typed->text;
      if (std::holds_alternative<Engine::KeyEnter>(event)) seen += "<enter>";
      if (std::holds_alternative<Engine::KeyBack>(event)) seen += "<back>";
      if (std::holds_alternative<Engine::KeyBackspace>(event)) seen += "<backspace>";
    }
    EXPECT_EQ(seen, c.typed);
  }
}

}  // namespace
}  // namespace Tolvane::App::Web
