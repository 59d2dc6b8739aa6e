// A race in a real window (SDL's offscreen driver) recorded as it runs, with the mouse and the
// window's own events, and replayed headless in a second world.
#include "app/automation/race_recorder.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/automation/recording.h"
#include "app/automation/replay_runner.h"
#include "content/game_automation.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/di/injection_setup.h"
#include "engine/storage/memory_preference_store.h"
#include "engine/ui/ui_system.h"
#include "game/core/game_data_repository.h"
#include "tests/app/offscreen_fixture.h"

namespace Tolvane::App::Testing {
namespace {

namespace fs = std::filesystem;

// The game over a store in memory, started as the program starts it.
struct Game {
  Engine::MemoryPreferenceStore store;
  Engine::World world;
  std::string startRecord;

  // A fresh game at `level`, or one that starts from `saveRecord`.
  explicit Game(std::optional<int> level, const std::string& saveRecord = "") {
    if (!saveRecord.empty()) store.SetString(CoreLogic::GameDataRepository::PP_SAVE_DATA_KEY, saveRecord);
    Engine::SetUpInjection(world).BindInstance<Engine::PreferenceStore>(store);
    startRecord = Content::StartGame(world, level);
  }
  ReplayHooks Hooks() {
    return {[this] { return Content::StateHash(world); },
            [this](std::string_view who) { return Content::CompleteLevel(world, who); }};
  }
};

struct RecordedWindow : ::testing::Test {
  fs::path path =
      fs::temp_directory_path() / ("tolvane_race_recorder." + std::to_string(::getpid()) + ".txt");
  Game game{2};
  std::unique_ptr<WindowedRunner> runner;

  void SetUp() override { runner = std::make_unique<WindowedRunner>(game.world, OffscreenOptions()); }
  void TearDown() override { fs::remove(path); }

  void Steps(int count) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(runner->Step());
  }
  void PushWindowEvent(std::uint8_t what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = runner->Window().Id();
    e.window.event = what;
    SDL_PushEvent(&e);
  }
  // A mouse event at a point of the drawable (origin bottom left), which is the window's size here.
  void PushMouse(std::uint32_t type, Engine::Vector2 at) {
    SDL_Event e{};
    e.type = type;
    const int x = static_cast<int>(at.x);
    const int y = runner->Window().WindowSize().height - static_cast<int>(at.y);
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = runner->Window().Id();
      e.motion.state = SDL_BUTTON_LMASK;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.windowID = runner->Window().Id();
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
};

TEST_F(RecordedWindow, AMouseDragCutByThePauseReplaysHeadless) {
  RaceRecorder recorder(game.world, path, game.Hooks().stateHash);
  ASSERT_TRUE(recorder.Open());
  recorder.Begin(std::nullopt, game.startRecord);
  runner->SetRecorder(&recorder);

  Steps(20);  // the fade from the start is over
  const auto start = game.world.Get<Engine::UISystem>().VisibleElementRect("StartButton");
  ASSERT_TRUE(start);
  PushMouse(SDL_MOUSEBUTTONDOWN, start->Center());
  PushMouse(SDL_MOUSEBUTTONUP, start->Center());
  Steps(20);
  PushMouse(SDL_MOUSEBUTTONDOWN, {270.0f, 300.0f});
  Steps(2);
  PushMouse(SDL_MOUSEMOTION, {290.0f, 420.0f});
  Steps(10);
  // Away in the middle of the drag, and back.
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  Steps(3);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  runner->Run(HeadlessLimits{runner->FramesDrawn() + 15, std::nullopt});
  ASSERT_TRUE(recorder.Finish());

  const auto recording = LoadRecording(path);
  ASSERT_TRUE(recording) << recording.Error();
  bool routed = false;
  bool paused = false;
  for (const RecordedEntry& entry : recording.Value().entries) {
    routed = routed || std::holds_alternative<RoutedBetweenFrames>(entry.action);
    paused = paused || std::holds_alternative<PauseChange>(entry.action);
  }
  EXPECT_TRUE(routed && paused);

  Game replay(std::nullopt, recording.Value().saveRecord);
  const ReplayOutcome outcome = ReplayRecording(replay.world, recording.Value(), replay.Hooks());
  EXPECT_TRUE(outcome.Matched()) << outcome.difference;
  EXPECT_EQ(outcome.frames, recording.Value().frames);
}

}  // namespace
}  // namespace Tolvane::App::Testing
