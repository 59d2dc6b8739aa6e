#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace Engine {
namespace {

TEST(DrawList, ListsVisibleElementsBackToFrontWithWhatTheRendererNeeds) {
  UiScene s;
  s.ui.SetScreenSize(540, 960);
  SceneObject& overlay = s.Canvas2("overlay", 5);
  s.Panel("popup", {0, 0, 100, 100}, &overlay);
  SceneObject& background = s.Panel("background", {0, 0, 1080, 1920});
  background.GetComponent<Image>()->SetSprite({"ui/back", {0, 0, 0.5f, 0.5f}});
  background.GetComponent<Image>()->SetColor({1, 0, 0, 1});
  SceneObject& buttonObject = s.Panel("button", {100, 200, 400, 100});
  Button& button = buttonObject.AddComponent<Button>();
  button.SetTargetGraphic(buttonObject.GetComponent<Image>());
  button.SetInteractable(false);
  Text& label = s.world.ActiveScene().CreateObject("label", &buttonObject).AddComponent<Text>("PLAY");
  s.world.ActiveScene().FindObject("label")->AddComponent<UIRect>().FillParent();
  label.SetFontSize(60);
  label.SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Top);
  s.Panel("invisible", {0, 0, 10, 10}).GetComponent<Image>()->SetColor(Color::Clear());
  s.Panel("inactive", {0, 0, 10, 10}).SetActive(false);
  s.Panel("disabled", {0, 0, 10, 10}).GetComponent<Image>()->SetEnabled(false);
  s.Frame();

  std::vector<UIDrawItem> items;
  s.ui.CollectDrawList(items);
  std::vector<std::string> order;
  for (const UIDrawItem& item : items) order.push_back(item.source->Name());
  EXPECT_EQ(order, (std::vector<std::string>{"background", "button", "label", "popup"}));

  const UIDrawItem& back = items[0];
  EXPECT_EQ(back.kind, UIDrawKind::Image);
  EXPECT_EQ(back.screenRect, (Rect{0, 0, 540, 960}));
  EXPECT_EQ(back.sprite->texture, "ui/back");
  EXPECT_EQ(back.color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(items[1].color, button.Colors().disabled);  // the state tint is in the colour
  const UIDrawItem& text = items[2];
  EXPECT_EQ(text.kind, UIDrawKind::Text);
  EXPECT_EQ(text.text, "PLAY");
  EXPECT_FLOAT_EQ(text.fontSize, 30.0f);  // screen pixels at half scale
  EXPECT_EQ(text.horizontal, HorizontalAlignment::Left);
  EXPECT_EQ(text.vertical, VerticalAlignment::Top);
  EXPECT_EQ(text.screenRect, (Rect{50, 100, 200, 50}));
  EXPECT_EQ(text.caretIndex, -1);
}

TEST(DrawList, FollowsTheTreeAsItChanges) {
  UiScene s;
  SceneObject& a = s.Panel("a", {0, 0, 10, 10});
  SceneObject& b = s.Panel("b", {0, 0, 10, 10});
  std::vector<UIDrawItem> items;
  const auto names = [&] {
    s.ui.CollectDrawList(items);
    std::vector<std::string> out;
    for (const UIDrawItem& item : items) out.push_back(item.source->Name());
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "b"}));
  a.GetTransform().SetParent(&b.GetTransform());  // seen at the next layout
  s.Frame();
  EXPECT_EQ(names(), (std::vector<std::string>{"b", "a"}));
  s.world.Destroy(b);
  s.Frame();
  EXPECT_TRUE(names().empty());
  s.canvasObject.GetComponent<Canvas>()->SetEnabled(false);
  s.Panel("c", {0, 0, 10, 10});
  EXPECT_TRUE(names().empty());
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// A dial's needle: its picture turns about its pivot with its object's z angle, and children turn
// with it; where it can be pressed does not change.
TEST(DrawList, AnElementTurnsItsPictureAndItsChildrenAboutItsPivot) {
  UiScene s;
  s.ui.SetScreenSize(1080, 1920);
  SceneObject& needle = s.Panel("needle", {500, 500, 100, 200});
  needle.GetComponent<UIRect>()->SetPivot({0.5f, 0.0f});  // the hub at the bottom middle
  needle.GetComponent<UIRect>()->SetAnchoredPosition({550, 500});
  SceneObject& tip = s.Panel("tip", {0, 180, 100, 20}, &needle);
  needle.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  s.Frame();

  std::vector<UIDrawItem> items;
  s.ui.CollectDrawList(items);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_FLOAT_EQ(items[0].turn.degrees, 90.0f);
  // A quarter turn counterclockwise about the hub: the top middle swings round to the left.
  EXPECT_TRUE(NearPoint(items[0].turn.Apply({550, 700}), {350, 500}));
  EXPECT_TRUE(NearPoint(items[0].turn.Apply({550, 500}), {550, 500}));
  EXPECT_TRUE(NearPoint(items[1].turn.Apply({550, 690}), {360, 500}));
  // Turning both ways adds up, each about its own pivot.
  tip.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
  s.Frame();
  s.ui.CollectDrawList(items);
  // (550, 690) goes a quarter clockwise about the tip's corner (500, 680) to (510, 630), then a
  // quarter counterclockwise about the hub to (420, 460).
  EXPECT_TRUE(NearPoint(items[1].turn.Apply({550, 690}), {420, 460}));
  EXPECT_TRUE(NearPoint(items[0].turn.Apply({550, 700}), {350, 500}));
  EXPECT_TRUE(NearRect(needle.GetComponent<UIRect>()->ScreenRect(), {500, 500, 100, 200}));
  EXPECT_EQ(s.ui.Raycast({550, 690}), &tip);

  needle.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  tip.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  s.Frame();
  s.ui.CollectDrawList(items);
  EXPECT_TRUE(items[0].turn.IsNone());
}

}  // namespace
}  // namespace Engine
