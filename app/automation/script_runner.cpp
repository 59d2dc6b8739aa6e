/*
 * Plays a script's steps against the running world, one at a time and in order. BeforeFrame hands
 * the step in hand to Advance, which picks the Run overload for its type; that reports whether it
 * needs a frame, is done or has failed. A step that lasts several frames is called again before
 * each one and keeps its place in _phase, with its start time, point or limit in members that
 * later steps reuse. Input steps queue events for the UI system, while state steps read JSON built
 * anew by ScriptState. The first failure ends the script.
 */
#include "app/automation/script_runner.h"

#include <algorithm>
#include <utility>

#include "app/automation/output_file.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "engine/util/json_reader.h"

namespace Tolvane::App {

namespace {

using Engine::Vector2;
using json = nlohmann::json;

// The pointer a script drives: the same one the mouse is, so the interface treats them alike.
constexpr int ScriptPointer = 0;
// Game time is a sum of float frame times; a wait of one second must end after 60 frames of 1/60.
constexpr double TimeTolerance = 1e-6;

// Returns a pointer into `state`, so the caller must keep that object alive while it uses the
// result. Null means that the path leads nowhere, which differs from a path that leads to a JSON
// null.
const json* Lookup(const json& state, const json::json_pointer& pointer) {
  try {
    return state.contains(pointer) ? &state.at(pointer) : nullptr;
  } catch (const json::exception&) {
    return nullptr;  // an array index that is no number: nothing is there
  }
}

std::string Describe(const json* seen) { return seen ? Engine::DescribeJson(*seen) : "nothing there"; }

std::string ConditionText(const StateCondition& condition) {
  return condition.pointerText + " " + std::string(OperatorText(condition.op)) + " " +
         Engine::DescribeJson(condition.value);
}

}  // namespace

json ScriptState(const ScriptHooks& hooks, const Engine::World& world) {
  if (hooks.dumpState) return hooks.dumpState();
  return {{"frame", world.GetTime().FrameCount()}, {"time", world.GetTime().GameTime()}};
}

Engine::Status WriteScriptState(const ScriptHooks& hooks, const Engine::World& world,
                                const std::string& path) {
  // Text typed into the game may hold broken UTF-8; the dump shows it rather than failing.
  const std::string text =
      ScriptState(hooks, world).dump(2, ' ', false, json::error_handler_t::replace) + "\n";
  return WriteOutputFile(path, text);
}

ScriptRunner::ScriptRunner(Engine::World& world, Script script, ScriptHooks hooks)
    : _world(world), _script(std::move(script)), _hooks(std::move(hooks)) {}

// Looks only at which hooks are set, over the whole script, so a missing one is reported before
// any step has acted on the game.
Engine::Status ScriptRunner::CheckSupported() const {
  for (const ScriptStep& step : _script.steps) {
    const std::string line = "line " + std::to_string(step.line) + ": ";
    if (std::holds_alternative<TakeScreenshot>(step.action) && !_hooks.screenshot) {
      return Engine::Failure{line +
                             "screenshot needs a window: run without --headless "
                             "(SDL_VIDEODRIVER=offscreen draws without a display)"};
    }
    if (std::holds_alternative<CompleteLevel>(step.action) && !_hooks.complete) {
      return Engine::Failure{line + "complete needs a level, and this scene has none"};
    }
  }
  return Engine::Ok();
}

bool ScriptRunner::BeforeFrame() {
  if (_failure || Finished()) return false;
  // The loop may skip a frame (the window out of sight): the step in hand still waits for it.
  const std::uint64_t frame = _world.GetTime().FrameCount();
  // Running twice for one frame count would, for example, queue a tap's press and release for the
  // same frame.
  if (_lastFrame == frame) return true;
  _lastFrame = frame;
  // Steps that need no frame follow each other within one call: an expect after a finished wait is
  // checked at once, in the same frame.
  while (!Finished()) {
    switch (Advance(_script.steps[_next])) {
      case Progress::NeedsFrame:
        return true;
      case Progress::Failed:
        return false;
      case Progress::Done:
        ++_next;
        // The next step takes phase 0 as its sign to record its own start time or point; without
        // the reset it would use the values of the step before.
        _phase = 0;
        break;
    }
  }
  return false;
}

// If the frame count has not moved since the last call, BeforeFrame returns true without running
// anything and the step in hand fails. If it has moved, the steps get one more turn, and one that
// still asks for a frame fails.
void ScriptRunner::Stopped() {
  if (_failure || Finished()) return;
  // The last frame may have been the one the script waited for (a tap that quits the game, a
  // limit that falls on the end): what needs no further frame still runs.
  if (!BeforeFrame() || _failure || Finished()) return;
  Fail("the program stopped before this step was done (a frame or time limit, or the window closed)");
}

// ---------------------------------------------------------------- steps

ScriptRunner::Progress ScriptRunner::Advance(const ScriptStep& step) {
  return std::visit([this](const auto& action) { return Run(action); }, step.action);
}

ScriptRunner::Progress ScriptRunner::Run(const RunFrames& step) {
  if (_phase == 0) {
    // With a count of 3 begun at frame 10 the limit is 13: calls at 10, 11 and 12 ask for a frame
    // and the one at 13 is done. A count of 0 is done at once.
    _untilFrame = _world.GetTime().FrameCount() + step.count;
    _phase = 1;
  }
  return _world.GetTime().FrameCount() < _untilFrame ? Progress::NeedsFrame : Progress::Done;
}

ScriptRunner::Progress ScriptRunner::Run(const WaitSeconds& step) {
  if (_phase == 0) {
    _since = GameTime();
    _phase = 1;
  }
  return GameTime() - _since + TimeTolerance < step.seconds ? Progress::NeedsFrame : Progress::Done;
}

ScriptRunner::Progress ScriptRunner::Run(const TapElement& step) {
  if (_phase == 0) {
    auto* ui = _world.TryGet<Engine::UISystem>();
    const auto rect = ui ? ui->VisibleElementRect(step.name) : std::nullopt;
    if (!rect) return Fail("tap: no visible element named '" + step.name + "'");
    // Looked up only once, so the release lands where the press did even if the element moves or
    // vanishes in between. The centre is queued as it is, without ToScreen.
    _point = rect->Center();
  }
  return Deliver({Engine::PointerDown{ScriptPointer, _point}, Engine::PointerUp{ScriptPointer, _point}});
}

ScriptRunner::Progress ScriptRunner::Run(const TapPoint& step) {
  if (_phase == 0) _point = ToScreen(step.point);
  return Deliver({Engine::PointerDown{ScriptPointer, _point}, Engine::PointerUp{ScriptPointer, _point}});
}

ScriptRunner::Progress ScriptRunner::Run(const PointerPress& step) {
  if (_phase == 0) _point = ToScreen(step.point);
  return Deliver({Engine::PointerDown{ScriptPointer, _point}});
}

ScriptRunner::Progress ScriptRunner::Run(const PointerTo& step) {
  if (_phase == 0) _point = ToScreen(step.point);
  return Deliver({Engine::PointerMove{ScriptPointer, _point}});
}

ScriptRunner::Progress ScriptRunner::Run(const PointerRelease&) {
  // Released where the pointer is: the interface's own record of it.
  if (_phase == 0) {
    const auto* ui = _world.TryGet<Engine::UISystem>();
    _point = ui ? ui->GetInput().PointerPosition() : Vector2::Zero();
  }
  return Deliver({Engine::PointerUp{ScriptPointer, _point}});
}

ScriptRunner::Progress ScriptRunner::Run(const DragPointer& step) {
  switch (_phase) {
    case 0:
      Push(Engine::PointerDown{ScriptPointer, ToScreen(step.from)});
      _since = GameTime();
      _phase = 1;
      return Progress::NeedsFrame;
    case 1: {
      // Positions follow game time, so a drag covers the same ground at any frame rate.
      const double done = std::clamp((GameTime() - _since + TimeTolerance) / step.seconds, 0.0, 1.0);
      const Vector2 at = Vector2::Lerp(step.from, step.to, static_cast<float>(done));
      Push(Engine::PointerMove{ScriptPointer, ToScreen(at)});
      // The release waits for a later call, so the interface first gets a frame with the pointer
      // at the end point.
      if (done >= 1.0) _phase = 2;
      return Progress::NeedsFrame;
    }
    case 2:
      Push(Engine::PointerUp{ScriptPointer, ToScreen(step.to)});
      _phase = 3;
      return Progress::NeedsFrame;
    default:
      return Progress::Done;
  }
}

ScriptRunner::Progress ScriptRunner::Run(const TypeText& step) {
  return Deliver({Engine::TextTyped{step.text}});
}

ScriptRunner::Progress ScriptRunner::Run(const PressKey& step) { return Deliver({step.event}); }

ScriptRunner::Progress ScriptRunner::Run(const TapKey& step) { return Deliver(step.events); }

ScriptRunner::Progress ScriptRunner::Run(const HoldKey& step) {
  switch (_phase) {
    case 0:
      Push(Engine::DirectionDown{step.direction});
      _since = GameTime();
      // With no length given, phase 3 ends the step on the next call with the key still down; a
      // later release step has to let it go.
      _phase = step.seconds ? 1 : 3;
      return Progress::NeedsFrame;
    case 1:
      if (GameTime() - _since + TimeTolerance < *step.seconds) return Progress::NeedsFrame;
      Push(Engine::DirectionUp{step.direction});
      _phase = 2;
      return Progress::NeedsFrame;
    case 2:
    default:
      return Progress::Done;
  }
}

ScriptRunner::Progress ScriptRunner::Run(const ReleaseKey& step) {
  return Deliver({Engine::DirectionUp{step.direction}});
}

ScriptRunner::Progress ScriptRunner::Run(const DumpState& step) {
  if (const Engine::Status written = WriteScriptState(_hooks, _world, step.path); !written)
    return Fail("dump: " + written.Error());
  return Progress::Done;
}

ScriptRunner::Progress ScriptRunner::Run(const ExpectState& step) {
  const json state = ScriptState(_hooks, _world);
  const json* seen = Lookup(state, step.condition.pointer);
  // A path that leads nowhere fails under every operator, != included.
  if (seen && Holds(step.condition, *seen)) return Progress::Done;
  return Fail("expected " + ConditionText(step.condition) + ", seen " + Describe(seen));
}

ScriptRunner::Progress ScriptRunner::Run(const WaitUntil& step) {
  if (_phase == 0) {
    _since = GameTime();
    _phase = 1;
  }
  const json state = ScriptState(_hooks, _world);
  const json* seen = Lookup(state, step.condition.pointer);
  // The condition is tested before the time limit, so a value that turns right on the last frame
  // still passes, and a timeout of 0 gives one look at the state.
  if (seen && Holds(step.condition, *seen)) return Progress::Done;
  if (GameTime() - _since + TimeTolerance >= step.timeout) {
    return Fail("waited " + Engine::DescribeJson(step.timeout) + " s for " + ConditionText(step.condition) +
                ", seen " + Describe(seen));
  }
  return Progress::NeedsFrame;
}

ScriptRunner::Progress ScriptRunner::Run(const TakeScreenshot& step) {
  const std::string error =
      _hooks.screenshot ? _hooks.screenshot(step.path) : "there is no window to take it from";
  if (!error.empty()) return Fail("screenshot: " + error);
  return Progress::Done;
}

ScriptRunner::Progress ScriptRunner::Run(const CompleteLevel& step) {
  const std::string error = _hooks.complete ? _hooks.complete(step.who) : "this scene has no level";
  if (!error.empty()) return Fail("complete " + step.who + ": " + error);
  return Progress::Done;
}

// ---------------------------------------------------------------- helpers

ScriptRunner::Progress ScriptRunner::Deliver(std::initializer_list<Engine::InputEvent> events) {
  // _phase is the index of the next event. For a tap, the first call queues the press, the second
  // the release, and the third finds both sent and is done, so the step after it begins once the
  // release has had its frame.
  if (_phase >= static_cast<int>(events.size())) return Progress::Done;
  Push(*(events.begin() + _phase));
  ++_phase;
  return Progress::NeedsFrame;
}

ScriptRunner::Progress ScriptRunner::Deliver(const std::vector<Engine::InputEvent>& events) {
  if (_phase >= static_cast<int>(events.size())) return Progress::Done;
  Push(events[static_cast<std::size_t>(_phase)]);
  ++_phase;
  return Progress::NeedsFrame;
}

void ScriptRunner::Push(Engine::InputEvent event) {
  // With no UI system the event is dropped, yet the input step still takes its frames.
  if (auto* ui = _world.TryGet<Engine::UISystem>()) ui->GetInputQueue().Push(std::move(event));
}

Vector2 ScriptRunner::ToScreen(Vector2 canvas) const {
  if (const auto* first = _world.FindFirst<Engine::Canvas>()) return first->CanvasToScreen(canvas);
  // No interface at all: scale as a canvas with the default settings would.
  const auto* ui = _world.TryGet<Engine::UISystem>();
  const Vector2 reference = Engine::Canvas::DefaultReferenceResolution;
  const Vector2 screen = ui ? ui->ScreenSize() : reference;
  return canvas * Engine::Canvas::FitScaleFactor(screen, reference);
}

double ScriptRunner::GameTime() const { return _world.GetTime().GameTime(); }

ScriptRunner::Progress ScriptRunner::Fail(std::string message) {
  // Needs a step in hand, as the line number is read from it. _next stays on that step, so
  // Finished() remains false after a failure and callers must look at Failure() to tell the two
  // endings apart.
  _failure = "line " + std::to_string(_script.steps[_next].line) + ": " + std::move(message);
  return Progress::Failed;
}

}  // namespace Tolvane::App
