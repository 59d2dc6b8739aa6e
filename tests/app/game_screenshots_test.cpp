// The game's screens at the phone's full 1080x1920 (the program's own window is half that), for
// docs/screenshots. Each script under tests/app/shots plays in a fresh game, from the saved game
// beside it when there is one (NAME.prefs.json), and its `screenshot` steps write their files into
// the folder TOLVANE_SHOTS_DIR names. Without it the test is skipped; take the pictures again with
//   TOLVANE_SHOTS_DIR=$PWD/docs/screenshots build/tests/app_tests --gtest_filter='GameScreenshots.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/frame_capture.h"
#include "app/headless_runner.h"
#include "app/project_services.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "content/game_automation.h"
#include "content/game_content.h"
#include "tests/app/offscreen_fixture.h"

namespace Tolvane::App::Testing {
namespace {

namespace fs = std::filesystem;

// Plays `script` in the game; "" when every step ran, else what failed.
std::string PlayForPictures(const fs::path& script, const fs::path& pictures, const fs::path& scratch) {
  auto steps = LoadScript(script.string());
  if (!steps) return steps.Error();
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  const fs::path prefs = fs::path(script).replace_extension(".prefs.json");
  if (fs::exists(prefs)) fs::copy_file(prefs, scratch / "prefs.json");
  ProjectServices services(scratch / "prefs.json");
  Engine::World world;
  world.GetRandom().Seed(7);
  services.BindInto(world);
  Content::LoadGame(world);
  WindowedOptions options = OffscreenOptions();
  options.window.width = 1080;
  options.window.height = 1920;
  WindowedRunner runner(world, options);
  ScriptHooks hooks;
  hooks.dumpState = [&world] { return Content::DumpState(world); };
  hooks.complete = [&world](std::string_view who) { return Content::CompleteLevel(world, who); };
  hooks.screenshot = [&runner, &pictures](const std::string& name) -> std::string {
    try {
      WritePng((pictures / name).string(), runner.DrawPicture());
      return "";
    } catch (const std::exception& error) {
      return error.what();
    }
  };
  ScriptRunner player(world, std::move(steps).Value(), hooks);
  if (const Engine::Status supported = player.CheckSupported(); !supported) return supported.Error();
  runner.Run(HeadlessLimits{}, std::nullopt, [&player] { return player.BeforeFrame(); });
  player.Stopped();
  return player.Failure().value_or("");
}

TEST(GameScreenshots, EveryShotScriptPlaysThrough) {
  const char* dir = std::getenv("TOLVANE_SHOTS_DIR");
  if (!dir) GTEST_SKIP() << "set TOLVANE_SHOTS_DIR to take the screenshots";
  const fs::path scratch = fs::temp_directory_path() / "tolvane_game_screenshots";
  for (const auto& entry : fs::directory_iterator(fs::path(TOLVANE_SOURCE_DIR) / "tests/app/shots")) {
    if (entry.path().extension() != ".txt") continue;
    EXPECT_EQ(PlayForPictures(entry.path(), dir, scratch), "") << entry.path().filename();
  }
  fs::remove_all(scratch);
}

}  // namespace
}  // namespace Tolvane::App::Testing
