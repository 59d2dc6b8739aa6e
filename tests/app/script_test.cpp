/*
 * Feeds script text to the parser and checks the typed steps that come out, or the one error that
 * names the offending line. A parsed script is a list of steps, each with its source line and an
 * action held in a variant, which the tests open with a helper that throws on the wrong kind.
 * Conditions are also evaluated against sample JSON, so both the reading of an operator and its
 * meaning are covered. Nothing here runs a frame; playing the steps is left to the runner.
 */
#include "app/automation/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tolvane::App {
namespace {

// Returns a reference into the step, so the parsed script must outlive it. A wrong kind throws
// with the script line, which ends the test with a usable message instead of dereferencing null.
template <class Action>
const Action& As(const ScriptStep& step) {
  const Action* action = std::get_if<Action>(&step.action);
  if (!action) throw std::runtime_error("line " + std::to_string(step.line) + " is another kind of step");
  return *action;
}

TEST(ScriptParser, ReadsEveryStepWithItsLine) {
  const auto parsed = ParseScript(
      "# a comment line\n"
      "frames 3\r\n"
      "wait 0.5   # a comment after a step\n"
      "\n"
      "tap StartButton\n"
      "tap \"Start Button\"\n"
      "tap 540 -10.5\n"
      "down 1 2\n"
      "move 3 4\n"
      "up\n"
      "drag 10 20 30 40 1.5\n"
      "type Ada  no#1   # but this is\n"
      "type \"  a # b \"\n"
      "key up\n"
      "dump out/state.json\n"
      "expect /game/Level >= 2\n"
      "expect /screens/shown == [\"Main\", \"Settings\"]  # the two\n"
      "until /level/completed != null 5\n"
      "screenshot shot.png\n"
      "complete bot");
  ASSERT_TRUE(parsed) << parsed.Error();
  const auto& steps = parsed.Value().steps;
  // Fatal, because the checks below index up to 17.
  ASSERT_EQ(steps.size(), 18u);
  EXPECT_EQ(steps[0].line, 2);
  EXPECT_EQ(As<RunFrames>(steps[0]).count, 3u);
  EXPECT_DOUBLE_EQ(As<WaitSeconds>(steps[1]).seconds, 0.5);
  EXPECT_EQ(steps[2].line, 5);
  // One word after `tap` is an element's name and two are a point, so a name with a space needs
  // quotes.
  EXPECT_EQ(As<TapElement>(steps[2]).name, "StartButton");
  EXPECT_EQ(As<TapElement>(steps[3]).name, "Start Button");
  EXPECT_EQ(As<TapPoint>(steps[4]).point, Engine::Vector2(540.0f, -10.5f));
  EXPECT_EQ(As<PointerPress>(steps[5]).point, Engine::Vector2(1.0f, 2.0f));
  EXPECT_EQ(As<PointerTo>(steps[6]).point, Engine::Vector2(3.0f, 4.0f));
  // This action has no fields to compare; the call is made for its throw if the step is of another
  // kind.
  As<PointerRelease>(steps[7]);
  const DragPointer& drag = As<DragPointer>(steps[8]);
  EXPECT_EQ(drag.from, Engine::Vector2(10.0f, 20.0f));
  EXPECT_EQ(drag.to, Engine::Vector2(30.0f, 40.0f));
  EXPECT_DOUBLE_EQ(drag.seconds, 1.5);
  // A # inside a word is text; inside quotes the text is exact, spaces and all.
  EXPECT_EQ(As<TypeText>(steps[9]).text, "Ada  no#1");
  EXPECT_EQ(As<TypeText>(steps[10]).text, "  a # b ");
  // `key` sends editing keys to a text field, where up means the start of the text. The same word
  // after `hold` or `release` is a direction.
  EXPECT_TRUE(std::holds_alternative<Engine::KeyHome>(As<PressKey>(steps[11]).event));
  EXPECT_EQ(As<DumpState>(steps[12]).path, "out/state.json");
  const StateCondition& level = As<ExpectState>(steps[13]).condition;
  EXPECT_EQ(level.pointer, nlohmann::json::json_pointer("/game/Level"));
  EXPECT_EQ(level.op, CompareOp::GreaterEqual);
  EXPECT_EQ(level.value, 2);
  // Two plain strings in the braces make a JSON array, not an object, which matches the list in
  // the script. Its inner space must not split the value.
  EXPECT_EQ(As<ExpectState>(steps[14]).condition.value, nlohmann::json({"Main", "Settings"}));
  // The last word is the timeout and what stands between the operator and it is the value, here
  // null and 5.
  const WaitUntil& until = As<WaitUntil>(steps[15]);
  EXPECT_EQ(until.condition.op, CompareOp::NotEqual);
  EXPECT_TRUE(until.condition.value.is_null());
  EXPECT_DOUBLE_EQ(until.timeout, 5.0);
  EXPECT_EQ(As<TakeScreenshot>(steps[16]).path, "shot.png");
  EXPECT_EQ(As<CompleteLevel>(steps[17]).who, "bot");
  EXPECT_EQ(steps[17].line, 20) << "the last line needs no line break";
}

TEST(ScriptParser, KeyStepsPressHoldAndRelease) {
  const auto parsed = ParseScript(
      "press tab\n"
      "press shift+tab\n"
      "press a\n"
      "hold up\n"
      "hold d 1.5\n"
      "release up\n");
  ASSERT_TRUE(parsed) << parsed.Error();
  const auto& steps = parsed.Value().steps;
  ASSERT_EQ(steps.size(), 6u);
  // `at` throws if the step has no events, where plain indexing would be undefined.
  EXPECT_TRUE(std::holds_alternative<Engine::FocusNext>(As<TapKey>(steps[0]).events.at(0)));
  EXPECT_TRUE(std::holds_alternative<Engine::FocusPrevious>(As<TapKey>(steps[1]).events.at(0)));
  // A direction's press is its down and its up.
  const auto& a = As<TapKey>(steps[2]).events;
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(std::get<Engine::DirectionDown>(a[0]).direction, Engine::Direction::Left);
  EXPECT_EQ(std::get<Engine::DirectionUp>(a[1]).direction, Engine::Direction::Left);
  // No time means the key stays down until a `release` step, which is different from a time of
  // zero; that one is refused as a mistake.
  EXPECT_EQ(As<HoldKey>(steps[3]).seconds, std::nullopt);
  EXPECT_EQ(As<HoldKey>(steps[4]).direction, Engine::Direction::Right);
  EXPECT_EQ(As<HoldKey>(steps[4]).seconds, 1.5);
  EXPECT_EQ(As<ReleaseKey>(steps[5]).direction, Engine::Direction::Up);
}

TEST(ScriptParser, EveryMistakeNamesItsLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The numbers mark out separate limits. `1e999` does not fit a double and is reported as not a
  // number, while `1e39` and `-4e38` do fit but exceed the largest float, about 3.4e38, that a
  // position can hold. `nan` is refused although common number parsers accept it. In a JSON
  // pointer `~` may be followed only by 0 or 1, which makes `/a/~2` invalid.
  const Case cases[] = {
      {"tapp StartButton", "line 1: unknown step 'tapp'"},
      {"frames 1\n\n# note\nbogus", "line 4: unknown step 'bogus'"},
      {"frames 1\r\nbogus\r\n", "line 2: unknown step 'bogus'"},
      {"frames", "line 1: frames takes a number of frames"},
      {"frames 0", "line 1: frames needs a whole number above 0"},
      {"frames 1.5", "line 1: frames needs a whole number above 0"},
      {"frames ten", "line 1: frames: the frame count 'ten' is not a number"},
      {"wait 0", "line 1: wait: the time must be above 0"},
      {"wait nan", "line 1: wait: the time 'nan' is not a number"},
      {"wait 1 2", "line 1: wait takes a number of seconds"},
      {"tap", "line 1: tap takes an element's name, or X Y"},
      {"tap 1 2 3", "line 1: tap takes an element's name, or X Y"},
      {"tap 1 y", "line 1: tap: y 'y' is not a number"},
      {"down 1", "line 1: down takes X Y"},
      {"move 1e999 2", "line 1: move: x '1e999' is not a number"},
      {"tap 1e39 5", "line 1: tap: x '1e39' is too large for a position"},
      {"drag 0 0 1 -4e38 1", "line 1: drag: y '-4e38' is too large for a position"},
      {"up 5 5", "line 1: up takes nothing"},
      {"drag 0 0 1 1", "line 1: drag takes X1 Y1 X2 Y2 SECONDS"},
      {"drag 0 0 1 1 -1", "line 1: drag: the time must be above 0"},
      {"type", "line 1: type takes the text to type"},
      {"type \"open", "line 1: a quoted word has no closing quote"},
      {"type \"a\" b", "line 1: type: quote the whole text or none of it"},
      {"key shift", "line 1: unknown key 'shift'"},
      {"press", "line 1: press takes a key name"},
      {"press f1", "line 1: unknown key 'f1' (left, right"},
      {"hold tab 1", "line 1: hold: 'tab' is no key that is held"},
      {"hold up 0", "line 1: hold: the time must be above 0"},
      {"hold up 1 2", "line 1: hold takes a key name and, if it lets go, SECONDS"},
      {"release up 1", "line 1: release takes a key name"},
      {"dump", "line 1: dump takes a file path"},
      {"screenshot a.png b.png", "line 1: screenshot takes a file path"},
      {"expect /frame ==", "line 1: expect takes POINTER OP VALUE"},
      {"expect frame == 3", "line 1: bad pointer 'frame'"},
      {"expect /a/~2 == 3", "line 1: bad pointer '/a/~2'"},
      {"expect /a =< 3", "line 1: unknown operator '=<'"},
      {"expect /a == {\"k\": ", "line 1: bad JSON value '{\"k\":'"},
      {"expect /a == yes", "line 1: bad JSON value 'yes'"},
      {"expect /a < \"x\"", "line 1: < compares numbers"},
      {"until /a == 1", "line 1: until takes POINTER OP VALUE TIMEOUT"},
      {"until /a == 1 soon", "line 1: until: the timeout 'soon' is not a number"},
      {"until /a == 1 0", "line 1: until: the timeout must be above 0"},
      {"complete everyone", "line 1: complete takes player or bot"},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseScript(c.text);
    ASSERT_FALSE(parsed) << c.text;
    // Only the start is compared, since some messages go on, such as the unknown key's, which
    // lists the valid names.
    EXPECT_TRUE(parsed.Error().starts_with(c.message)) << c.text << "\n  gave: " << parsed.Error();
  }
}

TEST(ScriptParser, OrderingComparesNumbersOnly) {
  struct Case {
    const char* condition;
    const char* seen;
    bool holds;
  };
  // Equality works on JSON values, so 2 equals 2.0 but the string "2" does not equal the number 2.
  // An ordering is false whenever the value seen is not a number: "3" is not at least 2, and null
  // is not above -1.
  const Case cases[] = {
      {"/x == 2", "2.0", true},        {"/x == \"2\"", "2", false}, {"/x != null", "0", true},
      {"/x == [1, 2]", "[1,2]", true}, {"/x < 2", "1.5", true},     {"/x <= 2", "2", true},
      {"/x > 2", "2", false},          {"/x >= 2", "\"3\"", false}, {"/x > -1", "null", false},
  };
  for (const Case& c : cases) {
    // Goes through the parser so that the operator's text and its effect are tested together.
    const auto parsed = ParseScript(std::string("expect ") + c.condition);
    ASSERT_TRUE(parsed) << parsed.Error();
    const StateCondition& condition = As<ExpectState>(parsed.Value().steps[0]).condition;
    EXPECT_EQ(Holds(condition, nlohmann::json::parse(c.seen)), c.holds) << c.condition << " seen " << c.seen;
  }
}

TEST(ScriptParser, AMissingFileIsAClearError) {
  // The failure comes back as a value, not an exception, and carries the path without a line
  // number because no line was read.
  const auto loaded = LoadScript("/nonexistent/folder/smoke.txt");
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.Error(), "/nonexistent/folder/smoke.txt: no such script file");
}

}  // namespace
}  // namespace Tolvane::App
