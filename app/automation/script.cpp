/*
 * Turns the text of an automation script into a list of typed steps, each with its line number,
 * and tests the state conditions some of them carry. LoadScript reads the file and ParseScript
 * cuts it into lines, dropping comments and blanks. ParseLine splits a line into words and gives
 * the first as the step's name to a StepParser, which checks the number of arguments before
 * reading them. Words keep their offsets into the line, because free text and JSON values are
 * taken from the raw line. The first failure ends the parse, and the callers add the line and the
 * path in front of its message.
 */
#include "app/automation/script.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/storage/file_reader.h"
#include "engine/util/json_reader.h"

namespace Tolvane::App {

namespace {

// Scripts are written by hand; anything this large is a mistake.
constexpr std::size_t MaxScriptBytes = 4 * 1024 * 1024;

using Engine::Failure;
using Engine::Result;
using Engine::Vector2;

// The line feed is missing because ParseScript cuts the lines at it; the carriage return is here
// so that files with CRLF line ends read the same.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// A word of a line, with where it stands so a step can take the raw text after it.
struct Word {
  // For `"a b"` the text is a b without quotes, while begin and end span the quotes too, so a step
  // can still tell that the word was quoted.
  std::string text;  // a quoted word decoded
  std::size_t begin = 0;
  std::size_t end = 0;
};

// The line without its comment.
std::string_view StripComment(std::string_view line) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '\\') {
        // Skips the escaped character, so `\"` does not end the quoted part and expose a later #
        // as a comment.
        ++i;
      } else if (c == '"') {
        quoted = false;
      }
    } else if (c == '"') {
      // A # counts only outside quotes and at the start of a word: `tap item#2` keeps its name,
      // `tap item #2` becomes `tap item`.
      quoted = true;
    } else if (c == '#' && (i == 0 || IsBlank(line[i - 1]))) {
      return line.substr(0, i);
    }
  }
  return line;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

Result<std::vector<Word>> SplitWords(std::string_view line) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (IsBlank(line[i])) {
      ++i;
      continue;
    }
    Word word;
    word.begin = i;
    if (line[i] == '"') {
      std::size_t j = i + 1;
      for (; j < line.size() && line[j] != '"'; ++j) {
        // Steps over the escaped character, so an escaped quote does not close the word.
        if (line[j] == '\\') ++j;
      }
      // A backslash at the very end carries j one past the size, hence >= and not ==: for `"a\`,
      // three characters long, j ends at 4.
      if (j >= line.size()) return Failure{"a quoted word has no closing quote"};
      // Both quotes are included, which makes the slice a JSON string, and the JSON reader decodes
      // its escapes.
      auto decoded = Engine::ParseJson(line.substr(i, j + 1 - i));
      if (!decoded) return Failure{"bad quoted word: " + decoded.Error()};
      word.text = decoded.Value().get<std::string>();
      i = j + 1;
    } else {
      while (i < line.size() && !IsBlank(line[i])) ++i;
      word.text = std::string(line.substr(word.begin, i - word.begin));
    }
    word.end = i;
    words.push_back(std::move(word));
  }
  return words;
}

std::optional<double> ParseNumber(std::string_view text) {
  // from_chars accepts a leading minus but no plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole word has to be used up, so `12px` is no number, and the finite test turns away `inf`
  // and `nan`, which from_chars reads.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

template <class Action>
Result<ScriptAction> Make(Action action) {
  // Converts to the variant first, since a return could not go from a step's own type through
  // ScriptAction to Result in one implicit conversion.
  return ScriptAction(std::move(action));
}

// The keys `press`, `hold` and `release` name: the directions, then the rest (pressed only).
constexpr std::pair<std::string_view, Engine::Direction> DirectionKeys[] = {
    {"left", Engine::Direction::Left}, {"right", Engine::Direction::Right}, {"up", Engine::Direction::Up},
    {"down", Engine::Direction::Down}, {"a", Engine::Direction::Left},      {"d", Engine::Direction::Right},
    {"w", Engine::Direction::Up},      {"s", Engine::Direction::Down},
};
// Written out for the error message of `press`; keep it in step with DirectionKeys and
// PressOnlyKey.
constexpr std::string_view KeyNames =
    "left, right, up, down, w, a, s, d, tab, shift+tab, enter, space, escape";

std::optional<Engine::Direction> DirectionKey(std::string_view name) {
  for (const auto& [key, direction] : DirectionKeys) {
    if (name == key) return direction;
  }
  return std::nullopt;
}

// These keys give a single event with no release to match, which is why `hold` and `release` look
// in DirectionKeys alone.
std::optional<Engine::InputEvent> PressOnlyKey(std::string_view name) {
  if (name == "tab") return Engine::FocusNext{};
  if (name == "shift+tab") return Engine::FocusPrevious{};
  if (name == "enter") return Engine::KeyEnter{};
  if (name == "space") return Engine::KeySpace{};
  if (name == "escape") return Engine::KeyBack{};
  return std::nullopt;
}

// Parses one step's arguments: `words` are the words after the step's name, `line` the whole line.
class StepParser {
 public:
  StepParser(std::string_view name, std::string_view line, std::vector<Word> words)
      : _name(name), _line(line), _words(std::move(words)) {}

  Result<ScriptAction> Parse();

 private:
  Failure Usage(std::string_view arguments) const {
    return Failure{std::string(_name) + " takes " + std::string(arguments)};
  }
  std::size_t Count() const { return _words.size(); }
  // Does not check the index, so Parse compares Count with what the step takes before it reads an
  // argument.
  const std::string& At(std::size_t i) const { return _words[i].text; }
  Result<double> Number(std::size_t i, std::string_view what) const;
  Result<double> Seconds(std::size_t i, std::string_view what) const;
  Result<float> Coordinate(std::size_t i, std::string_view what) const;
  Result<Vector2> Point(std::size_t i) const;
  Result<StateCondition> Condition(std::size_t valueEnd) const;

  std::string_view _name;
  // Must be the same line the words were split from, as their offsets index into it. Like the name
  // it is a view, so the script text has to outlive the parser.
  std::string_view _line;
  std::vector<Word> _words;
};

Result<double> StepParser::Number(std::size_t i, std::string_view what) const {
  if (const auto value = ParseNumber(At(i))) return *value;
  return Failure{std::string(_name) + ": " + std::string(what) + " '" + At(i) + "' is not a number"};
}

Result<double> StepParser::Seconds(std::size_t i, std::string_view what) const {
  auto value = Number(i, what);
  // Zero is refused along with negative times; a word that is no number passes through with the
  // failure from Number.
  if (value && value.Value() <= 0.0) {
    return Failure{std::string(_name) + ": " + std::string(what) + " must be above 0, not " + At(i)};
  }
  return value;
}

Result<float> StepParser::Coordinate(std::size_t i, std::string_view what) const {
  const auto value = Number(i, what);
  if (!value) return Failure{value.Error()};
  // Beyond the float range a position would become infinite, a point nowhere on any screen.
  if (std::abs(value.Value()) > std::numeric_limits<float>::max()) {
    return Failure{std::string(_name) + ": " + std::string(what) + " '" + At(i) +
                   "' is too large for a position"};
  }
  return static_cast<float>(value.Value());
}

// Reads the words i and i + 1, so `drag` finds its points at 0 and 2 and its time at 4.
Result<Vector2> StepParser::Point(std::size_t i) const {
  const auto x = Coordinate(i, "x");
  if (!x) return Failure{x.Error()};
  const auto y = Coordinate(i + 1, "y");
  if (!y) return Failure{y.Error()};
  return Vector2{x.Value(), y.Value()};
}

Result<CompareOp> ParseOperator(std::string_view text) {
  for (const CompareOp op : {CompareOp::Equal, CompareOp::NotEqual, CompareOp::Less, CompareOp::LessEqual,
                             CompareOp::Greater, CompareOp::GreaterEqual}) {
    // Compares with the spellings from OperatorText, so parsing and messages share one table.
    if (text == OperatorText(op)) return op;
  }
  return Failure{"unknown operator '" + std::string(text) + "' (use == != < <= > >=)"};
}

// POINTER OP VALUE, where VALUE is the raw text from the third word up to the word `valueEnd`.
Result<StateCondition> StepParser::Condition(std::size_t valueEnd) const {
  StateCondition condition;
  condition.pointerText = At(0);
  if (!condition.pointerText.starts_with('/')) {
    return Failure{"bad pointer '" + condition.pointerText + "': a JSON pointer starts with /"};
  }
  try {
    // The constructor throws on a bad escape such as `~2`; the catch turns that into an ordinary
    // failure.
    condition.pointer = nlohmann::json::json_pointer(condition.pointerText);
  } catch (const nlohmann::json::exception&) {
    return Failure{"bad pointer '" + condition.pointerText + "': write ~ as ~0 and / inside a name as ~1"};
  }
  const auto op = ParseOperator(At(1));
  if (!op) return Failure{op.Error()};
  condition.op = op.Value();

  // Cut from the raw line because a decoded word has lost its quotes and a JSON value may hold
  // blanks. In `expect /a == [1, 2]` the value is the words 2 and 3, and the slice gives back `[1,
  // 2]` whole.
  const std::string_view valueText =
      Trim(_line.substr(_words[2].begin, _words[valueEnd - 1].end - _words[2].begin));
  auto value = Engine::ParseJson(valueText);
  if (!value) return Failure{"bad JSON value '" + std::string(valueText) + "': " + value.Error()};
  condition.value = std::move(value).Value();
  const bool ordering = condition.op != CompareOp::Equal && condition.op != CompareOp::NotEqual;
  // Refused here so that Holds can read the value as a number without checking it again.
  if (ordering && !condition.value.is_number()) {
    return Failure{std::string(OperatorText(condition.op)) + " compares numbers, not " +
                   std::string(valueText)};
  }
  return condition;
}

Result<ScriptAction> StepParser::Parse() {
  const std::string_view name = _name;
  if (name == "frames") {
    if (Count() != 1) return Usage("a number of frames");
    const auto n = Number(0, "the frame count");
    if (!n) return Failure{n.Error()};
    // 2.5 fails against its floor of 2, while `1e3` is taken as 1000. The upper bound also keeps
    // the cast below within 64 bits.
    if (n.Value() < 1 || n.Value() != std::floor(n.Value()) || n.Value() > 1e12) {
      return Failure{"frames needs a whole number above 0, not " + At(0)};
    }
    return Make(RunFrames{static_cast<std::uint64_t>(n.Value())});
  }
  if (name == "wait") {
    if (Count() != 1) return Usage("a number of seconds");
    const auto s = Seconds(0, "the time");
    if (!s) return Failure{s.Error()};
    return Make(WaitSeconds{s.Value()});
  }
  if (name == "tap") {
    // A single word is taken as a name even when it looks like a number; a name with blanks in it
    // must be quoted to count as one word.
    if (Count() == 1) return Make(TapElement{At(0)});
    if (Count() != 2) return Usage("an element's name, or X Y");
    const auto p = Point(0);
    if (!p) return Failure{p.Error()};
    return Make(TapPoint{p.Value()});
  }
  if (name == "down" || name == "move") {
    if (Count() != 2) return Usage("X Y");
    const auto p = Point(0);
    if (!p) return Failure{p.Error()};
    if (name == "down") return Make(PointerPress{p.Value()});
    return Make(PointerTo{p.Value()});
  }
  if (name == "up") {
    if (Count() != 0) return Usage("nothing");
    return Make(PointerRelease{});
  }
  if (name == "drag") {
    if (Count() != 5) return Usage("X1 Y1 X2 Y2 SECONDS");
    const auto from = Point(0);
    if (!from) return Failure{from.Error()};
    const auto to = Point(2);
    if (!to) return Failure{to.Error()};
    const auto s = Seconds(4, "the time");
    if (!s) return Failure{s.Error()};
    return Make(DragPointer{from.Value(), to.Value(), s.Value()});
  }
  if (name == "type") {
    // The raw line is looked at because the decoded text no longer shows whether there were
    // quotes.
    if (Count() == 0) return Usage("the text to type");
    // Unquoted, the text is the rest of the line; quoted, it is exactly the string.
    if (Count() == 1 && _line[_words[0].begin] == '"') return Make(TypeText{At(0)});
    // Runs from the first word to the end of the last, so blanks between words are typed as
    // written and backslashes are not decoded.
    const std::string_view text =
        _line.substr(_words.front().begin, _words.back().end - _words.front().begin);
    if (text.find('"') != std::string_view::npos) return Failure{"type: quote the whole text or none of it"};
    return Make(TypeText{std::string(text)});
  }
  if (name == "key") {
    if (Count() != 1) return Usage("a key name");
    const std::string& key = At(0);
    // A single-line field has no lines to move between: up and down go to its start and end.
    const std::pair<std::string_view, Engine::InputEvent> keys[] = {
        {"back", Engine::KeyBack{}},     {"backspace", Engine::KeyBackspace{}},
        {"delete", Engine::KeyDelete{}}, {"enter", Engine::KeyEnter{}},
        {"left", Engine::KeyLeft{}},     {"right", Engine::KeyRight{}},
        {"up", Engine::KeyHome{}},       {"down", Engine::KeyEnd{}},
        {"home", Engine::KeyHome{}},     {"end", Engine::KeyEnd{}},
    };
    // These are the editing keys of a text field: `key left` sends KeyLeft, whereas `press left`
    // sends a direction going down and up.
    for (const auto& [keyName, event] : keys) {
      if (key == keyName) return Make(PressKey{key, event});
    }
    return Failure{"unknown key '" + key +
                   "' (back, backspace, delete, enter, left, right, up, down, home, end)"};
  }
  if (name == "press") {
    if (Count() != 1) return Usage("a key name");
    // A direction puts two events into one step, down before up; the other keys put in one.
    if (const auto direction = DirectionKey(At(0)))
      return Make(TapKey{At(0), {Engine::DirectionDown{*direction}, Engine::DirectionUp{*direction}}});
    if (auto event = PressOnlyKey(At(0))) return Make(TapKey{At(0), {std::move(*event)}});
    return Failure{"unknown key '" + At(0) + "' (" + std::string(KeyNames) + ")"};
  }
  if (name == "hold" || name == "release") {
    const bool hold = name == "hold";
    if (Count() != 1 && !(hold && Count() == 2))
      return Usage(hold ? "a key name and, if it lets go, SECONDS" : "a key name");
    const auto direction = DirectionKey(At(0));
    if (!direction) {
      return Failure{std::string(name) + ": '" + At(0) +
                     "' is no key that is held (left, right, up, down, w, a, s, d)"};
    }
    if (!hold) return Make(ReleaseKey{At(0), *direction});
    // Stays empty when no time is given, which keeps an open hold apart from a timed one.
    std::optional<double> seconds;
    if (Count() == 2) {
      const auto s = Seconds(1, "the time");
      if (!s) return Failure{s.Error()};
      seconds = s.Value();
    }
    return Make(HoldKey{At(0), *direction, seconds});
  }
  if (name == "dump" || name == "screenshot") {
    // A quoted empty word counts as an argument, so the count alone would let an empty path
    // through.
    if (Count() != 1 || At(0).empty()) return Usage("a file path");
    if (name == "dump") return Make(DumpState{At(0)});
    return Make(TakeScreenshot{At(0)});
  }
  if (name == "expect") {
    if (Count() < 3) return Usage("POINTER OP VALUE");
    auto condition = Condition(Count());
    if (!condition) return Failure{condition.Error()};
    return Make(ExpectState{std::move(condition).Value()});
  }
  if (name == "until") {
    if (Count() < 4) return Usage("POINTER OP VALUE TIMEOUT");
    // The last word is the timeout and stays out of the value: `until /a >= 10 30` has four words,
    // so the value ends before word 3 and is 10, with 30 seconds to wait.
    auto condition = Condition(Count() - 1);
    if (!condition) return Failure{condition.Error()};
    const auto timeout = Seconds(Count() - 1, "the timeout");
    if (!timeout) return Failure{timeout.Error()};
    return Make(WaitUntil{std::move(condition).Value(), timeout.Value()});
  }
  if (name == "complete") {
    if (Count() != 1 || (At(0) != "player" && At(0) != "bot")) return Usage("player or bot");
    return Make(CompleteLevel{At(0)});
  }
  return Failure{"unknown step '" + std::string(name) + "'"};
}

Result<ScriptAction> ParseLine(std::string_view line) {
  auto words = SplitWords(line);
  if (!words) return Failure{words.Error()};
  std::vector<Word> arguments = std::move(words).Value();
  // A view into the line, not into the word, so it stays valid when that word is erased below. The
  // line is trimmed and not empty, so there is a first word.
  const std::string_view name =
      line.substr(arguments.front().begin, arguments.front().end - arguments.front().begin);
  arguments.erase(arguments.begin());
  return StepParser(name, line, std::move(arguments)).Parse();
}

}  // namespace

std::string_view OperatorText(CompareOp op) {
  switch (op) {
    case CompareOp::Equal:
      return "==";
    case CompareOp::NotEqual:
      return "!=";
    case CompareOp::Less:
      return "<";
    case CompareOp::LessEqual:
      return "<=";
    case CompareOp::Greater:
      return ">";
    case CompareOp::GreaterEqual:
      return ">=";
  }
  // Reached only by a value outside the enum; with no default case, a compiler can warn when a new
  // operator is left out of the switch.
  return "?";
}

bool Holds(const StateCondition& condition, const nlohmann::json& seen) {
  switch (condition.op) {
    case CompareOp::Equal:
      // JSON equality compares numbers by value, so 1 equals 1.0, while values of different kinds,
      // such as 1 and "1", are unequal.
      return seen == condition.value;
    case CompareOp::NotEqual:
      return seen != condition.value;
    default:
      break;
  }
  // An ordering against text, null or any other non-number does not hold, whichever way it points.
  if (!seen.is_number()) return false;
  const double a = seen.get<double>();
  const double b = condition.value.get<double>();
  switch (condition.op) {
    case CompareOp::Less:
      return a < b;
    case CompareOp::LessEqual:
      return a <= b;
    case CompareOp::Greater:
      return a > b;
    case CompareOp::GreaterEqual:
      return a >= b;
    default:
      return false;
  }
}

Result<Script> ParseScript(std::string_view text) {
  Script script;
  int lineNumber = 0;
  // The second test gives an empty text one pass, which ends as a script without steps. A line
  // feed at the end of the text adds no further line.
  while (!text.empty() || lineNumber == 0) {
    // Counted before blank and comment lines are skipped, so messages and steps carry the line's
    // number in the file.
    ++lineNumber;
    const std::size_t end = text.find('\n');
    const std::string_view line = Trim(StripComment(text.substr(0, end)));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty()) continue;
    auto action = ParseLine(line);
    if (!action) return Failure{"line " + std::to_string(lineNumber) + ": " + action.Error()};
    script.steps.push_back({lineNumber, std::move(action).Value()});
  }
  return script;
}

Result<Script> LoadScript(const std::filesystem::path& path) {
  const auto text = Engine::ReadFileText(path, MaxScriptBytes);
  if (!text) return Failure{text.Error()};
  // A missing file arrives as a successful read with no text, apart from a read that failed, whose
  // message is passed on unchanged.
  if (!text.Value()) return Failure{path.string() + ": no such script file"};
  auto script = ParseScript(*text.Value());
  if (!script) return Failure{path.string() + ": " + script.Error()};
  return script;
}

}  // namespace Tolvane::App
