// The runner colours as a real race frame shows them, lit and shaded, to players with red-green
// colour blindness. Each runner colour's pixels are found by painting its material a key colour
// for one extra picture of the same frame: the pixels that change are that colour's runner, food
// and barricades. Their median colour, simulated for deuteranopia and protanopia, is set against
// the player's by CIEDE2000.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "app/render/frame_capture.h"
#include "app/automation/headless_runner.h"
#include "app/interface/project_services.h"
#include "app/automation/script.h"
#include "app/automation/script_runner.h"
#include "content/game_automation.h"
#include "content/game_content.h"
#include "game/units/runner_paint.h"
#include "tests/app/offscreen_fixture.h"
#include "tools/colour_vision.h"

namespace Tolvane::App::Testing {
namespace {

namespace fs = std::filesystem;
namespace Vision = Tools::ColourVision;
using CoreLogic::UnitColor;
using InteractableObjects::Units::RunnerPaint;

constexpr std::array<UnitColor, 4> RUNNERS{UnitColor::Red, UnitColor::Blue, UnitColor::Green, UnitColor::Purple};

struct Seen {
  std::array<Vision::Rgb, 4> colour{};  // by UnitColor: the median of its pixels
  std::array<std::size_t, 4> pixels{};
};

// The median of the picture's pixels that the key colour changed.
Vision::Rgb MedianWhereChanged(const Image& picture, const Image& keyed, std::size_t& count) {
  std::array<std::vector<int>, 3> channels;
  for (std::size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
    int change = 0;
    for (std::size_t c = 0; c < 3; ++c) change += std::abs(picture.rgba[i + c] - keyed.rgba[i + c]);
    if (change < 60) continue;
    for (std::size_t c = 0; c < 3; ++c) channels[c].push_back(picture.rgba[i + c]);
  }
  count = channels[0].size();
  Vision::Rgb median{};
  for (std::size_t c = 0; c < 3 && count > 0; ++c) {
    auto middle = channels[c].begin() + static_cast<std::ptrdiff_t>(count / 2);
    std::nth_element(channels[c].begin(), middle, channels[c].end());
    median[c] = *middle / 255.0;
  }
  return median;
}

// Level 1 a second into its race, in the palette the preference file names.
Seen RaceColours(const std::string& palette) {
  const fs::path scratch = fs::temp_directory_path() / ("tolvane_race_palette_" + palette);
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  std::ofstream(scratch / "prefs.json") << R"({"settings_colours": ")" << palette << R"("})";
  ProjectServices services(scratch / "prefs.json");
  Engine::World world;
  world.GetRandom().Seed(7);
  services.BindInto(world);
  Content::LoadGame(world);
  WindowedRunner runner(world, OffscreenOptions());
  auto steps = ParseScript(
      "frames 3\nuntil /blackout/covered == false 2\nwait 0.5\ntap StartButton\nuntil /level/running == true 2\n"
      "wait 1\nscreenshot race.png\n");
  EXPECT_TRUE(steps) << steps.Error();
  Seen seen;
  ScriptHooks hooks;
  hooks.dumpState = [&world] { return Content::DumpState(world); };
  hooks.screenshot = [&](const std::string&) -> std::string {
    RunnerPaint* paint = world.FindFirst<RunnerPaint>();
    if (!paint) return "the race has no runner paint";
    const Image picture = runner.DrawPicture();
    for (UnitColor colour : RUNNERS) {
      const auto index = static_cast<std::size_t>(colour);
      const auto& material = paint->GetContent().materials[index];
      if (!material) return "a runner colour has no material";
      const Engine::Color kept = material->GetColor();
      material->SetColor(Engine::Color{1.0f, 0.0f, 1.0f, kept.a});
      const Image keyed = runner.DrawPicture();
      material->SetColor(kept);
      seen.colour[index] = MedianWhereChanged(picture, keyed, seen.pixels[index]);
    }
    return "";
  };
  ScriptRunner player(world, std::move(steps).Value(), hooks);
  runner.Run(HeadlessLimits{}, std::nullopt, [&player] { return player.BeforeFrame(); });
  player.Stopped();
  EXPECT_EQ(player.Failure().value_or(""), "");
  fs::remove_all(scratch);
  return seen;
}

double Difference(const Vision::Rgb& one, const Vision::Rgb& two, const Vision::Matrix* vision) {
  if (!vision) return Vision::DeltaE2000(Vision::ToLab(one), Vision::ToLab(two));
  return Vision::DeltaE2000(Vision::ToLab(Vision::Simulate(one, *vision)),
                            Vision::ToLab(Vision::Simulate(two, *vision)));
}

struct Sight {
  const char* name;
  const Vision::Matrix* matrix;
};
constexpr std::array<Sight, 3> SIGHTS{Sight{"normal", nullptr}, Sight{"deuteranopia", &Vision::DEUTERANOPIA},
                                      Sight{"protanopia", &Vision::PROTANOPIA}};

TEST(RacePalettePicture, ThePlayerStandsApartFromEveryRivalInTheColourBlindPalette) {
  constexpr double APART = 20.0;  // as the palette's own values are held to
  const Seen seen = RaceColours("ColourBlind");
  for (UnitColor colour : RUNNERS) ASSERT_GT(seen.pixels[static_cast<std::size_t>(colour)], 200u) << ToString(colour);
  const Vision::Rgb player = seen.colour[static_cast<std::size_t>(UnitColor::Red)];
  for (const Sight& sight : SIGHTS) {
    for (UnitColor rival : {UnitColor::Blue, UnitColor::Green, UnitColor::Purple}) {
      const double difference = Difference(player, seen.colour[static_cast<std::size_t>(rival)], sight.matrix);
      EXPECT_GE(difference, APART) << sight.name << ", " << ToString(rival);
      std::printf("colour-blind palette, %s: player against %s %.1f (%zu and %zu pixels)\n", sight.name,
                  std::string(ToString(rival)).c_str(), difference, seen.pixels[0],
                  seen.pixels[static_cast<std::size_t>(rival)]);
    }
  }
}

// The same picture in the standard palette shows the fault the other palette is for: to a player
// with deuteranopia the player's red and the green rival come close.
TEST(RacePalettePicture, TheStandardPalettesRedAndGreenMeetUnderDeuteranopia) {
  const Seen seen = RaceColours("Standard");
  const auto red = static_cast<std::size_t>(UnitColor::Red), green = static_cast<std::size_t>(UnitColor::Green);
  ASSERT_GT(seen.pixels[red], 200u);
  ASSERT_GT(seen.pixels[green], 200u);
  EXPECT_GT(Difference(seen.colour[red], seen.colour[green], nullptr), 40.0);
  const double deuteranopia = Difference(seen.colour[red], seen.colour[green], &Vision::DEUTERANOPIA);
  std::printf("standard palette, deuteranopia: red against green %.1f\n", deuteranopia);
  EXPECT_LT(deuteranopia, 20.0);
}

}  // namespace
}  // namespace Tolvane::App::Testing
