#pragma once
// Plays a Script alongside the frame loop. The loop asks it before every frame; it runs the steps
// that are due and queues the frame's input on the UI system's input queue, the path the window's
// mouse, touch and keys take, so a scripted tap is a real tap. A step may span many frames: an
// input step lets one frame deliver each event, waits and `until` run frames of game time, and a
// drag moves the pointer a little every frame.
//
// The state a script reads comes from the game through a hook; without one it is {frame, time}.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "app/automation/script.h"
#include "engine/math/vector2.h"
#include "engine/util/result.h"

namespace Engine {
class World;
}

namespace Tolvane::App {

struct ScriptHooks {
  std::function<nlohmann::json()> dumpState;                  // the state a script reads
  std::function<std::string(std::string_view who)> complete;  // "" on success, else the error
  // Writes what the screen shows now as a PNG; "" on success, else the error. Only with a window.
  std::function<std::string(const std::string& path)> screenshot;
};

// The state a script reads: the hook's, or {frame, time} without one.
nlohmann::json ScriptState(const ScriptHooks& hooks, const Engine::World& world);
// The state as indented JSON in a file (`--dump`, the `dump` step).
Engine::Status WriteScriptState(const ScriptHooks& hooks, const Engine::World& world,
                                const std::string& path);

class ScriptRunner {
 public:
  // Exit statuses of `tolvane --script`.
  static constexpr int BadScriptStatus = 2;
  static constexpr int FailedStatus = 3;

  ScriptRunner(Engine::World& world, Script script, ScriptHooks hooks);

  // A script that asks for what this run cannot do (a screenshot without a window, completing a
  // level without a game) is refused before it starts; the failure names the line.
  Engine::Status CheckSupported() const;

  // Called before every frame the loop might run; runs the steps that are due. False once the
  // script has ended, passed or failed: the loop then stops as it does at a limit.
  bool BeforeFrame();
  // The loop has stopped (a frame limit, the window closed, the game quit). Steps that need no
  // more frames still run; a script that has not ended by then has failed.
  void Stopped();

  bool Finished() const { return _next >= _script.steps.size(); }
  // What failed, naming the line: "line 7: expected /level/number == 2, seen 1". Empty while none has.
  const std::optional<std::string>& Failure() const { return _failure; }

 private:
  enum class Progress { NeedsFrame, Done, Failed };

  Progress Advance(const ScriptStep& step);
  Progress Run(const RunFrames& step);
  Progress Run(const WaitSeconds& step);
  Progress Run(const TapElement& step);
  Progress Run(const TapPoint& step);
  Progress Run(const PointerPress& step);
  Progress Run(const PointerTo& step);
  Progress Run(const PointerRelease& step);
  Progress Run(const DragPointer& step);
  Progress Run(const TypeText& step);
  Progress Run(const PressKey& step);
  Progress Run(const TapKey& step);
  Progress Run(const HoldKey& step);
  Progress Run(const ReleaseKey& step);
  Progress Run(const DumpState& step);
  Progress Run(const ExpectState& step);
  Progress Run(const WaitUntil& step);
  Progress Run(const TakeScreenshot& step);
  Progress Run(const CompleteLevel& step);

  // Queues the events of an input step, one a frame; done after the frame of the last one.
  Progress Deliver(std::initializer_list<Engine::InputEvent> events);
  Progress Deliver(const std::vector<Engine::InputEvent>& events);
  void Push(Engine::InputEvent event);
  // Canvas pixels of the reference layout to screen pixels, through the canvas's own scale.
  Engine::Vector2 ToScreen(Engine::Vector2 canvas) const;
  double GameTime() const;
  Progress Fail(std::string message);

  Engine::World& _world;
  Script _script;
  ScriptHooks _hooks;
  std::size_t _next = 0;
  std::optional<std::string> _failure;
  std::optional<std::uint64_t> _lastFrame;  // the frame count at the last call

  // Progress of the step in hand, reset when it is done.
  int _phase = 0;
  std::uint64_t _untilFrame = 0;
  double _since = 0.0;
  Engine::Vector2 _point;
};

}  // namespace Tolvane::App
