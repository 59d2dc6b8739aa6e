// The program's autopilot: its flag, and the game playing itself level after level.
#include "app/automation/autopilot_driver.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/interface/command_line.h"
#include "app/automation/headless_runner.h"
#include "content/game_automation.h"
#include "content/game_content.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/di/injection_setup.h"
#include "engine/input/input_event.h"
#include "engine/ui/ui_system.h"
#include "engine/storage/memory_preference_store.h"
#include "game/core/game_data_repository.h"

namespace Tolvane::App {
namespace {

TEST(AutopilotCommandLine, TakesASkillFromZeroToOne) {
  const std::vector<std::pair<std::vector<const char*>, float>> good{
      {{"--autopilot", "0"}, 0.0f}, {{"--autopilot", "1"}, 1.0f}, {{"--autopilot=0.7"}, 0.7f}};
  for (const auto& [args, skill] : good) {
    const auto r = ParseCommandLine(args);
    ASSERT_TRUE(r.options) << args[0] << ": " << r.error;
    EXPECT_FLOAT_EQ(r.options->autopilot.value_or(-1.0f), skill);
  }
  const std::vector<std::vector<const char*>> bad{
      {"--autopilot"},        {"--autopilot", "1.5"},  {"--autopilot", "-0.1"},
      {"--autopilot", "nan"}, {"--autopilot", "good"}, {"--autopilot", "0.5", "--sandbox"}};
  for (const auto& args : bad) {
    const auto r = ParseCommandLine(args);
    EXPECT_FALSE(r.options) << args.back();
    EXPECT_FALSE(r.error.empty());
  }
  EXPECT_FALSE(ParseCommandLine(std::vector<const char*>{}).options->autopilot);
}

// The game as the program starts it, over a store in memory, with the autopilot on.
struct AutopilotGame {
  AutopilotDriver::Settings settings{1.0f};  // outlives the world, which hands it out
  Engine::MemoryPreferenceStore store;
  Engine::World world;
  std::optional<AutopilotDriver> driver;

  explicit AutopilotGame(bool pressesScreens) {
    world.GetRandom().Seed(3);
    Engine::SetUpInjection(world).BindInstance<Engine::PreferenceStore>(store);
    Content::LoadGame(world);
    driver.emplace(world, settings, pressesScreens);
  }
  void Run(double seconds) {
    RunHeadless(world, {std::nullopt, world.GetTime().GameTime() + seconds}, nullptr, [this] {
      driver->BeforeFrame();
      return true;
    });
  }
  void RunFrames(std::uint64_t frames) {
    RunHeadless(world, {frames, std::nullopt}, nullptr, [this] {
      driver->BeforeFrame();
      return true;
    });
  }
  int Level() { return Engine::ProjectContainer(world)->Resolve<CoreLogic::GameDataRepository>().Level; }
};

TEST(AutopilotDriver, OnItsOwnItPlaysOneLevelAfterAnother) {
  AutopilotGame game(true);
  // Two races of 40 s or more, each with its finish and result screen.
  game.Run(150.0);
  // Start, a race won, the loot box or victory pressed on, the main screen, start again...
  EXPECT_GE(game.Level(), 3);
  EXPECT_EQ(Content::DumpState(game.world)["autopilot"]["skill"], 1.0f);
}

// The pause menu holds game time, so a demo paused there (the window lost its focus) must not
// wait for game time to pass before it taps on.
TEST(AutopilotDriver, APausedDemoResumesItsRace) {
  AutopilotGame game(true);
  game.Run(8.0);
  auto& ui = game.world.Get<Engine::UISystem>();
  ASSERT_TRUE(ui.VisibleElementRect("PauseButton")) << "no race running after 8 s";
  ui.GetInputQueue().Push(Engine::KeyBack{});  // the autopilot's finger is down: a tap would not count
  RunHeadless(game.world, {2, std::nullopt}, nullptr, [] { return true; });  // the driver looks away
  ASSERT_TRUE(ui.VisibleElementRect("ResumeButton")) << "the pause menu did not open";
  const double pausedAt = game.world.GetTime().GameTime();
  game.RunFrames(30);
  EXPECT_FALSE(ui.VisibleElementRect("ResumeButton"));
  EXPECT_GT(game.world.GetTime().GameTime(), pausedAt);
}

TEST(AutopilotDriver, WithAScriptDrivingTheScreensItTouchesNone) {
  AutopilotGame game(false);
  game.Run(5.0);
  const nlohmann::json state = Content::DumpState(game.world);
  EXPECT_EQ(state["screens"]["shown"], nlohmann::json{"Main"});
  EXPECT_EQ(state["level"], nullptr);
  EXPECT_EQ(state["autopilot"]["goal"], "idle");
}

}  // namespace
}  // namespace Tolvane::App
