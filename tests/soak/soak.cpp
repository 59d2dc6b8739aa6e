// The whole game played race after race in one process, headless, the way `tolvane --autopilot`
// plays it: START tapped on the main screen, the autopilot steering the player, the result screen
// tapped away and the next level started, round the level list again and again. Built with
// AddressSanitizer and LeakSanitizer it shows what a long session does to memory: the run fails on
// an error logged, a race that does not end, resident memory that grows by more than the limit
// from race 10 (or the end of the first round of the levels, if later) to the last, and (at exit,
// from LeakSanitizer) anything leaked.
//
//   soak [--races N=1000] [--skill S=1] [--seed N=1] [--rss-from RACE=10] [--rss-limit-mb MB=5]
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/automation/autopilot_driver.h"
#include "content/game_content.h"
#include "content/level_builder.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/di/injection_setup.h"
#include "engine/storage/memory_preference_store.h"
#include "engine/util/log.h"
#include "game/core/game_controller.h"
#include "game/core/game_data_repository.h"
#include "game/core/level.h"
#include "game/core/unit_color.h"
#include "game/units/base_unit.h"

#if defined(__SANITIZE_ADDRESS__)
#define TOLVANE_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOLVANE_SOAK_ASAN 1
#endif
#endif

#ifdef TOLVANE_SOAK_ASAN
// Freed memory waits in AddressSanitizer's quarantine (256 MB by default) before it is reused, so
// resident memory climbs for hundreds of races before it levels off. A small quarantine reaches
// its ceiling within the first races, and the growth measured after that is the game's own.
// ASAN_OPTIONS still overrides this.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=8:detect_leaks=1"; }
#endif

namespace {

using namespace Tolvane;
using Clock = std::chrono::steady_clock;

constexpr float FRAME = 1.0f / 60.0f;
// A race longer than this, or a wait between two races longer than that, is a game stuck.
constexpr double MAX_RACE_SECONDS = 300.0;
constexpr double MAX_BETWEEN_RACES_SECONDS = 60.0;

struct Options {
  int races = 1000;
  float skill = 1.0f;
  std::uint64_t seed = 1;
  int rssFrom = 10;
  double rssLimitMb = 5.0;
};

template <class T>
bool ParseValue(std::string_view text, T& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view flag = argv[i];
    const std::string_view value = argv[i + 1];
    bool ok = false;
    if (flag == "--races") ok = ParseValue(value, options.races) && options.races >= 1;
    if (flag == "--skill")
      ok = ParseValue(value, options.skill) && options.skill >= 0.0f && options.skill <= 1.0f;
    if (flag == "--seed") ok = ParseValue(value, options.seed);
    if (flag == "--rss-from") ok = ParseValue(value, options.rssFrom) && options.rssFrom >= 1;
    if (flag == "--rss-limit-mb") ok = ParseValue(value, options.rssLimitMb) && options.rssLimitMb >= 0.0;
    if (!ok) return std::nullopt;
  }
  if (argc % 2 == 0) return std::nullopt;  // a flag without its value
  return options;
}

// Resident memory now, from the kernel's count of the process's pages.
double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::string WinnerName(const CoreLogic::Level& level) {
  const auto* unit = level.CompletedUnit();
  return unit ? std::string(CoreLogic::ToString(unit->Color())) : "nobody";
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> parsed = ParseOptions(argc, argv);
  if (!parsed) {
    std::fprintf(
        stderr,
        "usage: soak [--races N>=1] [--skill 0..1] [--seed N] [--rss-from RACE>=1] [--rss-limit-mb MB]\n");
    return 2;
  }
  const Options options = *parsed;

  auto errors = std::make_shared<std::vector<std::string>>();
  const Engine::Log::SinkScope sink = Engine::DefaultLog().SetSink(
      [errors](Engine::LogLevel level, std::string_view context, std::string_view message) {
        Engine::Log::WriteToConsole(level, context, message);
        if (level == Engine::LogLevel::Error) errors->push_back(Engine::Log::Format(level, context, message));
      });

  std::string failure;
  int rssFrom = options.rssFrom;
  std::optional<double> baselineMb;
  double lastMb = 0.0;
  double peakMb = 0.0;
  int races = 0;
  {
    Engine::MemoryPreferenceStore store;
    App::AutopilotDriver::Settings settings{options.skill};
    Engine::World world;
    world.GetRandom().Seed(options.seed);
    Engine::SetUpInjection(world).BindInstance<Engine::PreferenceStore>(store);
    Content::LoadGame(world);
    App::AutopilotDriver autopilot(world, settings, true);
    auto* controller = world.FindFirst<CoreLogic::GameController>();
    if (!controller) {
      std::fprintf(stderr, "soak: the game scene has no game controller\n");
      return 1;
    }
    // Building a level for the first time takes memory the game keeps for the next time, so the
    // largest level, met late in the first round, lifts resident memory once (under the sanitizers
    // by several megabytes); what is measured after every level has been played once is a trend.
    rssFrom = std::max(options.rssFrom, static_cast<int>(Content::ListedLevelTemplates().size()));

    std::printf("%-6s %6s %-8s %10s %9s %9s\n", "race", "level", "winner", "game s", "wall ms", "RSS MB");
    std::set<int> levelsPlayed;
    bool counted = false;  // the current level's end has been counted
    double since = world.GetTime().GameTime();
    Clock::time_point wallSince = Clock::now();
    while (races < options.races && failure.empty()) {
      autopilot.BeforeFrame();
      world.RunFrame(FRAME);
      const double now = world.GetTime().GameTime();
      const CoreLogic::Level* level = controller->CurrentLevel();
      const bool racing = level && !level->IsCompleted();
      if (racing && counted) {  // a new race has begun
        counted = false;
        since = now;
        wallSince = Clock::now();
      }
      if (level && level->IsCompleted() && !counted) {
        counted = true;
        ++races;
        const int number = controller->CurrentLevelNumber();
        levelsPlayed.insert(number);
        const double mb = ResidentMb();
        if (races == rssFrom) baselineMb = mb;
        lastMb = mb;
        if (baselineMb) peakMb = std::max(peakMb, mb);
        std::printf("%-6d %6d %-8s %10.1f %9.0f %9.1f\n", races, number, WinnerName(*level).c_str(),
                    now - since, std::chrono::duration<double, std::milli>(Clock::now() - wallSince).count(),
                    mb);
        std::fflush(stdout);
        since = now;
        if (!errors->empty()) failure = "an error was logged in race " + std::to_string(races);
      } else if (racing && now - since > MAX_RACE_SECONDS) {
        failure = "race " + std::to_string(races + 1) + " has not ended after " +
                  std::to_string(static_cast<int>(MAX_RACE_SECONDS)) + " s of game time";
      } else if (!racing && counted && now - since > MAX_BETWEEN_RACES_SECONDS) {
        failure = "no race began within " + std::to_string(static_cast<int>(MAX_BETWEEN_RACES_SECONDS)) +
                  " s of game time after race " + std::to_string(races);
      }
    }
    std::printf("soak: %d races over %zu level numbers\n", races, levelsPlayed.size());
  }  // the game is torn down before LeakSanitizer looks at what is left

  if (baselineMb) {
    const double growth = lastMb - *baselineMb;
    std::printf(
        "soak: resident memory %.1f MB after race %d, %.1f MB after race %d (%+.1f MB, peak %.1f MB)\n",
        *baselineMb, rssFrom, lastMb, races, growth, peakMb);
    if (failure.empty() && growth > options.rssLimitMb) {
      failure = "resident memory grew by " + std::to_string(growth) + " MB from race " +
                std::to_string(rssFrom) + ", more than " + std::to_string(options.rssLimitMb) + " MB";
    }
  }
  if (!errors->empty()) {
    std::fprintf(stderr, "soak: %zu error(s) logged, the first: %s\n", errors->size(),
                 errors->front().c_str());
  }
  if (!failure.empty()) {
    std::fprintf(stderr, "soak: FAILED: %s\n", failure.c_str());
    return 1;
  }
  std::printf("soak: passed\n");
  return 0;
}
