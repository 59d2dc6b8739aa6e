// Building the largest level levels.json lists into the running game: what the start button
// waits for between the tap and the race. The level is made through the game's controller, as a
// race makes it (built, injected, every component created), and unloaded between runs (not timed).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "content/game_content.h"
#include "content/level_builder.h"
#include "content/level_file.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/di/injection_setup.h"
#include "engine/storage/memory_preference_store.h"
#include "game/flow/game_controller.h"

namespace {

using Tolvane::Content::LevelFile;

// The most platforms, then the longest track, then the most items.
const LevelFile& Largest(const std::vector<LevelFile>& levels) {
  auto size = [](const LevelFile& level) {
    std::size_t items = 0;
    for (int p = 0; p < static_cast<int>(level.platforms.size()); ++p) {
      for (int c = 0; c < Tolvane::Content::RUNNER_COLORS; ++c) {
        items += Tolvane::Content::ItemSpots(level, p, static_cast<Tolvane::Core::UnitColor>(c)).size();
      }
    }
    return std::make_tuple(level.platforms.size(), Tolvane::Content::TrackEnd(level), items);
  };
  return *std::max_element(levels.begin(), levels.end(),
                           [&](const LevelFile& a, const LevelFile& b) { return size(a) < size(b); });
}

void BM_BuildLargestListedLevel(benchmark::State& state) {
  const std::vector<LevelFile> levels =
      Tolvane::Content::LoadLevelList(Tolvane::Content::LevelsFolder() / "levels.json");
  const LevelFile& level = Largest(levels);
  state.SetLabel(level.source + ", " + std::to_string(level.platforms.size()) + " platforms");

  Engine::World world;
  Engine::MemoryPreferenceStore store;
  Engine::SetUpInjection(world).BindInstance<Engine::PreferenceStore>(store);
  Tolvane::Content::LoadGame(world);
  for (int i = 0; i < 2; ++i) world.RunFrame(1.0f / 60.0f);
  auto* controller = world.FindFirst<Tolvane::Flow::GameController>();
  controller->SetContent({{Tolvane::Content::LevelTemplate(level)}});

  for (auto _ : state) {
    controller->CreateNewLevel();
    state.PauseTiming();
    controller->DeloadCurrentLevel();
    world.RunFrame(1.0f / 60.0f);  // the unloaded level's objects go at the end of the frame
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildLargestListedLevel)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
