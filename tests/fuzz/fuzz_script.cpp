// Any text as a script: it parses or fails with a message naming the line, and never throws. Every
// point a step holds is a finite position, and a check parsed from the text holds against its own
// value exactly when its operator allows equality.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "app/automation/script.h"

namespace {

using namespace Tolvane::App;

void ExpectSelfConsistent(const StateCondition& condition, int line) {
  const bool allowsEqual = condition.op == CompareOp::Equal || condition.op == CompareOp::LessEqual ||
                           condition.op == CompareOp::GreaterEqual;
  if (Holds(condition, condition.value) != allowsEqual) {
    std::fprintf(stderr, "line %d: %s %s %s misjudges its own value\n", line, condition.pointerText.c_str(),
                 std::string(OperatorText(condition.op)).c_str(), condition.value.dump().c_str());
    std::abort();
  }
}

void ExpectFinite(Engine::Vector2 point, int line) {
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
    std::fprintf(stderr, "line %d: a point at %g, %g\n", line, static_cast<double>(point.x),
                 static_cast<double>(point.y));
    std::abort();
  }
}

void ExpectFinitePoints(const ScriptStep& step) {
  if (const auto* tap = std::get_if<TapPoint>(&step.action)) ExpectFinite(tap->point, step.line);
  if (const auto* down = std::get_if<PointerPress>(&step.action)) ExpectFinite(down->point, step.line);
  if (const auto* move = std::get_if<PointerTo>(&step.action)) ExpectFinite(move->point, step.line);
  if (const auto* drag = std::get_if<DragPointer>(&step.action)) {
    ExpectFinite(drag->from, step.line);
    ExpectFinite(drag->to, step.line);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto script = ParseScript(text);
  if (!script) {
    if (!script.Error().starts_with("line ")) {
      std::fprintf(stderr, "a failure that names no line: %s\n", script.Error().c_str());
      std::abort();
    }
    return 0;
  }
  for (const ScriptStep& step : script.Value().steps) {
    ExpectFinitePoints(step);
    if (const auto* expect = std::get_if<ExpectState>(&step.action))
      ExpectSelfConsistent(expect->condition, step.line);
    if (const auto* until = std::get_if<WaitUntil>(&step.action))
      ExpectSelfConsistent(until->condition, step.line);
  }
  return 0;
}
