/*
 * Exercises the button, slider and toggle controls through setters and simulated pointer input,
 * checking values, listener calls and visuals. Each test gets a fresh UiScene, adds a control to
 * it, and records notifications in a vector that is compared whole, so an extra, missing or
 * misordered call fails. Raw pointer events are pushed first and a Frame is run before their
 * results are read, while Tap needs no Frame after it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace Engine {
namespace {

// Members initialise in declaration order, so the scene must stay first: the object is made in it,
// and the button on that object.
struct ButtonTest : ::testing::Test {
  UiScene s;
  SceneObject& object = s.Panel("button", {400, 400, 200, 100});
  Button& button = object.AddComponent<Button>();
  std::vector<std::string> calls;
  // Centre of the button: 400 + 200/2 = 500 and 400 + 100/2 = 450.
  void Tap() { s.Tap({500, 450}); }
};

TEST_F(ButtonTest, AClickRunsTheListenersInOrder) {
  button.Clicked().AddListener([&] { calls.push_back("first"); });
  button.Clicked().AddListener([&] { calls.push_back("second"); });
  Tap();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ButtonTest, ANonInteractableButtonTakesThePressButDoesNothing) {
  std::vector<PointerRecord> behind;
  s.canvasObject.AddComponent<PointerLog>(behind);
  button.Clicked().AddListener([&] { calls.push_back("click"); });
  button.SetInteractable(false);
  Tap();
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(behind.empty());  // the press does not fall through to the canvas
  // The second tap shows that the listener was still attached, so the earlier silence came from
  // the non-interactable state and not from a lost binding.
  button.SetInteractable(true);
  Tap();
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ButtonTest, RemoveAllListenersLeavesOnlyLaterOnes) {
  button.Clicked().AddListener([&] { calls.push_back("old"); });
  // Rebinding from inside a click, as a screen that binds its buttons would: the new listener
  // answers from the next click on.
  button.Clicked().AddListener([&] {
    button.Clicked().RemoveAllListeners();
    button.Clicked().AddListener([&] { calls.push_back("new"); });
  });
  // The first tap records "old" and rebinds. Were the new listener run within that same click, the
  // result would be old, new, new.
  Tap();
  Tap();
  EXPECT_EQ(calls, (std::vector<std::string>{"old", "new"}));
}

TEST_F(ButtonTest, TheTargetGraphicShowsTheState) {
  Image& image = *object.GetComponent<Image>();
  button.SetTargetGraphic(&image);
  const Selectable::ColorBlock colors = button.Colors();
  // No Frame has run yet: setting the target graphic must apply the tint at once, as
  // SetInteractable must further down.
  EXPECT_EQ(image.Tint(), colors.normal);
  s.Push(PointerDown{0, {500, 450}});
  s.Frame();
  EXPECT_TRUE(button.IsPressed());
  EXPECT_EQ(image.Tint(), colors.pressed);
  s.Push(PointerUp{0, {900, 900}});  // released elsewhere: no click, but no longer pressed
  s.Frame();
  EXPECT_EQ(image.Tint(), colors.normal);
  button.SetInteractable(false);
  EXPECT_EQ(image.Tint(), colors.disabled);
  // The tint multiplies the image's own colour when drawn and leaves GetColor as it was.
  EXPECT_EQ(image.DrawColor(), image.GetColor() * colors.disabled);
}

TEST(SliderValue, IsClampedRoundedAndNotifiedOnChange) {
  struct Case {
    const char* name;
    float min, max;
    bool whole;
    float set;
    float expected;
    bool notified;
  };
  const Case cases[] = {
      {"inside", 0, 1, false, 0.25f, 0.25f, true},
      {"above", 0, 1, false, 7.0f, 1.0f, true},
      {"below, already at the minimum", 0, 1, false, -3.0f, 0.0f, false},
      {"whole numbers round down", 0, 10, true, 3.4f, 3.0f, true},
      {"whole numbers round up", 0, 10, true, 3.6f, 4.0f, true},
      {"not a number", 0, 1, false, NAN, 0.0f, false},
      {"negative range", -5, -1, false, 0.0f, -1.0f, true},
  };
  for (const Case& c : cases) {
    UiScene s;
    Slider& slider = s.Box("slider", {0, 0, 100, 10}).AddComponent<Slider>();
    slider.SetMinValue(c.min);
    slider.SetMaxValue(c.max);
    slider.SetWholeNumbers(c.whole);
    // Start silently at the minimum. The rows that end there (-3 clamped to 0, and NaN, which is
    // refused) then count as no change and must not notify.
    slider.SetValueWithoutNotify(c.min);
    std::vector<float> heard;
    slider.ValueChanged().AddListener([&](float v) { heard.push_back(v); });
    slider.SetValue(c.set);
    EXPECT_FLOAT_EQ(slider.Value(), c.expected) << c.name;
    EXPECT_EQ(heard, c.notified ? std::vector<float>{c.expected} : std::vector<float>{}) << c.name;
  }
}

TEST(SliderValue, NarrowingTheRangeClampsAndNotifies) {
  UiScene s;
  Slider& slider = s.Box("slider", {0, 0, 100, 10}).AddComponent<Slider>();
  slider.SetMaxValue(8);
  slider.SetValue(6);
  // Listening starts after the value is 6, so only the clamp from 6 to 5 can be heard.
  std::vector<float> heard;
  slider.ValueChanged().AddListener([&](float v) { heard.push_back(v); });
  slider.SetMaxValue(5);
  EXPECT_EQ(heard, (std::vector<float>{5.0f}));
  EXPECT_FLOAT_EQ(slider.NormalizedValue(), 1.0f);
}

// A horizontal slider 800 wide from x = 100: a slide area filling it, a fill and a 40-wide handle.
struct SliderPointerTest : ::testing::Test {
  UiScene s;
  SceneObject& object = s.Panel("slider", {100, 100, 800, 50});
  Slider& slider = object.AddComponent<Slider>();
  SceneObject& area = s.world.ActiveScene().CreateObject("area", &object);
  UIRect& fill = s.world.ActiveScene().CreateObject("fill", &object).AddComponent<UIRect>();
  // Child of the slide area, not of the slider itself, while the fill hangs directly under the
  // slider.
  UIRect& handle = s.world.ActiveScene().CreateObject("handle", &area).AddComponent<UIRect>();
  std::vector<float> heard;

  void SetUp() override {
    area.AddComponent<UIRect>().FillParent();
    // No size of its own, so the fill measures exactly the slider's share: 200 by 50 at a value of
    // 0.25.
    fill.SetSizeDelta({0, 0});
    handle.SetSizeDelta({40, 0});
    handle.GetSceneObject().AddComponent<Image>();
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    slider.ValueChanged().AddListener([&](float v) { heard.push_back(v); });
  }
};

TEST_F(SliderPointerTest, PressingAndDraggingSetTheValueAndMoveTheParts) {
  // (300 - 100) / 800 = 0.25, which puts the fill's right edge and the handle's centre at x = 300.
  s.Push(PointerDown{0, {300, 120}});
  s.Frame();
  EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
  EXPECT_PRED2(NearRect, fill.ScreenRect(), (Rect{100, 100, 200, 50}));
  EXPECT_PRED2(NearPoint, handle.ScreenRect().Center(), (Vector2{300, 125}));

  s.Push(PointerMove{0, {700, 300}});  // leaving the slider vertically does not matter
  // (5000 - 100) / 800 is far above 1 and clamps to it. Both moves fall in one frame yet each is
  // heard, 0.75 then 1.0; the release at the same x adds nothing.
  s.Push(PointerMove{0, {5000, 300}});
  s.Push(PointerUp{0, {5000, 300}});
  s.Frame();
  EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
  EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.75f, 1.0f}));
  EXPECT_PRED2(NearRect, fill.ScreenRect(), (Rect{100, 100, 800, 50}));
}

TEST_F(SliderPointerTest, GrabbingTheHandleKeepsTheFingersOffset) {
  slider.SetValue(0.5f);  // handle centred on x = 500
  heard.clear();
  // The handle spans 480 to 520, so this grabs it 10 right of its centre. Jumping to the finger
  // would give 0.5125 and a notification.
  s.Push(PointerDown{0, {510, 120}});
  s.Frame();
  EXPECT_TRUE(heard.empty());
  // The offset of 10 is kept: the centre goes to 600, and (600 - 100) / 800 = 0.625.
  s.Push(PointerMove{0, {610, 120}});
  s.Frame();
  EXPECT_FLOAT_EQ(slider.Value(), 0.625f);
}

TEST_F(SliderPointerTest, DirectionAndWholeNumbersShapeThePointersValue) {
  struct Case {
    Slider::Direction direction;
    float x;
    float expected;
  };
  // Worked for x = 850: 750/800 of 4 is 3.75, rounded to 4. Right to left the share is reversed: x
  // = 880 leaves 0.025 of 4, or 0.1, rounded to 0.
  const Case cases[] = {
      {Slider::Direction::LeftToRight, 300, 1.0f},  // 0.25 of 0..4
      {Slider::Direction::LeftToRight, 850, 4.0f},
      {Slider::Direction::RightToLeft, 300, 3.0f},
      {Slider::Direction::RightToLeft, 880, 0.0f},
  };
  slider.SetMaxValue(4);
  slider.SetWholeNumbers(true);
  for (const Case& c : cases) {
    slider.SetDirection(c.direction);
    // Value 2 centres the handle on x = 500 in either direction, clear of every press, so no grab
    // offset applies. It is also no row's expected value, so an ignored press would fail.
    slider.SetValueWithoutNotify(2);
    s.Push(PointerDown{0, {c.x, 10 + 100}});
    s.Push(PointerUp{0, {c.x, 10 + 100}});
    s.Frame();
    EXPECT_FLOAT_EQ(slider.Value(), c.expected) << c.x;
  }
}

TEST(ToggleTest, AClickFlipsItAndTheCheckmarkFollows) {
  UiScene s;
  SceneObject& object = s.Panel("toggle", {0, 0, 100, 100});
  Toggle& toggle = object.AddComponent<Toggle>();
  Image& mark = s.world.ActiveScene().CreateObject("mark", &object).AddComponent<Image>();
  toggle.SetCheckmark(&mark);
  std::vector<bool> heard;
  toggle.ValueChanged().AddListener([&](bool on) { heard.push_back(on); });
  // Attaching the checkmark already hides it, because the toggle is off.
  EXPECT_FALSE(mark.Enabled());

  s.Tap({50, 50});
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_TRUE(mark.Enabled());
  toggle.SetIsOn(true);  // no change, no notification
  toggle.SetInteractable(false);
  // This tap must be ignored. If it flipped the toggle, three changes would be heard and the last
  // tap would leave it on.
  s.Tap({50, 50});
  toggle.SetInteractable(true);
  s.Tap({50, 50});
  EXPECT_FALSE(toggle.IsOn());
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace Engine
