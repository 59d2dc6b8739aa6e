// The figures outside the race (the main screen's four runners, the shop's preview and its item
// models) wear the palette the player chose, as the race's runners do, and change with it.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/render/mesh_renderer.h"
#include "game/core/player_preferences.h"
#include "game/core/runner_palette.h"
#include "tests/content/game_fixture.h"

namespace Tolvane::Testing {
namespace {

using Core::ColourPalette;
using Core::RunnerPalette;
using Core::UnitColor;

struct MenuFiguresPalette : GameFixture {
  bool DelayStart() const override { return true; }

  // Whether any part of the named figure (inactive parts too: the worn skin's) shows the colour.
  bool Wears(std::string_view figure, const Engine::Color& colour) {
    for (Engine::MeshRenderer* r : Visible(figure).GetComponentsInChildren<Engine::MeshRenderer>(true)) {
      for (const auto& material : r->SharedMaterials()) {
        if (!material) continue;
        const Engine::Color c = material->GetColor();
        if (c.r == colour.r && c.g == colour.g && c.b == colour.b) return true;
      }
    }
    return false;
  }
  Core::PlayerPreferences& Preferences() {
    return Engine::ProjectContainer(world)->Resolve<Core::PlayerPreferences>();
  }
};

TEST_F(MenuFiguresPalette, TheMainScreensFiguresWearTheChosenPaletteAndFollowASwitch) {
  store.SetString("settings_colours", "ColourBlind");
  Start();
  struct Figure {
    const char* name;
    UnitColor colour;
  };
  const Figure figures[] = {{"RedRunner", UnitColor::Red}, {"BlueRunner", UnitColor::Blue},
                            {"GreenRunner", UnitColor::Green}, {"PurpleRunner", UnitColor::Purple}};
  for (const Figure& f : figures) {
    SCOPED_TRACE(f.name);
    EXPECT_TRUE(Wears(f.name, RunnerPalette::ColorOf(ColourPalette::ColourBlind, f.colour)));
    EXPECT_FALSE(Wears(f.name, RunnerPalette::ColorOf(ColourPalette::Standard, f.colour)));
  }
  Preferences().Colours.SetValue(ColourPalette::Standard);
  EXPECT_TRUE(Wears("RedRunner", RunnerPalette::ColorOf(ColourPalette::Standard, UnitColor::Red)));
}

TEST_F(MenuFiguresPalette, TheShopsPreviewAndItemsWearThePlayersColour) {
  store.SetString("settings_colours", "ColourBlind");
  Start();
  Seconds(1.0);
  Tap("ShopButton");
  Seconds(2.1);
  ASSERT_EQ(Dump()["scene"], "Shop");
  const Engine::Color player = RunnerPalette::ColorOf(ColourPalette::ColourBlind, UnitColor::Red);
  EXPECT_TRUE(Wears("PreviewCharacter", player));
  Tap("ItemsTabButton");
  Seconds(0.5);
  EXPECT_TRUE(Wears("PreviewItem", player));
}

}  // namespace
}  // namespace Tolvane::Testing
