// Start-up time and peak memory of `tolvane --frames 1` (start the process, present the first
// frame, exit) beside bare_window, an SDL2 + OpenGL program that presents one cleared frame, in
// the same run. "triangle" is bare_window drawing one triangle with a trivial shader: the part
// of any drawing program's cost that belongs to the driver, not to the program. Each program is started in
// turn, several times; the time is the whole process from fork to exit and the memory is the child's peak
// resident set (ru_maxrss). Medians are reported. SDL's offscreen driver is used unless SDL_VIDEODRIVER names
// another:
//
//   build-bench/bench/bench_startup [runs=9] [race runs=3] [other tolvane binaries...]
//
// Plain `tolvane` is what a player starts, so that is measured first; "first" is the same start
// with an empty shader cache (Mesa's MESA_SHADER_CACHE_DIR), as the very first launch after an
// install is; the sandbox comes next. "race"
// is the peak over a whole race in the window: tolvane from a fresh record plays
// bench/scripts/one_race.txt (START, the autopilot steering, until the level is over), which takes
// as long as the race does, so it runs fewer times. Other binaries (an older build, say) are
// measured the same way in the same run, for a fair before and after.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
  double ms = 0.0;
  double peakMb = 0.0;
};

struct Program {
  std::string name;
  std::vector<std::string> argv;
  std::vector<Run> runs;
  bool race = false;  // measured `race runs` times, not `runs`
  bool firstLaunch = false;  // started with an empty shader cache of its own, as on a first launch
};

Run Measure(const std::vector<std::string>& argv, const std::string& shaderCache = {}) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::fflush(stdout);  // or the child would print what is still buffered once more
  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    // Quiet children: their output is not what is measured.
    std::freopen("/dev/null", "w", stdout);
    // Mesa keeps the shaders it has built in this folder; an empty one is a first launch.
    if (!shaderCache.empty()) ::setenv("MESA_SHADER_CACHE_DIR", shaderCache.c_str(), 1);
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) throw std::runtime_error("wait4 failed");
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(argv[0] + " failed (status " + std::to_string(status) + ")");
  }
  return {ms, static_cast<double>(usage.ru_maxrss) / 1024.0};  // ru_maxrss is in KiB on Linux
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) * 0.5;
}

struct Summary {
  double ms;
  double peakMb;
};

Summary Summarise(const Program& p) {
  std::vector<double> ms, mb;
  for (const Run& r : p.runs) {
    ms.push_back(r.ms);
    mb.push_back(r.peakMb);
  }
  return {Median(ms), Median(mb)};
}

}  // namespace

int main(int argc, char** argv) try {
  const int runs = argc > 1 ? std::max(5, std::atoi(argv[1])) : 9;
  const int raceRuns = argc > 2 ? std::max(0, std::atoi(argv[2])) : 3;
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // The races' saved game, in a folder of its own that is emptied before each run (the store keeps
  // a backup beside the file), so every race is the first level's.
  const std::filesystem::path prefsFolder =
      std::filesystem::temp_directory_path() / ("bench_startup_" + std::to_string(getpid()));
  const std::filesystem::path prefs = prefsFolder / "prefs.json";
  const std::filesystem::path shaderCache = prefsFolder / "shader_cache";

  std::vector<Program> programs{
      {"bare", {BARE_WINDOW_PATH}, {}},
      {"triangle", {BARE_WINDOW_PATH, "--triangle"}, {}},
  };
  auto addTolvane = [&](const std::string& path, const std::string& suffix) {
    // Each start on a record of its own, so a copy of the game running elsewhere on the machine
    // (which holds the player's record locked) cannot stop the bench.
    programs.push_back({"tolvane" + suffix, {path, "--frames", "1", "--prefs", prefs.string()}, {}});
    programs.push_back({"first" + suffix, {path, "--frames", "1", "--prefs", prefs.string()}, {}, false, true});
    programs.push_back({"sandbox" + suffix, {path, "--sandbox", "--frames", "1", "--prefs", prefs.string()}, {}});
    if (raceRuns > 0) {
      programs.push_back(
          {"race" + suffix,
           {path, "--autopilot", "0.7", "--script", RACE_SCRIPT_PATH, "--prefs", prefs.string()},
           {},
           true});
    }
  };
  addTolvane(TOLVANE_PATH, "");
  for (int i = 3; i < argc; ++i) addTolvane(argv[i], " (" + std::string(argv[i]) + ")");
  std::printf(
      "bench_startup: start to first presented frame and exit, %d runs each (races %d), video driver %s\n",
      runs, raceRuns, driver ? driver : "(default)");
  auto measure = [&](Program& p) {
    std::filesystem::remove_all(prefsFolder);
    std::filesystem::create_directories(prefsFolder);
    return Measure(p.argv, p.firstLaunch ? shaderCache.string() : std::string());
  };
  // One warm-up round so the first program does not pay for a cold file cache.
  for (Program& p : programs) {
    if (!p.race) measure(p);
  }
  // Interleaved, so a busy moment on the machine falls on all programs alike.
  for (int i = 0; i < std::max(runs, raceRuns); ++i) {
    for (Program& p : programs) {
      if (i < (p.race ? raceRuns : runs)) p.runs.push_back(measure(p));
    }
  }
  std::filesystem::remove_all(prefsFolder);
  const Summary bare = Summarise(programs[0]);
  for (const Program& p : programs) {
    const Summary s = Summarise(p);
    if (p.race) {
      std::printf("%-12s whole race %6.1f s              peak RSS %6.1f MB (%+.1f MB over bare)\n",
                  p.name.c_str(), s.ms / 1000.0, s.peakMb, s.peakMb - bare.peakMb);
    } else {
      std::printf("%-12s median %7.1f ms (%.2fx bare)   peak RSS %6.1f MB (%+.1f MB over bare)\n",
                  p.name.c_str(), s.ms, s.ms / bare.ms, s.peakMb, s.peakMb - bare.peakMb);
    }
  }
  // The figures the goals are written in: the game against the driver's own price for a
  // triangle, and a first launch against a warm one.
  const Summary triangle = Summarise(programs[1]);
  for (std::size_t i = 2; i + 1 < programs.size(); ++i) {
    if (programs[i].race || programs[i].firstLaunch || !programs[i + 1].firstLaunch) continue;
    const Summary warm = Summarise(programs[i]), first = Summarise(programs[i + 1]);
    std::printf("%s: %.2fx the triangle (goal <= 1.3x); a first launch %.2fx a warm one (goal <= 2x)\n",
                programs[i].name.c_str(), warm.ms / triangle.ms, first.ms / warm.ms);
  }
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "bench_startup: %s\n", error.what());
  return 1;
}
