// What the player's display settings change on a runner: the palette its colour materials are
// painted in, live when the choice changes, and the gentler bite flash.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "game/units/mark_pulse.h"
#include "game/units/runner_paint.h"

namespace Tolvane::Units {
namespace {

using Core::ColourPalette;
using Core::RunnerPalette;
using Core::UnitColor;

// A level with the paint and the pulse, and one runner with the bite flash. The preferences exist
// before any scene does, so a test can choose settings first and call Load afterwards, or change
// them while the level runs.
struct PlayerLookTest : ::testing::Test {
  Engine::World world;
  Engine::MemoryPreferenceStore store;
  Core::PlayerPreferences* preferences = nullptr;
  std::array<std::shared_ptr<Engine::Material>, 4> colours;
  std::shared_ptr<Engine::Material> flash = std::make_shared<Engine::Material>("flash");
  std::shared_ptr<Engine::Material> soft = std::make_shared<Engine::Material>("soft");
  std::shared_ptr<Engine::Material> own = std::make_shared<Engine::Material>("own");
  std::shared_ptr<Engine::Material> rim = std::make_shared<Engine::Material>("rim", Engine::Color(1, 1, 1, 1));
  Engine::SkinnedMeshRenderer* body = nullptr;
  GrowItemConsumeEffect* effect = nullptr;

  // The preferences are bound as a single instance, so the object resolved here is the one the
  // scene's components are given, and a value set by a test reaches them.
  PlayerLookTest() {
    Engine::Container& project = Engine::SetUpInjection(world);
    project.BindInstance<Engine::PreferenceStore>(store);
    project.Bind<Core::PlayerPreferences>().AsSingle<Engine::PreferenceStore>();
    preferences = &project.Resolve<Core::PlayerPreferences>();
    // White at half alpha: painting has to replace the colour but leave 0.5 standing, which an
    // alpha of 1 could not show.
    for (auto& c : colours) c = std::make_shared<Engine::Material>("team", Engine::Color(1, 1, 1, 0.5f));
  }

  void Load() {
    world.RegisterScene(0, "Look", [this](Engine::Scene& scene) {
      Engine::SceneObject& level = scene.CreateUnbornObject("Level");
      level.AddComponent<RunnerPaint>().SetContent({colours});
      level.AddComponent<MarkPulse>().SetContent({rim});
      Engine::SceneObject& unit = scene.CreateUnbornObject("Unit");
      body = &unit.AddComponent<Engine::SkinnedMeshRenderer>(Engine::PrimitiveMesh::Capsule({}), own);
      effect = &unit.AddComponent<GrowItemConsumeEffect>();
      // The flash material comes before the soft one, then the bodies; the list of heads stays
      // empty.
      effect->SetContent({nullptr, flash, soft, {body}, {}});
    });
    world.LoadSceneNow(0);
    world.RunFrame(0.01f);
  }
  // Holds for the four team colours only, since the array has four places and the colour is the
  // index.
  Engine::Color Paint(UnitColor c) const { return colours[static_cast<std::size_t>(c)]->GetColor(); }
};

// The palette is chosen before Load to test the first painting, then changed on the running level
// to test the repainting.
TEST_F(PlayerLookTest, TheLevelIsPaintedInTheChosenPaletteAndRepaintedWhenItChanges) {
  preferences->Colours.SetValue(ColourPalette::ColourBlind);
  Load();
  for (UnitColor c : {UnitColor::Red, UnitColor::Blue, UnitColor::Green, UnitColor::Purple}) {
    const Engine::Color want = RunnerPalette::ColorOf(ColourPalette::ColourBlind, c);
    EXPECT_FLOAT_EQ(Paint(c).r, want.r) << ToString(c);
    EXPECT_FLOAT_EQ(Paint(c).g, want.g) << ToString(c);
    EXPECT_FLOAT_EQ(Paint(c).a, 0.5f) << "the material's own alpha stays";
  }
  // No frame runs between this change and the checks, so the repainting has to happen within
  // SetValue itself.
  preferences->Colours.SetValue(ColourPalette::Standard);
  EXPECT_FLOAT_EQ(Paint(UnitColor::Red).r, RunnerPalette::STANDARD[0].r);
  EXPECT_FLOAT_EQ(Paint(UnitColor::Red).g, RunnerPalette::STANDARD[0].g);
}

// The second bite comes while the first flash is still on. It must switch to the soft material and
// still remember the runner's own one, not the flash, as the one to put back.
TEST_F(PlayerLookTest, ReducedFlashesShowTheSoftMaterialAndTheOwnOneStillReturns) {
  Load();
  effect->OnConsumed();
  EXPECT_EQ(body->SharedMaterial(), flash);
  preferences->ReducedFlashes.SetValue(true);
  effect->OnConsumed();
  EXPECT_EQ(body->SharedMaterial(), soft) << "the setting counts from the next bite on";
  // Twenty frames of 10 ms make 0.2 s, enough for the flash to be over.
  for (int i = 0; i < 20; ++i) world.RunFrame(0.01f);
  EXPECT_EQ(body->SharedMaterial(), own);
}

// The rim of the player's marks eases down and back up once a period; with reduced flashes it
// moves slower and never as far, and is never brighter than its own colour.
TEST_F(PlayerLookTest, TheOwnMarksRimPulsesAndReducedFlashesSoftenIt) {
  Load();
  struct Run {
    bool soft;
    float period, dimmest;
  };
  // Each run has its own period and lowest brightness: first the full pulse, then the soft one.
  for (const Run run : {Run{false, MarkPulse::PERIOD, MarkPulse::DIMMEST},
                        Run{true, MarkPulse::SOFT_PERIOD, MarkPulse::SOFT_DIMMEST}}) {
    SCOPED_TRACE(run.soft);
    preferences->ReducedFlashes.SetValue(run.soft);
    // Started at the opposite ends, so the first sample already replaces both unless it lies
    // exactly on one.
    float darkest = 1.0f, brightest = 0.0f;
    // Over one period from a fresh start, in steps of 10 ms.
    const double start = world.GetTime().GameTime();
    while (world.GetTime().GameTime() - start < run.period) {
      world.RunFrame(0.01f);
      // The rim starts out white, so its red channel reads directly as the share of full
      // brightness.
      const float r = rim->GetColor().r;
      darkest = std::min(darkest, r);
      brightest = std::max(brightest, r);
      EXPECT_FLOAT_EQ(rim->GetColor().a, 1.0f);
    }
    // Samples lie 10 ms apart and may step over the exact lowest point, hence the tolerance; the
    // bound on the brightest value leaves the same room.
    EXPECT_NEAR(darkest, run.dimmest, 0.01f);
    EXPECT_LE(brightest, 1.0f);
    EXPECT_GT(brightest, 0.99f);
  }
}

}  // namespace
}  // namespace Tolvane::Units
