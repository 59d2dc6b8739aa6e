/*
 * Writes a run to a file as text lines in the order things happened, for a later replay. The
 * caller checks Open, calls Begin once, brackets each frame with BeforeFrame and AfterFrame, and
 * ends with Finish. Equal frames in a row are held back as one pending entry; other entries pass
 * through Write, which puts the pending frames down first so the order holds.
 */
#include "app/automation/race_recorder.h"

#include <cmath>
#include <utility>

#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace Tolvane::App {

namespace {

// Game time is a sum of float time steps; sixty steps of 1/60 s must count as one second.
constexpr double TimeTolerance = 1e-9;

}  // namespace

RaceRecorder::RaceRecorder(Engine::World& world, const std::filesystem::path& path, StateHash hash)
    : _world(world), _path(path), _file(path, std::ios::binary | std::ios::trunc), _hash(std::move(hash)) {
  _queued.reserve(64);
}

Engine::Status RaceRecorder::Open() const {
  if (!_file.is_open()) return Engine::Failure{_path.string() + ": cannot be written"};
  return Engine::Ok();
}

void RaceRecorder::Begin(std::optional<std::uint64_t> seed, std::string_view saveRecord) {
  WriteLine(std::string(RecordingMagic));
  if (seed) WriteLine(SeedLine(seed));
  WriteLine(SaveLine(saveRecord));
}

void RaceRecorder::BeforeFrame(float deltaTime) {
  // _screen starts empty, so the first frame with an interface always writes a size.
  if (auto* ui = _world.TryGet<Engine::UISystem>(); ui && _screen != ui->ScreenSize()) {
    _screen = ui->ScreenSize();
    Write(ScreenSize{*_screen});
  }
  CopyQueuedInput();
  // The steps are compared exactly, because a replay must repeat the same bits.
  if (_pendingFrames && _pendingFrames->deltaTime == deltaTime && _pendingFrames->count < MaxFramesInARow) {
    ++_pendingFrames->count;
    return;
  }
  FlushFrames();
  _pendingFrames = FrameStep{deltaTime};
}

void RaceRecorder::AfterFrame() {
  ++_frames;
  const auto second = static_cast<std::uint64_t>(std::floor(_world.GetTime().GameTime() + TimeTolerance));
  // At most one hash per frame: a step from 0.9 s to 2.1 s writes second 2 and skips 1.
  if (second <= _hashedSecond) return;
  _hashedSecond = second;
  Write(SecondHash{second, _hash()});
}

void RaceRecorder::BeforeRouteBetweenFrames() {
  CopyQueuedInput();
  Write(RoutedBetweenFrames{});
}

void RaceRecorder::Paused(bool paused) { Write(PauseChange{paused}); }

void RaceRecorder::LevelCompleted(std::string_view who) { Write(App::LevelCompleted{std::string(who)}); }

Engine::Status RaceRecorder::Finish() {
  // WriteLine does not flush pending frames, so they must go out here, ahead of the end line.
  FlushFrames();
  WriteLine(EndLine(_frames, _hash()));
  _file.close();
  // The stream's fail state lasts, so this also catches a write that failed earlier in the run.
  if (_file.fail()) return Engine::Failure{_path.string() + ": could not be written in full"};
  return Engine::Ok();
}

void RaceRecorder::CopyQueuedInput() {
  // The queue is only looked at: what was taken goes back in the same order for the frame to route.
  auto* ui = _world.TryGet<Engine::UISystem>();
  if (!ui) return;
  Engine::InputQueue& queue = ui->GetInputQueue();
  queue.TakeAll(_queued);
  for (Engine::InputEvent& event : _queued) {
    Write(QueuedInput{event});
    queue.Push(std::move(event));
  }
  _queued.clear();
}

void RaceRecorder::FlushFrames() {
  if (!_pendingFrames) return;
  // Emptied before Write is called, so the frames cannot be written twice.
  const FrameStep frames = *std::exchange(_pendingFrames, std::nullopt);
  Write(frames);
}

void RaceRecorder::Write(const RecordedAction& action) {
  if (!std::holds_alternative<FrameStep>(action)) FlushFrames();
  WriteLine(EntryLine(action));
}

void RaceRecorder::WriteLine(const std::string& line) { _file << line << '\n'; }

}  // namespace Tolvane::App
