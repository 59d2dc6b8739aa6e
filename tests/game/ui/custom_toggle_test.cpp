// The switch flips and notifies on every tap and every assignment, showing the sprite of its state.
#include "game/ui/custom_toggle.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"

namespace Tolvane::UI {
namespace {

TEST(CustomToggle, EveryTapAndEveryAssignmentNotifiesAndShowsTheState) {
  Engine::World world;
  Engine::SceneObject& o = world.ActiveScene().CreateObject("SoundToggle");
  auto& image = o.AddComponent<Engine::Image>(Engine::Sprite{"as placed"});
  auto& toggle = o.AddComponent<CustomToggle>();
  // The toggle starts on. The last two fields are the tints for on and off, left empty here.
  toggle.SetContent({true, Engine::Sprite{"on"}, Engine::Sprite{"off"}, &image, {}, {}});
  std::vector<bool> heard;
  Engine::Connection listening = toggle.ValueChanged.Connect([&](bool on) { heard.push_back(on); });

  EXPECT_TRUE(toggle.IsOn());
  EXPECT_EQ(image.GetSprite().texture, "as placed");  // untouched until the first change
  toggle.OnPointerClick({});
  EXPECT_FALSE(toggle.IsOn());
  EXPECT_EQ(image.GetSprite().texture, "off");
  toggle.OnPointerClick({});
  EXPECT_EQ(image.GetSprite().texture, "on");
  toggle.SetIsOn(true);  // the same value still notifies
  toggle.SetIsOn(false);
  // From on, the taps give false and true, assigning true gives a second true, and assigning false
  // gives false. A listener that assigns the value back would therefore set off another
  // notification.
  EXPECT_EQ(heard, (std::vector<bool>{false, true, true, false}));
  EXPECT_EQ(image.GetSprite().texture, "off");
}

TEST(CustomToggle, TintsOfItsOwnFollowTheStateAndWithoutThemTheColourStays) {
  Engine::World world;
  Engine::SceneObject& o = world.ActiveScene().CreateObject("VibrationToggle");
  auto& image = o.AddComponent<Engine::Image>(Engine::Sprite{"as placed"});
  image.SetColor(Engine::Color::White());
  auto& tinted = o.AddComponent<CustomToggle>();
  const Engine::Color green(0.2f, 0.8f, 0.4f), grey(0.5f, 0.5f, 0.55f);
  tinted.SetContent({true, Engine::Sprite{"on"}, Engine::Sprite{"off"}, &image, green, grey});
  // Off shows the second tint, grey, and on shows the first, green, whether the change comes from
  // an assignment or a tap.
  tinted.SetIsOn(false);
  EXPECT_EQ(image.GetColor(), grey);
  tinted.OnPointerClick({});
  EXPECT_EQ(image.GetColor(), green);

  // A second toggle shares the image, which the first has left green. An empty tint means the
  // colour is left alone, not reset, while the sprite still changes to off.
  auto& plain = o.AddComponent<CustomToggle>();
  plain.SetContent({true, Engine::Sprite{"on"}, Engine::Sprite{"off"}, &image, {}, {}});
  plain.SetIsOn(false);
  EXPECT_EQ(image.GetColor(), green);
  EXPECT_EQ(image.GetSprite().texture, "off");
}

}  // namespace
}  // namespace Tolvane::UI
