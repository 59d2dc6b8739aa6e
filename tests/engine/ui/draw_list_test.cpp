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
  a.GetTransform().SetParent(&b.GetTransform());  // the engine does not report this: seen next frame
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
