/*
 * Rebuilds a game from a recording's seed and save record, feeds it the entries in file order and
 * reports the first point where the two runs part. ReplayFile prepares the world and the hooks and
 * hands them to ReplayRecording, which passes the entries one at a time to a Replayer. Apply picks
 * the Run overload for an entry's type, and a false result ends the replay. The overloads share
 * the line number, the screen size and the outcome kept in the Replayer.
 */
#include "app/automation/replay_runner.h"

#include <iostream>
#include <vector>

#include "app/automation/script_runner.h"
#include "content/game_automation.h"
#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/di/injection_setup.h"
#include "engine/storage/memory_preference_store.h"
#include "engine/ui/ui_system.h"
#include "game/core/game_data_repository.h"

namespace Tolvane::App {

namespace {

class Replayer {
 public:
  Replayer(Engine::World& world, const ReplayHooks& hooks) : _world(world), _hooks(hooks) {}

  // False once the replay has parted from the recording.
  bool Apply(const RecordedEntry& entry);
  ReplayOutcome& Outcome() { return _outcome; }
  bool CheckEnd(const Recording& recording);

 private:
  bool Run(const QueuedInput& input);
  bool Run(const ScreenSize& screen);
  bool Run(const FrameStep& frame);
  bool Run(const SecondHash& hash);
  bool Run(const RoutedBetweenFrames&);
  bool Run(const PauseChange& change);
  bool Run(const LevelCompleted& completed);
  // The window sets the interface's and the cameras' size before each frame; so does the replay.
  void ApplyScreen();
  bool Differs(std::string what);

  Engine::World& _world;
  const ReplayHooks& _hooks;
  ReplayOutcome _outcome;
  // Set before an entry runs, so Differs can name its line without being handed the entry.
  int _line = 0;
  // Empty until the first ScreenSize entry; until then ApplyScreen leaves the sizes alone.
  std::optional<Engine::Vector2> _screen;
  std::vector<Engine::Camera*> _cameras;
};

bool Replayer::Apply(const RecordedEntry& entry) {
  _line = entry.line;
  // The variant's type selects the overload, so a new kind of RecordedAction needs a Run of its
  // own.
  return std::visit([this](const auto& action) { return Run(action); }, entry.action);
}

bool Replayer::Run(const QueuedInput& input) {
  // Only queued here, for a later frame or RouteInput; without an interface the event is dropped
  // and the replay goes on.
  if (auto* ui = _world.TryGet<Engine::UISystem>()) ui->GetInputQueue().Push(input.event);
  return true;
}

bool Replayer::Run(const ScreenSize& screen) {
  _screen = screen.size;
  return true;
}

bool Replayer::Run(const FrameStep& frame) {
  // A count of 3 makes three separate frames of the same step, not one of triple length, and adds
  // 3 to the outcome.
  for (std::uint32_t i = 0; i < frame.count; ++i) {
    ApplyScreen();
    _world.RunFrame(frame.deltaTime);
    ++_outcome.frames;
  }
  return true;
}

bool Replayer::Run(const SecondHash& hash) {
  // This hook must be set, unlike `complete`, whose absence is handled as a refusal.
  const std::uint64_t now = _hooks.stateHash();
  if (now == hash.hash) return true;
  _outcome.second = hash.second;
  return Differs("second " + std::to_string(hash.second) + " differs: recorded " + HashText(hash.hash) +
                 ", replayed " + HashText(now));
}

bool Replayer::Run(const RoutedBetweenFrames&) {
  if (auto* ui = _world.TryGet<Engine::UISystem>()) ui->RouteInput();
  return true;
}

bool Replayer::Run(const PauseChange& change) {
  _world.NotifyApplicationPause(change.paused);
  return true;
}

bool Replayer::Run(const LevelCompleted& completed) {
  const std::string error = _hooks.complete ? _hooks.complete(completed.who) : "this scene has no level";
  if (error.empty()) return true;
  return Differs("complete " + completed.who + " was refused: " + error);
}

void Replayer::ApplyScreen() {
  if (!_screen) return;
  if (auto* ui = _world.TryGet<Engine::UISystem>()) ui->SetScreenSize(_screen->x, _screen->y);
  // Looked up again for each frame, since the frame before may have created or destroyed cameras.
  _world.FindAll(_cameras);
  for (Engine::Camera* camera : _cameras)
    camera->SetPixelSize(static_cast<int>(_screen->x), static_cast<int>(_screen->y));
}

bool Replayer::CheckEnd(const Recording& recording) {
  _line = recording.endLine;
  const std::uint64_t now = _hooks.stateHash();
  if (now == recording.endHash) return true;
  return Differs("the end of the run differs: recorded " + HashText(recording.endHash) + ", replayed " +
                 HashText(now));
}

bool Replayer::Differs(std::string what) {
  // The false returned lets a caller record the difference and stop in one statement.
  _outcome.difference = "line " + std::to_string(_line) + ": " + std::move(what);
  return false;
}

}  // namespace

ReplayOutcome ReplayRecording(Engine::World& world, const Recording& recording, const ReplayHooks& hooks) {
  Replayer replayer(world, hooks);
  for (const RecordedEntry& entry : recording.entries) {
    // Leaving here skips the end check, which would otherwise overwrite the first difference.
    if (!replayer.Apply(entry)) return replayer.Outcome();
  }
  world.NotifyApplicationQuit();
  replayer.CheckEnd(recording);
  return replayer.Outcome();
}

int ReplayFile(const std::filesystem::path& path, const std::optional<std::string>& dumpPath) {
  auto loaded = LoadRecording(path);
  if (!loaded) {
    std::cerr << "tolvane: " << loaded.Error() << "\n";
    return 2;
  }
  const Recording& recording = loaded.Value();
  // Declared before the world so that it is destroyed after it, as the world's injection is bound
  // to this store.
  Engine::MemoryPreferenceStore store;
  store.SetString(CoreLogic::GameDataRepository::PP_SAVE_DATA_KEY, recording.saveRecord);
  Engine::World world;
  // Seed, save record and store must be in place before StartGame, or the game would start from a
  // different state.
  if (recording.seed) world.GetRandom().Seed(*recording.seed);
  Engine::SetUpInjection(world).BindInstance<Engine::PreferenceStore>(store);
  Content::StartGame(world, std::nullopt);
  const ReplayHooks hooks{[&world] { return Content::StateHash(world); },
                          [&world](std::string_view who) { return Content::CompleteLevel(world, who); }};
  const ReplayOutcome outcome = ReplayRecording(world, recording, hooks);
  world.NotifyApplicationQuit();  // once, also when the replay stopped at a difference
  int status = 0;
  if (dumpPath) {
    ScriptHooks dump;
    dump.dumpState = [&world] { return Content::DumpState(world); };
    if (const Engine::Status written = WriteScriptState(dump, world, *dumpPath); !written) {
      std::cerr << "tolvane: --dump: " << written.Error() << "\n";
      status = 1;
    }
  }
  // Tested after the dump, so a replay that differs still leaves its state behind, and its status
  // wins over the 1 of a failed dump.
  if (!outcome.Matched()) {
    std::cerr << "tolvane: " << path.string() << ": " << outcome.difference << "\n";
    return ReplayDiffersStatus;
  }
  std::cout << "tolvane: the replay matched the recording over " << outcome.frames << " frames\n";
  return status;
}

}  // namespace Tolvane::App
