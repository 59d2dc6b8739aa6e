// SDL's mouse, touch and key events as the engine receives them, without a window.
#include "app/desktop/input_translator.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "game/core/player_input.h"

namespace Tolvane::App {
namespace {

using Engine::InputEvent;
using Engine::Vector2;

// A mouse event of the given type in window units, y downwards. A `which` of SDL_TOUCH_MOUSEID
// marks an event that SDL made from a touch.
SDL_Event Mouse(std::uint32_t type, int x, int y, std::uint32_t which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    // SDL_Event is a union, so clearing the motion member clears the type as well, and it has to
    // be written again.
    e.motion = {};
    e.motion.type = type;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.which = which;
    // Presses and releases are of the left button; a test that wants another one overwrites this
    // field afterwards.
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// A touch event. x and y are shares of the window from 0 to 1, y downwards, not pixels; a device
// of SDL_MOUSE_TOUCHID marks a touch that SDL made from the mouse.
SDL_Event Finger(std::uint32_t type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A key press known by its keycode alone: no scancode is set, which is enough for arrows and
// editing keys. Letters that steer are made by Letter, which sets the scancode too.
SDL_Event Key(SDL_Keycode key, std::uint16_t mod = 0, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// A translator and the events it has given so far. The list is not cleared between calls of Feed,
// so indices count from the start of the test.
struct Translated {
  InputTranslator translator;
  std::vector<InputEvent> out;
  Translated(PixelSize window = {540, 960}, PixelSize drawable = {540, 960}) {
    translator.SetSurface(window, drawable);
  }
  void Feed(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& e : events) translator.Translate(e, out);
  }
  template <class T>
  const T& At(std::size_t i) const {
    // Both steps throw, at() on a missing event and std::get on one of another kind, so a wrong
    // event fails the test instead of being misread.
    return std::get<T>(out.at(i));
  }
};

TEST(InputTranslator, HighDpiMousePositionsBecomeDrawablePixelsFromTheBottomLeft) {
  // A 2x screen: the window is 540x960 units, the drawable 1080x1920 pixels.
  Translated t({540, 960}, {1080, 1920});
  // A mouse position stands for the middle of its window unit: x 0 becomes (0 + 0.5) * 2 = 1, and
  // y 0 becomes 1920 - 1 = 1919. At the far corner x is 539.5 * 2 = 1079 and y is 1920 - 959.5 * 2
  // = 1.
  t.Feed({Mouse(SDL_MOUSEBUTTONDOWN, 0, 0), Mouse(SDL_MOUSEMOTION, 539, 959),
          Mouse(SDL_MOUSEBUTTONUP, 539, 959)});
  ASSERT_EQ(t.out.size(), 3u);
  EXPECT_EQ(t.At<Engine::PointerDown>(0).position, Vector2(1.0f, 1919.0f));
  EXPECT_EQ(t.At<Engine::PointerMove>(1).position, Vector2(1079.0f, 1.0f));
  EXPECT_EQ(t.At<Engine::PointerUp>(2).position, Vector2(1079.0f, 1.0f));
  // Touch comes normalised: the top left corner is (0, height).
  EXPECT_EQ(t.translator.FromTouch(0.0f, 0.0f), Vector2(0.0f, 1920.0f));
  // Touch gets no half unit added, so a share of 1 lands exactly on the edge, at 1080 and not
  // 1079.
  EXPECT_EQ(t.translator.FromTouch(1.0f, 1.0f), Vector2(1080.0f, 0.0f));
}

TEST(InputTranslator, MouseMovesWithoutTheButtonAndOtherButtonsAreIgnored) {
  Translated t;
  SDL_Event right = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  right.button.button = SDL_BUTTON_RIGHT;
  t.Feed({Mouse(SDL_MOUSEMOTION, 5, 5), right});
  EXPECT_TRUE(t.out.empty());
}

TEST(InputTranslator, TheFirstFingerDrivesAndLaterFingersAreIgnored) {
  Translated t;
  // The fingers are interleaved so that finger 8 presses, moves and lifts while 7 is down; its
  // lift must not end the press of 7. Only the three events of finger 7 come out. Its move to y
  // 0.25 is (1 - 0.25) * 960 = 720 from the bottom.
  t.Feed({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),
          Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f), Finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f),
          Finger(SDL_FINGERUP, 8, 0.2f, 0.2f), Finger(SDL_FINGERUP, 7, 0.5f, 0.25f)});
  ASSERT_EQ(t.out.size(), 3u);
  EXPECT_EQ(t.At<Engine::PointerDown>(0).position, Vector2(270.0f, 480.0f));
  EXPECT_EQ(t.At<Engine::PointerMove>(1).position, Vector2(270.0f, 720.0f));
  EXPECT_EQ(t.At<Engine::PointerUp>(2).pointerId, InputTranslator::TouchPointer);
  // Lifted: the next finger down drives.
  t.Feed({Finger(SDL_FINGERDOWN, 8, 0.0f, 1.0f)});
  EXPECT_EQ(t.At<Engine::PointerDown>(3).position, Vector2(0.0f, 0.0f));
}

TEST(InputTranslator, EventsSdlMadeFromTheOtherDeviceArriveOnce) {
  Translated t;
  // SDL can report one touch both as a finger and as a mouse event, and a mouse press likewise.
  // Letting the made-up twins through would give two presses for one, so all three of these are
  // dropped.
  t.Feed({Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID),
          Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
          Mouse(SDL_MOUSEMOTION, 20, 20, SDL_TOUCH_MOUSEID)});
  EXPECT_TRUE(t.out.empty());
  // While the mouse holds the pointer a finger cannot take it.
  t.Feed({Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
  // One event is the mouse press alone; the finger's press left nothing.
  EXPECT_EQ(t.out.size(), 1u);
}

TEST(InputTranslator, CancellingForgetsThePointerAndTellsTheInterface) {
  Translated t;
  t.Feed({Mouse(SDL_MOUSEBUTTONDOWN, 10, 10)});
  // Cancel appends to the list it is given, so the press stays at index 0 and FocusLost follows
  // it.
  t.translator.Cancel(t.out);
  EXPECT_FALSE(t.translator.PointerActive());
  EXPECT_TRUE(std::holds_alternative<Engine::FocusLost>(t.out.back()));
  t.Feed({Mouse(SDL_MOUSEMOTION, 30, 30), Mouse(SDL_MOUSEBUTTONUP, 30, 30)});
  EXPECT_EQ(t.out.size(), 2u) << "the release of a cancelled press is not a release";
}

TEST(InputTranslator, KeysAndTextBecomeEditingEvents) {
  Translated t;
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  // The text holds a newline, which is expected as a space, and a delete character, which is
  // expected to vanish: "a b".
  std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "a\nb\x7f");
  t.Feed({typed, Key(SDLK_BACKSPACE), Key(SDLK_BACKSPACE, 0, true), Key(SDLK_ESCAPE),
          Key(SDLK_ESCAPE, 0, true), Key(SDLK_AC_BACK), Key(SDLK_RETURN), Key(SDLK_DELETE), Key(SDLK_LEFT),
          Key(SDLK_RIGHT), Key(SDLK_HOME), Key(SDLK_END), Key(SDLK_a)});
  // The arrows hold their directions too (and the letter a only by where it lies, not by its name).
  std::erase_if(t.out, [](const InputEvent& e) { return std::holds_alternative<Engine::DirectionDown>(e); });
  // Thirteen events went in. The repeated Escape and the letter without a scancode leave nothing,
  // so eleven remain. Index 4 is the Back of SDLK_AC_BACK; had the held Escape gone back again,
  // there would be twelve.
  ASSERT_EQ(t.out.size(), 11u);
  EXPECT_EQ(t.At<Engine::TextTyped>(0).text, "a b") << "control characters never reach a field";
  EXPECT_TRUE(std::holds_alternative<Engine::KeyBackspace>(t.out[1]));
  EXPECT_TRUE(std::holds_alternative<Engine::KeyBackspace>(t.out[2])) << "backspace repeats while held";
  EXPECT_TRUE(std::holds_alternative<Engine::KeyBack>(t.out[3]));
  EXPECT_TRUE(std::holds_alternative<Engine::KeyBack>(t.out[4])) << "a held Escape goes back once";
  EXPECT_TRUE(std::holds_alternative<Engine::KeyEnter>(t.out[5]));
  EXPECT_TRUE(std::holds_alternative<Engine::KeyEnd>(t.out[10]));
}

}  // namespace
}  // namespace Tolvane::App

namespace Tolvane::App {
namespace {

// The arrows are matched by keycode, so their release needs no scancode.
SDL_Event KeyUp(SDL_Keycode key, SDL_Scancode code = SDL_SCANCODE_UNKNOWN) {
  SDL_Event e = Key(key);
  e.type = SDL_KEYUP;
  e.key.keysym.scancode = code;
  return e;
}

// A press or release of the key at a place on the keyboard. The keycode is looked up from the
// scancode, so the two agree as they would in a real event.
SDL_Event Letter(SDL_Scancode code, bool down = true, std::uint16_t mod = 0) {
  SDL_Event e = Key(SDL_GetKeyFromScancode(code), mod);
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  return e;
}

// A stick or trigger reading. The controller id is 1 by default, the same as in Button and in the
// removal event, so that unplugging it concerns both.
SDL_Event Axis(SDL_GameControllerAxis axis, int value, SDL_JoystickID which = 1) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = which;
  e.caxis.axis = static_cast<std::uint8_t>(axis);
  // SDL's axis field has 16 bits. Without the clamp 32768 would wrap to -32768 and turn a push to
  // the right into one to the left.
  e.caxis.value = static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
  return e;
}

SDL_Event Button(SDL_GameControllerButton button, bool down = true) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = 1;
  e.cbutton.button = static_cast<std::uint8_t>(button);
  return e;
}

// The translator's events routed by a real interface to the player's steering.
struct Steering {
  // No surface size is set, because the keys and controller events fed here carry no position.
  InputTranslator translator;
  Engine::World world;
  // Members are initialised in the order they are declared, so world must stay above the two
  // references that are taken from it.
  Engine::UISystem& ui = world.Get<Engine::UISystem>();
  Core::PlayerInput& input =
      world.ActiveScene().CreateObject("touch area").AddComponent<Core::PlayerInput>();

  // Translates the events, queues what came out and runs one frame, so events given in one call
  // reach the interface in the same frame, and Movement can be read right after it.
  void Feed(std::initializer_list<SDL_Event> events) {
    std::vector<InputEvent> out;
    for (const SDL_Event& e : events) translator.Translate(e, out);
    for (InputEvent& e : out) ui.GetInputQueue().Push(std::move(e));
    world.RunFrame(1.0f / 60.0f);
  }
  Vector2 Movement() const { return input.MovementInput(); }
};

// Compares the parts within a tolerance, as diagonals go through square roots. The stick cases
// pass a wider one because their expected values are rounded to four decimals and their raw axes
// to whole numbers.
void ExpectNear(Vector2 seen, Vector2 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(seen.x, expected.x, tolerance);
  EXPECT_NEAR(seen.y, expected.y, tolerance);
}

// A quick flick of the mouse, or of a finger, that SDL reports as one long move, and then a hold:
// the runner goes the way of the flick, through the translator and the interface alike.
TEST(FlickSteering, AFlickDeliveredAsOneMoveAndHeldSteersItsWay) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
  };
  // 540x960 window and drawable; a window's y grows downwards, a finger's in shares of it.
  const std::vector<Case> cases = {
      {"mouse", {Mouse(SDL_MOUSEBUTTONDOWN, 270, 700), Mouse(SDL_MOUSEMOTION, 270, 650)}},
      {"finger",
       {Finger(SDL_FINGERDOWN, 3, 0.5f, 700.0f / 960.0f), Finger(SDL_FINGERMOTION, 3, 0.5f, 650.0f / 960.0f)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputTranslator translator;
    translator.SetSurface({540, 960}, {540, 960});
    // Unlike Steering, this scene needs a canvas and an area with a rectangle, since a pointer has
    // a position that must fall on something.
    Engine::World world;
    Engine::UISystem& ui = world.Get<Engine::UISystem>();
    // The interface gets the same size as the translator's drawable, so a position means the same
    // place to both.
    ui.SetScreenSize(540, 960);
    Engine::SceneObject& canvas = world.ActiveScene().CreateObject("canvas");
    canvas.AddComponent<Engine::Canvas>();
    Engine::SceneObject& area = world.ActiveScene().CreateObject("touch area", &canvas);
    // Anchors from corner to corner stretch the area over the canvas, so the press lands on it.
    area.AddComponent<Engine::UIRect>().SetAnchors({0, 0}, {1, 1});
    area.AddComponent<Engine::Image>();
    auto& input = area.AddComponent<Core::PlayerInput>();
    world.RunFrame(1.0f / 60.0f);
    std::vector<InputEvent> out;
    for (const SDL_Event& e : c.events) translator.Translate(e, out);
    // The press and the move are queued before the next frame runs, so the interface meets the
    // flick in one go, with no frame between the two. The pointer goes from 700 to 650 in window
    // units, 50 pixels upwards, hence (0, 1).
    for (InputEvent& e : out) ui.GetInputQueue().Push(std::move(e));
    // No event arrives in these ten frames and the pointer is never released: the direction has to
    // last through the hold.
    for (int frame = 0; frame < 10; ++frame) world.RunFrame(1.0f / 60.0f);
    EXPECT_NEAR(input.MovementInput().x, 0.0f, 1e-4f);
    EXPECT_NEAR(input.MovementInput().y, 1.0f, 1e-4f);
  }
}

TEST(KeyboardSteering, HeldKeysGiveTheDragsUnitDirection) {
  // Each part of a unit diagonal: 0.7071 squared, twice, makes 1.
  const float d = std::sqrt(0.5f);
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    Vector2 expected;
  };
  // Opposite keys add up to zero on their axis, so left, right and up leave (0, 1). With Up and W
  // both down, letting go of W leaves Up holding the way. Ctrl keeps a letter from being pressed
  // but not from being released: if it blocked the release too, D would stay held and the result
  // would be (1, 0).
  const std::vector<Case> cases = {
      {"nothing held", {}, {0, 0}},
      {"right arrow", {Key(SDLK_RIGHT)}, {1, 0}},
      {"W", {Letter(SDL_SCANCODE_W)}, {0, 1}},
      {"A", {Letter(SDL_SCANCODE_A)}, {-1, 0}},
      {"down arrow", {Key(SDLK_DOWN)}, {0, -1}},
      {"up and right: a diagonal no faster", {Key(SDLK_UP), Key(SDLK_RIGHT)}, {d, d}},
      {"S and A", {Letter(SDL_SCANCODE_S), Letter(SDL_SCANCODE_A)}, {-d, -d}},
      {"left and right cancel", {Key(SDLK_LEFT), Key(SDLK_RIGHT)}, {0, 0}},
      {"left, right and up", {Key(SDLK_LEFT), Key(SDLK_RIGHT), Key(SDLK_UP)}, {0, 1}},
      {"released keys stop", {Key(SDLK_RIGHT), KeyUp(SDLK_RIGHT)}, {0, 0}},
      {"one of two keys for a way let go",
       {Key(SDLK_UP), Letter(SDL_SCANCODE_W), Letter(SDL_SCANCODE_W, false)},
       {0, 1}},
      {"a repeat is no second press", {Key(SDLK_LEFT), Key(SDLK_LEFT, 0, true), KeyUp(SDLK_LEFT)}, {0, 0}},
      {"Ctrl+S is no step back", {Letter(SDL_SCANCODE_S, true, KMOD_LCTRL)}, {0, 0}},
      {"a letter let go with Ctrl held",
       {Letter(SDL_SCANCODE_D), Letter(SDL_SCANCODE_D, false, KMOD_LCTRL)},
       {0, 0}},
      {"the d-pad",
       {Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT), Button(SDL_CONTROLLER_BUTTON_DPAD_UP)},
       {-d, d}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Steering s;
    // One event a frame, so presses and releases are seen apart from each other. The fresh
    // Steering for each case keeps held keys from carrying over to the next.
    for (const SDL_Event& e : c.events) s.Feed({e});
    ExpectNear(s.Movement(), c.expected);
  }
}

TEST(KeyboardSteering, KeysHeldWhenTheWindowGoesAwayAreLetGo) {
  Steering s;
  // A key and the stick are both held, on different axes, so that either one left over would show
  // in the result.
  s.Feed({Key(SDLK_UP), Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767)});
  std::vector<InputEvent> out;
  s.translator.Cancel(out);
  // Cancel writes engine events, while Feed takes SDL ones, so these are queued by hand and the
  // frame is run here.
  for (InputEvent& e : out) s.ui.GetInputQueue().Push(std::move(e));
  s.world.RunFrame(1.0f / 60.0f);
  ExpectNear(s.Movement(), {0, 0});
  // The release that comes after the window is back must not trip anything, and a new press works.
  s.Feed({KeyUp(SDLK_UP), Key(SDLK_LEFT)});
  ExpectNear(s.Movement(), {-1, 0});
}

TEST(StickSteering, TheDeadZoneIsRoundAndTheReadingGrowsFromItsEdge) {
  const float zone = InputTranslator::StickDeadZone;
  struct Case {
    const char* name;
    int x, y;  // SDL's raw axes, y down
    Vector2 expected;
  };
  // The raw range is lopsided, -32768 to 32767, and both ends have to read as a full push of 1. A
  // corner has length 1.41 and is cut back to 1.
  const int full = 32767;
  const auto raw = [full](float share) { return static_cast<int>(std::lround(share * full)); };
  const std::vector<Case> cases = {
      {"at rest", 0, 0, {0, 0}},
      {"resting off centre", raw(0.15f), raw(-0.1f), {0, 0}},
      {"inside on the diagonal", raw(0.14f), raw(0.14f), {0, 0}},
      {"a slanting push keeps its slant", raw(0.6f), raw(0.15f), {0.5075f, -0.1269f}},
      {"just past the edge is slow", raw(zone + 0.04f), 0, {0.05f, 0}},
      {"half way", raw(0.6f), 0, {0.5f, 0}},
      {"pushed right over", full, 0, {1, 0}},
      {"pushed up (SDL's y is down)", 0, -32768, {0, 1}},
      {"a corner stays in the disc", full, full, {std::sqrt(0.5f), -std::sqrt(0.5f)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Steering s;
    // SDL reports the two axes in separate events. Feeding both in one call puts them before the
    // same frame, so the reading checked is that of the finished push.
    s.Feed({Axis(SDL_CONTROLLER_AXIS_LEFTX, c.x), Axis(SDL_CONTROLLER_AXIS_LEFTY, c.y)});
    ExpectNear(s.Movement(), c.expected, 1e-3f);
  }
}

TEST(StickSteering, KeysOutrankTheStickAndAnUnpluggedControllerLetsGo) {
  Steering s;
  s.Feed({Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768), Key(SDLK_UP)});
  // The key replaces the stick instead of being added to it: a mix of left and up would be a
  // diagonal.
  ExpectNear(s.Movement(), {0, 1});
  s.Feed({KeyUp(SDLK_UP)});
  // No new axis event was sent, so the translator must have kept the stick's last reading while
  // the key outranked it.
  ExpectNear(s.Movement(), {-1, 0});
  // The right stick and the triggers do not steer.
  s.Feed({Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767), Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767)});
  ExpectNear(s.Movement(), {-1, 0});
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  // The same id as in the Axis and Button events, so this is the controller that holds the stick
  // and the d-pad.
  removed.cdevice.which = 1;
  // The d-pad is pressed just before the controller goes. A d-pad still held would give (0, -1),
  // and a stick still held (-1, 0), so a zero shows that both were let go.
  s.Feed({Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN), removed});
  ExpectNear(s.Movement(), {0, 0});
}

TEST(InputTranslator, FocusKeysAndControllerButtons) {
  Translated t;
  // Ten events go in and eight come out: the repeat of Space and the release of A give nothing.
  // Tab does repeat, so walking through the controls goes on while it is held.
  t.Feed({Key(SDLK_TAB), Key(SDLK_TAB, KMOD_LSHIFT), Key(SDLK_TAB, 0, true), Key(SDLK_SPACE),
          Key(SDLK_SPACE, 0, true), Button(SDL_CONTROLLER_BUTTON_A), Button(SDL_CONTROLLER_BUTTON_B),
          Button(SDL_CONTROLLER_BUTTON_A, false), Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER),
          Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER)});
  ASSERT_EQ(t.out.size(), 8u);
  EXPECT_TRUE(std::holds_alternative<Engine::FocusNext>(t.out[0]));
  EXPECT_TRUE(std::holds_alternative<Engine::FocusPrevious>(t.out[1]));
  EXPECT_TRUE(std::holds_alternative<Engine::FocusNext>(t.out[2])) << "a held Tab walks on";
  EXPECT_TRUE(std::holds_alternative<Engine::KeySpace>(t.out[3]));
  EXPECT_TRUE(std::holds_alternative<Engine::KeyEnter>(t.out[4])) << "A presses as Enter does";
  EXPECT_TRUE(std::holds_alternative<Engine::KeyBack>(t.out[5]));
  EXPECT_TRUE(std::holds_alternative<Engine::FocusNext>(t.out[6]));
  EXPECT_TRUE(std::holds_alternative<Engine::FocusPrevious>(t.out[7]));
}

}  // namespace
}  // namespace Tolvane::App
