#include <ctime>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <span>
#include <tuple>
#include <utility>

#include "app/automation/autopilot_driver.h"
#include "app/interface/command_line.h"
#include "app/automation/content_check.h"
#include "app/desktop/system_locales.h"
#include "app/render/frame_capture.h"
#include "app/render/frame_stats.h"
#include "app/automation/headless_runner.h"
#include "app/automation/output_file.h"
#include "app/interface/project_services.h"
#include "app/automation/race_counter.h"
#include "app/automation/race_recorder.h"
#include "app/automation/replay_runner.h"
#include "app/automation/script.h"
#include "app/automation/script_runner.h"
#include "app/automation/script_sandbox.h"
#include "app/desktop/crash_handler.h"
#include "app/desktop/platform_paths.h"
#include "app/desktop/windowed_runner.h"
#include "content/content_folder.h"
#include "content/game_automation.h"
#include "content/game_content.h"
#include "content/level_builder.h"
#include "engine/core/world.h"
#include "engine/util/log_file.h"
#include "content/sandbox/sandbox_scene.h"
#include "game/core/asset_load_error.h"

namespace {

using namespace Tolvane::App;

// Before every frame: the run stops once its races are over; else the autopilot boards a new
// level's player (and, on its own, presses on through the screens), then the script runs its steps.
BeforeFrameHook FrameHook(Engine::World& world, std::optional<AutopilotDriver>& autopilot,
                          std::optional<ScriptRunner>& script, std::optional<RaceCounter>& races) {
  // Tests which helpers exist at the time of the call, so the script must already have been
  // created by startScript. The hook keeps references to the caller's optionals, which must
  // outlive the run.
  if (!autopilot && !script && !races) return {};
  return [&world, &autopilot, &script, &races] {
    // A false result here skips the autopilot and the script for that frame, so nothing more is
    // driven once the races are over.
    if (races && !races->BeforeFrame(world)) return false;
    if (autopilot) autopilot->BeforeFrame();
    return !script || script->BeforeFrame();
  };
}

// The end of a run: the recording closed, the state written for --dump, then the script's verdict
// as the exit status.
int Conclude(const CommandLine& options, const ScriptHooks& hooks, const Engine::World& world,
             std::optional<ScriptRunner>& script, std::optional<RaceRecorder>& recorder) {
  // The script is told of the stop before its failure is read at the end, so that a verdict
  // reached on stopping still counts.
  if (script) script->Stopped();
  int status = 0;
  if (recorder) {
    if (const Engine::Status written = recorder->Finish(); !written) {
      std::cerr << "tolvane: --record: " << written.Error() << "\n";
      status = 1;
    } else {
      std::cout << "tolvane: wrote the recording " << *options.recordPath << "\n";
    }
  }
  // Written even if the recording failed; one failed output does not cost the other.
  if (options.dumpPath) {
    if (const Engine::Status written = WriteScriptState(hooks, world, *options.dumpPath); !written) {
      std::cerr << "tolvane: --dump: " << written.Error() << "\n";
      status = 1;
    }
  }
  // Checked last, so a script failure replaces the status 1 of a failed recording or dump.
  if (script && script->Failure()) {
    std::cerr << "tolvane: " << *options.scriptPath << ": " << *script->Failure() << "\n";
    return ScriptRunner::FailedStatus;
  }
  return status;
}

// The file given with --prefs, else prefs.json in the platform's folder for the user's data.
std::filesystem::path SavePath(const CommandLine& options) {
  if (options.prefsPath) return *options.prefsPath;
  const std::filesystem::path folder = UserDataFolder();
  return folder.empty() ? ProjectServices::PreferencePath(std::nullopt) : folder / "prefs.json";
}

// The run's log beside the save, with the crash handler writing into it. A log that cannot be
// written costs a warning, never the run.
std::optional<Engine::LogFile> OpenRunLog(const std::filesystem::path& savePath, const AssetFolders& assets) {
  const std::filesystem::path folder = savePath.has_parent_path() ? savePath.parent_path() : ".";
  auto opened = Engine::LogFile::Open(folder, "tolvane");
  if (!opened) {
    std::cerr << "tolvane: warning: no log file: " << opened.Error() << "\n";
    return std::nullopt;
  }
  Engine::LogFile log = std::move(opened).Value();
  const std::time_t now = std::time(nullptr);
  char started[32] = "";
  std::strftime(started, sizeof started, "%Y-%m-%d %H:%M:%S UTC", std::gmtime(&now));
  log.WriteLine(std::string("tolvane started ") + started + "; content " + assets.content.string() +
                "; save " + savePath.string());
#if !defined(__SANITIZE_ADDRESS__)
  // Under the sanitizers their own report of a crash says more.
  if (const Engine::Status installed = InstallCrashHandler(log.Path()); !installed) {
    std::cerr << "tolvane: warning: " << installed.Error() << "\n";
  }
#endif
  return log;
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed =
      ParseCommandLine(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
  if (!parsed.options) {
    std::cerr << "tolvane: " << parsed.error << "\n" << Usage();
    return 2;
  }
  const CommandLine& options = *parsed.options;
  if (options.help) {
    std::cout << Usage();
    return 0;
  }
  const AssetFolders assets = FindAssetFolders(ProgramFolder(argv[0]), Tolvane::Content::SourceContentFolder());
  Tolvane::Content::SetContentFolder(assets.content);
  const std::filesystem::path savePath = SavePath(options);
  std::optional<Engine::LogFile> runLog = OpenRunLog(savePath, assets);
  std::optional<Engine::Log::SinkScope> logging;
  if (runLog) logging.emplace(runLog->Capture(Engine::DefaultLog()));
  // A folder given where a file belongs is refused before the run, not after it.
  for (const auto& [flag, path] : {std::pair{"--dump", options.dumpPath}, std::pair{"--record", options.recordPath}}) {
    if (!path) continue;
    if (const Engine::Status usable = CheckOutputPath(*path); !usable) {
      std::cerr << "tolvane: " << flag << ": " << usable.Error() << "\n";
      return 2;
    }
  }
  // Read before anything starts, so a mistyped script costs no window.
  std::optional<Script> steps;
  if (options.scriptPath) {
    auto loaded = LoadScript(*options.scriptPath);
    if (!loaded) {
      std::cerr << "tolvane: " << loaded.Error() << "\n";
      return ScriptRunner::BadScriptStatus;
    }
    steps = std::move(loaded).Value();
  }
  if (!options.sandbox) {
    // Every level is read and checked before anything starts: a bad file is named here, never met
    // half way into building a level.
    try {
      Tolvane::Content::ListedLevelTemplates();
      CheckDataFiles();
    } catch (const Tolvane::CoreLogic::AssetLoadError& error) {
      std::cerr << "tolvane: " << error.what() << "\n";
      return 2;
    }
  }
  if (options.replayPath) {
    try {
      return ReplayFile(*options.replayPath, options.dumpPath);
    } catch (const std::exception& error) {
      std::cerr << "tolvane: error: " << error.what() << "\n";
      return 1;
    }
  }
  try {
    ProjectServices services(savePath);
    // Made before the world, which hands it out through its project container.
    AutopilotDriver::Settings autopilotSettings{options.autopilot.value_or(1.0f)};
    Engine::World world;
    if (options.seed) world.GetRandom().Seed(*options.seed);
    // Scripted and headless runs read the same on every machine: English unless the player's
    // own choice is in the preference file.
    if (!options.headless && !options.scriptPath) services.SetSystemLocales(SystemLocales());
    services.BindInto(world);
    ScriptHooks hooks;
    std::optional<RaceRecorder> recorder;
    std::string startRecord;
    if (options.sandbox) {
      Sandbox::LoadSandbox(world);
      hooks = SandboxScriptHooks(world);
    } else {
      startRecord = Tolvane::Content::StartGame(world, options.level);
      hooks.dumpState = [&world] { return Tolvane::Content::DumpState(world); };
      hooks.complete = [&world, &recorder](std::string_view who) {
        std::string error = Tolvane::Content::CompleteLevel(world, who);
        if (error.empty() && recorder) recorder->LevelCompleted(who);
        return error;
      };
    }
    if (options.recordPath) {
      recorder.emplace(world, *options.recordPath, [&world] { return Tolvane::Content::StateHash(world); });
      if (const Engine::Status open = recorder->Open(); !open) {
        std::cerr << "tolvane: --record: " << open.Error() << "\n";
        return 2;
      }
      recorder->Begin(options.seed, startRecord);
    }
    const HeadlessLimits limits{options.frames, options.seconds};
    std::optional<AutopilotDriver> autopilot;
    // With a script, the script drives the screens and the autopilot only the races.
    if (options.autopilot) autopilot.emplace(world, autopilotSettings, !options.scriptPath);
    std::optional<ScriptRunner> script;
    std::optional<RaceCounter> races;
    if (options.races) races.emplace(*options.races);
    auto startScript = [&]() -> bool {
      if (!steps) return true;
      script.emplace(world, std::move(*steps), hooks);
      if (const Engine::Status supported = script->CheckSupported(); !supported) {
        std::cerr << "tolvane: " << *options.scriptPath << ": " << supported.Error() << "\n";
        return false;
      }
      return true;
    };
    if (options.headless) {
      if (!startScript()) return ScriptRunner::BadScriptStatus;
      FrameStats stats;
      const auto frames =
          RunHeadless(world, limits, options.stats ? &stats : nullptr,
                      FrameHook(world, autopilot, script, races), recorder ? &*recorder : nullptr);
      std::cout << "tolvane: ran " << frames << " frames headless\n";
      if (options.stats) std::cout << "tolvane: " << stats.Report() << "\n";
      return Conclude(options, hooks, world, script, recorder);
    }
    WindowedOptions windowed;
    const FontFiles fonts = FindFonts(assets.fonts);
    windowed.renderer = RendererSettings{fonts.regular, fonts.bold, fonts.fallbacks};
    if (options.windowSize) std::tie(windowed.window.width, windowed.window.height) = *options.windowSize;
    WindowedRunner runner(world, windowed);
    hooks.screenshot = [&runner](const std::string& path) -> std::string {
      try {
        WritePng(path, runner.DrawPicture());
        return "";
      } catch (const std::exception& error) {
        return error.what();
      }
    };
    if (!runner.Platform().WindowCanBeSeen() && !RunEndsByItself(options)) {
      // Nothing to see and nothing to end it: better said at once than left running.
      std::cerr << "tolvane: " << NoDisplayMessage();
      return 1;
    }
    if (!startScript()) return ScriptRunner::BadScriptStatus;
    if (recorder) runner.SetRecorder(&*recorder);
    runner.Run(limits, options.screenshotPath, FrameHook(world, autopilot, script, races));
    if (options.screenshotPath) std::cout << "tolvane: wrote " << *options.screenshotPath << "\n";
    if (options.stats) std::cout << "tolvane: " << runner.Stats().Report() << "\n";
    return Conclude(options, hooks, world, script, recorder);
  } catch (const Tolvane::CoreLogic::AssetLoadError& error) {
    // A content file met late (the name pools, when the game scene is built): the same status as
    // one checked at start-up.
    std::cerr << "tolvane: " << error.what() << "\n";
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "tolvane: error: " << error.what() << "\n";
    return 1;
  }
}
