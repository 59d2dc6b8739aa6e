#include "app/web/page_text_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text_input.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace Tolvane::App::Web {
namespace {

// A name field in the middle of the screen, and a panel that can be opened over it.
struct PageTextFieldTest : ::testing::Test {
  PageTextFieldTest() {
    scene.Panel("Field", {290, 900, 500, 120});
    field = &scene.world.ActiveScene().FindObject("Field")->AddComponent<Engine::TextInput>();
    field->SetCharacterLimit(8);
    field->EndEdit().AddListener([this](const std::string& text) { ended.push_back(text); });
    scene.Frame();
  }
  // The page input holds `text`, and a frame lets the game take it.
  std::string Typed(const std::string& text) {
    bridge.Replace(text, scene.ui);
    scene.Frame();
    return field->GetText();
  }

  Engine::UiScene scene;
  Engine::TextInput* field = nullptr;
  std::vector<std::string> ended;
  PageTextField bridge;
};

TEST_F(PageTextFieldTest, StandsOverTheFieldOnlyWhileNothingCoversIt) {
  auto placed = bridge.Find(scene.world, scene.ui);
  ASSERT_TRUE(placed.has_value());
  EXPECT_PRED2(Engine::NearRect, placed->rect, (Engine::Rect{290, 900, 500, 120}));
  EXPECT_FALSE(placed->focused);

  // A settings card opened over it takes the taps there.
  Engine::SceneObject& card = scene.Panel("Card", {200, 800, 700, 400});
  scene.Frame();
  EXPECT_FALSE(bridge.Find(scene.world, scene.ui).has_value());
  card.SetActive(false);
  scene.Frame();
  EXPECT_TRUE(bridge.Find(scene.world, scene.ui).has_value());

  field->GetSceneObject().SetActive(false);
  EXPECT_FALSE(bridge.Find(scene.world, scene.ui).has_value());
}

TEST_F(PageTextFieldTest, WhatThePageInputHoldsIsTypedByTheFieldsRules) {
  field->SetText("Player");
  ASSERT_TRUE(bridge.Find(scene.world, scene.ui).has_value());
  bridge.Replace("ignored", scene.ui);  // not focused: nothing typed
  scene.Frame();
  EXPECT_EQ(field->GetText(), "Player");

  ASSERT_TRUE(bridge.Focus(scene.ui));
  struct Case {
    const char* held;
    const char* kept;
  };
  const Case cases[] = {
      {"Zo\u00EB", "Zo\u00EB"},               // replaces what was there, by code points
      {"a\u0007b\nc", "abc"},                  // controls and line breaks never get in
      {"abcdefghijk", "abcdefgh"},             // cut at the field's limit
      {"", ""},                                // cleared
      {"\xC3\x28ok", "(ok"},                   // malformed bytes dropped
  };
  for (const Case& c : cases) EXPECT_EQ(Typed(c.held), c.kept) << c.held;
  EXPECT_EQ(bridge.Find(scene.world, scene.ui)->text, "(ok");
  EXPECT_TRUE(bridge.Find(scene.world, scene.ui)->focused);
  EXPECT_TRUE(ended.empty());
}

TEST_F(PageTextFieldTest, PuttingThePageInputAwayEndsTheEditOnce) {
  ASSERT_TRUE(bridge.Find(scene.world, scene.ui).has_value());
  ASSERT_TRUE(bridge.Focus(scene.ui));
  Typed("Ada");
  bridge.End(scene.ui);
  bridge.End(scene.ui);  // the page's blur after the game ended it itself
  EXPECT_EQ(ended, std::vector<std::string>{"Ada"});
  EXPECT_FALSE(field->IsFocused());
}

}  // namespace
}  // namespace Tolvane::App::Web
