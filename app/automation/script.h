#pragma once
// A script for `tolvane --script`: a text file of steps, one a line, that drives the game the way
// a finger and a keyboard do and checks the state the game reports. This is the text side only:
// what each line means, with the line number kept for messages. ScriptRunner plays it.
//
// Positions are canvas pixels of the 1080x1920 portrait layout, origin bottom left, y up. A `#`
// at the start of a word (outside a quoted string) starts a comment. Words may be quoted as JSON
// strings, for names or text holding spaces or a `#`.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/math/vector2.h"
#include "engine/util/result.h"

namespace Tolvane::App {

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

// "/game/Level >= 2": a JSON pointer into the state, an operator and a JSON value. The ordering
// operators compare numbers only.
struct StateCondition {
  std::string pointerText;
  nlohmann::json::json_pointer pointer;
  CompareOp op = CompareOp::Equal;
  nlohmann::json value;
};

struct RunFrames {
  std::uint64_t count = 0;
};
struct WaitSeconds {
  double seconds = 0.0;  // game time
};
struct TapElement {
  std::string name;  // the scene object's name
};
struct TapPoint {
  Engine::Vector2 point;
};
struct PointerPress {
  Engine::Vector2 point;
};
struct PointerTo {
  Engine::Vector2 point;
};
struct PointerRelease {};
struct DragPointer {
  Engine::Vector2 from;
  Engine::Vector2 to;
  double seconds = 0.0;  // game time from the press to the release
};
struct TypeText {
  std::string text;
};
struct PressKey {
  std::string name;
  Engine::InputEvent event;
};
// A key pressed and let go again, one frame later: directions and the keys that move or use the
// keyboard focus.
struct TapKey {
  std::string name;
  std::vector<Engine::InputEvent> events;
};
// A direction key held down: for `seconds` of game time, or until its release step.
struct HoldKey {
  std::string name;
  Engine::Direction direction = Engine::Direction::Up;
  std::optional<double> seconds;
};
struct ReleaseKey {
  std::string name;
  Engine::Direction direction = Engine::Direction::Up;
};
struct DumpState {
  std::string path;
};
struct ExpectState {
  StateCondition condition;
};
struct WaitUntil {
  StateCondition condition;
  double timeout = 0.0;  // game time
};
struct TakeScreenshot {
  std::string path;
};
struct CompleteLevel {
  std::string who;  // "player" or "bot"
};

using ScriptAction =
    std::variant<RunFrames, WaitSeconds, TapElement, TapPoint, PointerPress, PointerTo, PointerRelease,
                 DragPointer, TypeText, PressKey, TapKey, HoldKey, ReleaseKey, DumpState, ExpectState,
                 WaitUntil, TakeScreenshot, CompleteLevel>;

struct ScriptStep {
  int line = 0;  // 1-based, in the script's text
  ScriptAction action;
};

struct Script {
  std::vector<ScriptStep> steps;
};

// The steps of a script's text. A failure names the line: "line 4: unknown step 'tapp'".
Engine::Result<Script> ParseScript(std::string_view text);
// The same from a file; a failure starts with the path: "smoke.txt: line 4: …", "smoke.txt: no such file".
Engine::Result<Script> LoadScript(const std::filesystem::path& path);

// The operator as written in scripts ("<=").
std::string_view OperatorText(CompareOp op);
// Whether `seen` satisfies the condition; false for an ordering operator when `seen` is no number.
bool Holds(const StateCondition& condition, const nlohmann::json& seen);

}  // namespace Tolvane::App
