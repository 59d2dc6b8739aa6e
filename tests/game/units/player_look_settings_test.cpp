// What the player's display settings change on a runner: the palette its colour materials are
// painted in, live when the choice changes, and the gentler bite flash.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/di/injection_setup.h"
#include "engine/render/primitive_mesh.h"
#include "engine/storage/memory_preference_store.h"
#include "game/core/player_preferences.h"
#include "game/core/runner_palette.h"
#include "game/units/grow_item_consume_effect.h"
#include "game/units/runner_paint.h"

namespace Tolvane::Units {
namespace {

using Core::ColourPalette;
using Core::RunnerPalette;
using Core::UnitColor;

struct PlayerLookTest : ::testing::Test {
  Engine::World world;
  Engine::MemoryPreferenceStore store;
  Core::PlayerPreferences* preferences = nullptr;
  std::array<std::shared_ptr<Engine::Material>, 4> colours;
  std::shared_ptr<Engine::Material> flash = std::make_shared<Engine::Material>("flash");
  std::shared_ptr<Engine::Material> soft = std::make_shared<Engine::Material>("soft");
  std::shared_ptr<Engine::Material> own = std::make_shared<Engine::Material>("own");
  Engine::SkinnedMeshRenderer* body = nullptr;
  GrowItemConsumeEffect* effect = nullptr;

  PlayerLookTest() {
    Engine::Container& project = Engine::SetUpInjection(world);
    project.BindInstance<Engine::PreferenceStore>(store);
    project.Bind<Core::PlayerPreferences>().AsSingle<Engine::PreferenceStore>();
    preferences = &project.Resolve<Core::PlayerPreferences>();
    for (auto& c : colours) c = std::make_shared<Engine::Material>("team", Engine::Color(1, 1, 1, 0.5f));
  }

  void Load() {
    world.RegisterScene(0, "Look", [this](Engine::Scene& scene) {
      Engine::SceneObject& level = scene.CreateUnbornObject("Level");
      level.AddComponent<RunnerPaint>().SetContent({colours});
      Engine::SceneObject& unit = scene.CreateUnbornObject("Unit");
      body = &unit.AddComponent<Engine::SkinnedMeshRenderer>(Engine::PrimitiveMesh::Capsule({}), own);
      effect = &unit.AddComponent<GrowItemConsumeEffect>();
      effect->SetContent({nullptr, flash, soft, {body}, {}});
    });
    world.LoadSceneNow(0);
    world.RunFrame(0.01f);
  }
  Engine::Color Paint(UnitColor c) const { return colours[static_cast<std::size_t>(c)]->GetColor(); }
};

TEST_F(PlayerLookTest, TheLevelIsPaintedInTheChosenPaletteAndRepaintedWhenItChanges) {
  preferences->Colours.SetValue(ColourPalette::ColourBlind);
  Load();
  for (UnitColor c : {UnitColor::Red, UnitColor::Blue, UnitColor::Green, UnitColor::Purple}) {
    const Engine::Color want = RunnerPalette::ColorOf(ColourPalette::ColourBlind, c);
    EXPECT_FLOAT_EQ(Paint(c).r, want.r) << ToString(c);
    EXPECT_FLOAT_EQ(Paint(c).g, want.g) << ToString(c);
    EXPECT_FLOAT_EQ(Paint(c).a, 0.5f) << "the material's own alpha stays";
  }
  preferences->Colours.SetValue(ColourPalette::Standard);
  EXPECT_FLOAT_EQ(Paint(UnitColor::Red).r, RunnerPalette::STANDARD[0].r);
  EXPECT_FLOAT_EQ(Paint(UnitColor::Red).g, RunnerPalette::STANDARD[0].g);
}

TEST_F(PlayerLookTest, ReducedFlashesShowTheSoftMaterialAndTheOwnOneStillReturns) {
  Load();
  effect->OnConsumed();
  EXPECT_EQ(body->SharedMaterial(), flash);
  preferences->ReducedFlashes.SetValue(true);
  effect->OnConsumed();
  EXPECT_EQ(body->SharedMaterial(), soft) << "the setting counts from the next bite on";
  for (int i = 0; i < 20; ++i) world.RunFrame(0.01f);
  EXPECT_EQ(body->SharedMaterial(), own);
}

}  // namespace
}  // namespace Tolvane::Units
