// The reward dial the player sees pays what it shows: wherever the arrow can point, the sector
// picture painted there is the one the victory screen built with that multiplier, and each label
// sits on a sector that pays what the label says.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "app/render/sprite_library.h"
#include "content/screens/screen_builders.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/victory_screen.h"

namespace Tolvane::App {
namespace {

using UI::Systems::Screens::Other::VictoryScreen;

constexpr float Degrees = 3.14159265f / 180.0f;

Engine::SceneObject* FindBelow(Engine::SceneObject& root, std::string_view name) {
  for (Engine::Transform* child : root.GetTransform().Children()) {
    if (child->GetSceneObject().Name() == name) return &child->GetSceneObject();
    if (Engine::SceneObject* found = FindBelow(child->GetSceneObject(), name)) return found;
  }
  return nullptr;
}

struct VictoryDial : ::testing::Test {
  Engine::World world;
  SpriteLibrary sprites;
  Engine::SceneObject* dial = nullptr;

  void SetUp() override {
    Engine::SceneObject& canvas = world.ActiveScene().CreateUnbornObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    Content::BuildVictoryScreen(canvas);
    dial = FindBelow(canvas, "Dial");
    ASSERT_NE(dial, nullptr);
  }

  // Whether the picture `sprite` is inked at `angle`, halfway out its ring (the sector pictures
  // share one frame: the dial's centre on the middle of the bottom edge).
  bool Inked(const std::string& sprite, float angle) {
    const AtlasSprite* picture = sprites.Find(sprite);
    EXPECT_NE(picture, nullptr) << sprite;
    if (!picture) return false;
    const AtlasImage& atlas = sprites.Atlas();
    const int x0 = static_cast<int>(picture->uv.u0 * static_cast<float>(atlas.Width()) + 0.5f);
    const int y0 = static_cast<int>(picture->uv.v0 * static_cast<float>(atlas.Height()) + 0.5f);
    const float half = picture->width * 0.5f;
    const float radius = 80.0f;
    const int x = static_cast<int>(half + radius * std::cos(angle * Degrees));
    const int y = static_cast<int>(picture->height - 1.0f - radius * std::sin(angle * Degrees));
    return atlas.Data()[static_cast<std::size_t>(y0 + y) * atlas.Width() + x0 + x] > 200;
  }

  // The names of the dial's sector objects inked at `angle`.
  std::vector<std::string> SectorsAt(float angle) {
    std::vector<std::string> names;
    for (const Engine::Transform* child : dial->GetTransform().Children()) {
      const Engine::SceneObject& object = child->GetSceneObject();
      if (object.Name().rfind("Sector", 0) != 0) continue;
      const auto* image = object.GetComponent<Engine::Image>();
      if (image && Inked(image->GetSprite().texture, angle)) names.push_back(object.Name());
    }
    return names;
  }
};

TEST_F(VictoryDial, EverySectorDrawnPaysTheMultiplierItIsBuiltWith) {
  int covered = 0;
  for (float angle = 1.0f; angle < 180.0f; angle += 1.0f) {
    const std::vector<std::string> names = SectorsAt(angle);
    ASSERT_LE(names.size(), 1u) << "sectors overlap at " << angle;
    if (names.empty()) continue;  // the gap between two sectors
    ++covered;
    EXPECT_EQ(names[0], "Sectorx" + std::to_string(VictoryScreen::MultiplierAt(angle))) << angle;
  }
  // Only the thin gaps between the sectors are bare.
  EXPECT_GT(covered, 160);
}

TEST_F(VictoryDial, EveryLabelSitsOnASectorThatPaysWhatItSays) {
  int labels = 0;
  for (const Engine::Transform* child : dial->GetTransform().Children()) {
    const Engine::SceneObject& object = child->GetSceneObject();
    const auto* text = object.GetComponent<Engine::Text>();
    if (!text || object.Name().rfind("Label", 0) != 0) continue;
    ++labels;
    const Engine::Vector2 at = object.GetComponent<Engine::UIRect>()->AnchoredPosition();
    const float angle = std::atan2(at.y, at.x) / Degrees;
    EXPECT_EQ(text->GetText(), "x" + std::to_string(VictoryScreen::MultiplierAt(angle))) << angle;
    const std::vector<std::string> names = SectorsAt(angle);
    ASSERT_EQ(names.size(), 1u) << "no single sector under the label at " << angle;
    EXPECT_EQ(names[0], "Sector" + text->GetText());
  }
  EXPECT_GT(labels, 0);
}

}  // namespace
}  // namespace Tolvane::App
