#pragma once
// Writes a recording (app/automation/recording.h) of the run in progress. The frame loops tell it of every
// frame just before and just after it runs; it copies what the interface's input queue holds at
// that moment, whoever queued it (a finger, the mouse, the autopilot, a script), and the frame's
// time step, and after each frame that reaches a whole second of game time the state's hash.
// Lines go to the file as they come, so a recording of a long demo costs no memory.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/automation/recording.h"
#include "engine/input/input_event.h"
#include "engine/util/result.h"

namespace Engine {
class World;
}

namespace Tolvane::App {

class RaceRecorder {
 public:
  using StateHash = std::function<std::uint64_t()>;

  // Opens `path` for writing; Open() says whether that worked.
  RaceRecorder(Engine::World& world, const std::filesystem::path& path, StateHash hash);

  Engine::Status Open() const;
  // The lines that start the run again: the seed given to the world (none: its own) and the save
  // record the game starts from.
  void Begin(std::optional<std::uint64_t> seed, std::string_view saveRecord);

  // The loop is about to run a frame of `deltaTime` with the input queued so far.
  void BeforeFrame(float deltaTime);
  void AfterFrame();
  // The queued input is about to be routed outside a frame (the window lost focus mid-drag).
  void BeforeRouteBetweenFrames();
  void Paused(bool paused);
  // A script ended the level at once.
  void LevelCompleted(std::string_view who);

  // The run is over and the quit notification raised: writes the end line and closes the file.
  Engine::Status Finish();

 private:
  void CopyQueuedInput();
  // Frames in a row with the same step and nothing between them share a line, written once
  // something else comes.
  void FlushFrames();
  void Write(const RecordedAction& action);
  void WriteLine(const std::string& line);

  Engine::World& _world;
  std::filesystem::path _path;
  std::ofstream _file;
  StateHash _hash;
  std::vector<Engine::InputEvent> _queued;  // scratch, kept between frames
  std::optional<Engine::Vector2> _screen;
  std::optional<FrameStep> _pendingFrames;
  std::uint64_t _frames = 0;
  std::uint64_t _hashedSecond = 0;
};

}  // namespace Tolvane::App
