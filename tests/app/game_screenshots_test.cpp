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

#include "app/render/frame_capture.h"
#include "app/automation/headless_runner.h"
#include "app/interface/project_services.h"
#include "app/automation/script.h"
#include "app/automation/script_runner.h"
#include "content/game_automation.h"
#include "content/game_content.h"
#include "tests/app/offscreen_fixture.h"

namespace Tolvane::App::Testing {
namespace {

namespace fs = std::filesystem;

// Plays `script` in the game; "" when every step ran, else what failed. Each picture is named
// as the script names it, with `suffix` before its extension.
std::string PlayForPictures(const fs::path& script, const fs::path& pictures, const fs::path& scratch,
                            int width = 1080, int height = 1920, const std::string& suffix = "") {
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
  options.window.width = width;
  options.window.height = height;
  WindowedRunner runner(world, options);
  ScriptHooks hooks;
  hooks.dumpState = [&world] { return Content::DumpState(world); };
  hooks.complete = [&world](std::string_view who) { return Content::CompleteLevel(world, who); };
  hooks.screenshot = [&runner, &pictures, &suffix](const std::string& name) -> std::string {
    try {
      const fs::path file(name);
      WritePng((pictures / (file.stem().string() + suffix + file.extension().string())).string(),
               runner.DrawPicture());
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

// The race screen at two phone shapes, the window a phone's own size: 9:16 and 19.5:9.
TEST(GameScreenshots, TheRaceScreenAtPhoneShapes) {
  const char* dir = std::getenv("TOLVANE_SHOTS_DIR");
  if (!dir) GTEST_SKIP() << "set TOLVANE_SHOTS_DIR to take the screenshots";
  const fs::path scratch = fs::temp_directory_path() / "tolvane_race_screenshots";
  struct Shape {
    int width, height;
    const char* suffix;
  };
  for (const Shape shape : {Shape{540, 960, "_9x16"}, Shape{444, 960, "_19x9"}}) {
    for (const auto& entry : fs::directory_iterator(fs::path(TOLVANE_SOURCE_DIR) / "tests/app/race_shots")) {
      if (entry.path().extension() != ".txt") continue;
      EXPECT_EQ(PlayForPictures(entry.path(), dir, scratch, shape.width, shape.height, shape.suffix), "")
          << entry.path().filename() << shape.suffix;
    }
  }
  fs::remove_all(scratch);
}

}  // namespace
}  // namespace Tolvane::App::Testing
