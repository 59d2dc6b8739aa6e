/*
 * Turns a recorded run into text lines and back. The writing side is a set of functions that each
 * return one line without its line break. The reading side cuts the text into lines, checks their
 * order (the magic line, an optional seed, the save record, the entries, the end line) and passes
 * each entry line to a parser of its own. Counts carried from line to line let the reader enforce
 * limits over the whole run, and a bad line stops the reading with its number.
 */
#include "app/automation/recording.h"

#include <array>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/storage/file_reader.h"
#include "engine/util/json_reader.h"
#include "game/core/game_save_data.h"

namespace Tolvane::App {

namespace {

using Engine::Failure;
using Engine::Result;
using Engine::Vector2;

// A save record is a few hundred bytes; this leaves room for a long name and many skins.
constexpr std::size_t MaxSaveBytes = 64 * 1024;
constexpr int MaxPointerId = 255;
constexpr float MaxScreenPixels = 16384.0f;

// Keys by the word a recording gives them.
struct KeyWord {
  std::string_view word;
  // Serves both ways: the parser copies this event, while the writer only compares its type.
  Engine::InputEvent event;
};
// A new key needs a row here, a larger array size and its word in the usage message of
// EntryParser::Key, which is written out by hand.
const std::array<KeyWord, 8>& KeyWords() {
  static const std::array<KeyWord, 8> words{{{"back", Engine::KeyBack{}},
                                             {"backspace", Engine::KeyBackspace{}},
                                             {"delete", Engine::KeyDelete{}},
                                             {"enter", Engine::KeyEnter{}},
                                             {"left", Engine::KeyLeft{}},
                                             {"right", Engine::KeyRight{}},
                                             {"home", Engine::KeyHome{}},
                                             {"end", Engine::KeyEnd{}}}};
  return words;
}

// Floats in their shortest form that reads back to the same bits, so a replay sees exactly the
// positions and time steps the run had.
std::string FloatText(float value) {
  // 32 characters are ample for the shortest form of a float; 1/60 s, for example, becomes
  // 0.016666668. to_chars adds no terminating zero, so the string is cut at the end it returns.
  std::array<char, 32> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), ec == std::errc() ? end : buffer.data());
}

std::string PointText(Vector2 point) { return FloatText(point.x) + " " + FloatText(point.y); }

std::string QuotedText(const std::string& text) {
  // Dumped without indentation, and JSON escapes a line break inside the text, so the entry stays
  // on one line. Bytes that are not valid UTF-8 are replaced, where the default would throw.
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

struct InputWriter {
  std::string operator()(const Engine::PointerDown& e) const {
    return "down " + std::to_string(e.pointerId) + " " + PointText(e.position);
  }
  std::string operator()(const Engine::PointerMove& e) const {
    return "move " + std::to_string(e.pointerId) + " " + PointText(e.position);
  }
  std::string operator()(const Engine::PointerUp& e) const {
    return "up " + std::to_string(e.pointerId) + " " + PointText(e.position);
  }
  std::string operator()(const Engine::TextTyped& e) const { return "text " + QuotedText(e.text); }
  std::string operator()(const Engine::FocusLost&) const { return "focus-lost"; }
  // Takes every event without an overload above, which is how the keys get here: an exact
  // non-template overload wins over this one.
  std::string operator()(const auto& key) const {
    for (const KeyWord& known : KeyWords()) {
      if (std::holds_alternative<std::decay_t<decltype(key)>>(known.event))
        return "key " + std::string(known.word);
    }
    return "key ?";
  }
};

std::string InputLine(const Engine::InputEvent& event) { return std::visit(InputWriter{}, event); }

// The carriage return counts as blank, so files with CRLF line ends read the same.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The first word of `text` and what follows it, trimmed.
std::pair<std::string_view, std::string_view> SplitFirst(std::string_view text) {
  // Expects trimmed text; a leading blank would give an empty first word.
  std::size_t end = 0;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  return {text.substr(0, end), Trim(text.substr(end))};
}

// Runs of blanks count as one gap: "0  640   360" gives three words. The views point into `text`,
// which must outlive them.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  while (!text.empty()) {
    auto [word, rest] = SplitFirst(text);
    words.push_back(word);
    text = rest;
  }
  return words;
}

std::optional<std::uint64_t> ParseUnsigned(std::string_view text, int base = 10) {
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // The number must fill the whole text: an empty word, "12x", "-1" and a value past 64 bits all
  // fail.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(std::string_view text) {
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan", which would otherwise slip through range checks, since
  // a comparison with NaN is false.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// Goes from an entry type to the variant at the call and from the variant to Result at the return,
// two user-defined conversions that C++ does not chain by itself.
Result<RecordedAction> Make(RecordedAction action) { return action; }

// One entry's line, after its first word.
class EntryParser {
 public:
  EntryParser(std::string_view name, std::string_view rest) : _name(name), _rest(rest), _words(Words(rest)) {}

  Result<RecordedAction> Parse() const;

 private:
  Failure Usage(std::string_view arguments) const {
    return Failure{std::string(_name) + " takes " + std::string(arguments)};
  }
  Result<RecordedAction> Pointer() const;
  Result<RecordedAction> Text() const;
  Result<RecordedAction> Key() const;
  Result<RecordedAction> Screen() const;
  Result<RecordedAction> Frame() const;
  Result<RecordedAction> Hash() const;
  Result<RecordedAction> Complete() const;
  Result<RecordedAction> Bare(RecordedAction action) const {
    if (!_words.empty()) return Usage("nothing after it");
    return Make(std::move(action));
  }

  std::string_view _name;
  // Kept whole beside the words because a quoted text may contain blanks that splitting would
  // lose.
  std::string_view _rest;
  std::vector<std::string_view> _words;
};

// Picks the parser by the entry's name. The words "seed", "save" and "end" never arrive here,
// since the reader takes them first.
Result<RecordedAction> EntryParser::Parse() const {
  if (_name == "down" || _name == "move" || _name == "up") return Pointer();
  if (_name == "text") return Text();
  if (_name == "key") return Key();
  if (_name == "focus-lost") return Bare(QueuedInput{Engine::FocusLost{}});
  if (_name == "screen") return Screen();
  if (_name == "frame") return Frame();
  if (_name == "hash") return Hash();
  if (_name == "route") return Bare(RoutedBetweenFrames{});
  if (_name == "pause") return Bare(PauseChange{true});
  if (_name == "resume") return Bare(PauseChange{false});
  if (_name == "complete") return Complete();
  return Failure{"unknown entry '" + Engine::PrintableMemberName(_name) + "'"};
}

Result<RecordedAction> EntryParser::Pointer() const {
  if (_words.size() != 3) return Usage("a pointer id and a point: ID X Y");
  const auto id = ParseUnsigned(_words[0]);
  // Compared while still 64 bits wide, so a huge id is refused here and not cut down by the cast
  // below.
  if (!id || *id > MaxPointerId) return Failure{std::string(_name) + ": the pointer id must be 0 to 255"};
  const auto x = ParseFloat(_words[1]);
  const auto y = ParseFloat(_words[2]);
  if (!x || !y || std::abs(*x) > MaxRecordedCoordinate || std::abs(*y) > MaxRecordedCoordinate)
    return Failure{std::string(_name) + ": X and Y must be numbers of pixels within a million"};
  const int pointer = static_cast<int>(*id);
  const Vector2 at{*x, *y};
  if (_name == "down") return Make(QueuedInput{Engine::PointerDown{pointer, at}});
  if (_name == "move") return Make(QueuedInput{Engine::PointerMove{pointer, at}});
  return Make(QueuedInput{Engine::PointerUp{pointer, at}});
}

Result<RecordedAction> EntryParser::Text() const {
  if (_rest.empty() || _rest.front() != '"') return Usage("a JSON string");
  auto parsed = Engine::ParseJson(_rest, 1);
  if (!parsed || !parsed.Value().is_string()) return Failure{"text: not one JSON string"};
  std::string text = parsed.Value().get<std::string>();
  if (text.size() > MaxRecordedText) return Failure{"text: longer than 4096 bytes"};
  return Make(QueuedInput{Engine::TextTyped{std::move(text)}});
}

Result<RecordedAction> EntryParser::Key() const {
  if (_words.size() == 1) {
    for (const KeyWord& known : KeyWords()) {
      if (known.word == _words[0]) return Make(QueuedInput{known.event});
    }
  }
  return Usage("one of back, backspace, delete, enter, left, right, home, end");
}

Result<RecordedAction> EntryParser::Screen() const {
  if (_words.size() != 2) return Usage("a width and a height in pixels");
  const auto w = ParseFloat(_words[0]);
  const auto h = ParseFloat(_words[1]);
  if (!w || !h || *w < 1.0f || *h < 1.0f || *w > MaxScreenPixels || *h > MaxScreenPixels)
    return Failure{"screen: the width and height must be 1 to 16384 pixels"};
  return Make(ScreenSize{{*w, *h}});
}

Result<RecordedAction> EntryParser::Frame() const {
  if (_words.empty() || _words.size() > 2)
    return Usage("the frame's time step in seconds, and how many frames");
  const auto step = ParseFloat(_words[0]);
  if (!step || *step <= 0.0f || *step > MaxRecordedStep)
    return Failure{"frame: the time step must be above 0 and at most 1 s"};
  // A missing count means 1, matching EntryLine, which leaves a count of 1 out.
  const auto count = _words.size() == 2 ? ParseUnsigned(_words[1]) : std::optional<std::uint64_t>(1);
  if (!count || *count == 0 || *count > MaxFramesInARow)
    return Failure{"frame: the number of frames must be 1 to 1000000"};
  return Make(FrameStep{*step, static_cast<std::uint32_t>(*count)});
}

Result<RecordedAction> EntryParser::Hash() const {
  if (_words.size() != 2) return Usage("a second and a hash: S HASH");
  const auto second = ParseUnsigned(_words[0]);
  if (!second || *second == 0) return Failure{"hash: the second must be a whole number above 0"};
  // Exactly 16 digits, as HashText pads them; a hash that lost a digit is refused and not read as
  // a smaller number.
  const auto hash = _words[1].size() == 16 ? ParseUnsigned(_words[1], 16) : std::nullopt;
  if (!hash) return Failure{"hash: the hash must be 16 hex digits"};
  return Make(SecondHash{*second, *hash});
}

Result<RecordedAction> EntryParser::Complete() const {
  if (_words.size() != 1 || (_words[0] != "player" && _words[0] != "bot")) return Usage("player or bot");
  return Make(LevelCompleted{std::string(_words[0])});
}

// Checks a save record in three steps: its size, that it is a JSON object, and that the game's own
// reader accepts it. The record read here is thrown away; the caller keeps the text.
Engine::Status CheckSaveRecord(std::string_view text) {
  if (text.size() > MaxSaveBytes) return Failure{"save: longer than 64 KiB"};
  auto parsed = Engine::ParseJson(text);
  if (!parsed || !parsed.Value().is_object()) return Failure{"save: not a JSON object"};
  CoreLogic::GameSaveData record;
  if (const Engine::Status read = CoreLogic::ReadGameSaveData(text, record); !read)
    return Failure{"save: " + read.Error()};
  return Engine::Ok();
}

// Reads the lines of a recording in order, keeping what each part of the file may hold.
class RecordingReader {
 public:
  Result<Recording> Read(std::string_view text);

 private:
  Engine::Status Take(std::string_view line);
  Engine::Status TakeHeader(std::string_view name, std::string_view rest);
  Engine::Status TakeEntry(RecordedAction action);
  Engine::Status TakeEnd(std::string_view rest);
  // Uses the last line taken, so after the loop in Read it points at the line where the text
  // stopped.
  Failure AtLine(const std::string& message) const {
    return Failure{"line " + std::to_string(_line) + ": " + message};
  }

  Recording _recording;
  int _line = 0;
  bool _begun = false;
  bool _saved = false;
  bool _ended = false;
  std::uint64_t _frames = 0;
  std::uint64_t _lastSecond = 0;
  std::size_t _eventsBeforeFrame = 0;
};

// Feeds Take one line at a time, then checks that the file got as far as its end line. "a\nb\n"
// gives two lines, as a final line break does not start a third. The result is moved out, so a
// reader serves one text only.
Result<Recording> RecordingReader::Read(std::string_view text) {
  if (text.size() > MaxRecordingBytes) return Failure{"is larger than 64 MiB"};
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++_line;
    if (const Engine::Status taken = Take(line); !taken) return AtLine(taken.Error());
  }
  if (!_begun) return Failure{"is empty: not a recording"};
  if (!_saved) return AtLine("the recording stops before its save line: it was cut short");
  if (!_ended) return AtLine("the recording stops without its end line: it was cut short");
  return std::move(_recording);
}

Engine::Status RecordingReader::Take(std::string_view raw) {
  const std::string_view line = Trim(raw);
  // Blank lines and comments are skipped anywhere, even after the end line, but they still count
  // in the line numbers.
  if (line.empty() || line.front() == '#') return Engine::Ok();
  if (!_begun) {
    if (line != RecordingMagic)
      return Failure{"not a recording: it must begin with '" + std::string(RecordingMagic) + "'"};
    _begun = true;
    return Engine::Ok();
  }
  if (_ended) return Failure{"nothing may follow the end line"};
  const auto [name, rest] = SplitFirst(line);
  // Handled ahead of the save check below, because these two lines are what comes before it.
  if (name == "seed" || name == "save") return TakeHeader(name, rest);
  if (name == "end") return TakeEnd(rest);
  if (!_saved) return Failure{"the save line must come before the run's entries"};
  auto action = EntryParser(name, rest).Parse();
  if (!action) return Failure{action.Error()};
  return TakeEntry(std::move(action).Value());
}

Engine::Status RecordingReader::TakeHeader(std::string_view name, std::string_view rest) {
  // The save line closes the header, so a second save and a seed placed after the save are both
  // refused.
  if (_saved) return Failure{std::string(name) + ": belongs before the run's entries, once"};
  if (name == "seed") {
    const auto seed = ParseUnsigned(rest);
    if (_recording.seed || !seed) return Failure{"seed: takes one whole number, once"};
    _recording.seed = seed;
    return Engine::Ok();
  }
  if (const Engine::Status valid = CheckSaveRecord(rest); !valid) return valid;
  // The text itself is kept, not the fields read from it, so it matches the file apart from blanks
  // at its ends.
  _recording.saveRecord = std::string(rest);
  _saved = true;
  return Engine::Ok();
}

Engine::Status RecordingReader::TakeEntry(RecordedAction action) {
  if (_recording.entries.size() >= MaxRecordedEntries) return Failure{"more than a million entries"};
  // The count goes up only for input entries, as && stops before it for others. Just a frame sets
  // it back to zero; a route entry does not.
  if (std::holds_alternative<QueuedInput>(action) && ++_eventsBeforeFrame > MaxEventsBetweenFrames)
    return Failure{"more than 4096 input events before one frame"};
  if (const auto* frame = std::get_if<FrameStep>(&action)) {
    // Subtracting cannot wrap, because _frames never passes the maximum, while adding first could
    // overflow. With a maximum of 10 and 7 frames taken, a count of 3 passes and 4 fails.
    if (frame->count > MaxRecordedFrames - _frames)
      return Failure{"more than " + std::to_string(MaxRecordedFrames) + " frames in all"};
    _frames += frame->count;
    _eventsBeforeFrame = 0;
  }
  if (const auto* hash = std::get_if<SecondHash>(&action)) {
    // Gaps are fine, since one long step may skip a second: 1, 2, 5 passes, while 2, 2 fails.
    if (hash->second <= _lastSecond) return Failure{"hash: the seconds must go up"};
    if (_frames == 0) return Failure{"hash: no frame has run yet"};
    _lastSecond = hash->second;
  }
  _recording.entries.push_back({_line, std::move(action)});
  return Engine::Ok();
}

Engine::Status RecordingReader::TakeEnd(std::string_view rest) {
  if (!_saved) return Failure{"end: the save line must come first"};
  const auto words = Words(rest);
  const auto frames = words.size() == 2 ? ParseUnsigned(words[0]) : std::nullopt;
  const auto hash = words.size() == 2 && words[1].size() == 16 ? ParseUnsigned(words[1], 16) : std::nullopt;
  if (!frames || !hash) return Failure{"end takes the number of frames and a hash of 16 hex digits"};
  // Compares the sum of the counts, not the number of frame lines: a line for 60 frames and one
  // without a count make 61. A recording that lost or gained frames is caught here.
  if (*frames != _frames) {
    return Failure{"end: says " + std::to_string(*frames) + " frames, but the recording holds " +
                   std::to_string(_frames)};
  }
  _recording.frames = *frames;
  _recording.endHash = *hash;
  _recording.endLine = _line;
  _ended = true;
  return Engine::Ok();
}

}  // namespace

std::string HashText(std::uint64_t hash) {
  std::array<char, 17> digits{};
  const auto [end, ec] = std::to_chars(digits.data(), digits.data() + 16, hash, 16);
  const std::string text(digits.data(), ec == std::errc() ? end : digits.data());
  // Pads on the left to the fixed width the reader demands: 255 becomes fourteen zeros and "ff".
  return std::string(16 - text.size(), '0') + text;
}

// Without a seed the line is empty, which the reader would skip.
std::string SeedLine(std::optional<std::uint64_t> seed) {
  return seed ? "seed " + std::to_string(*seed) : std::string();
}

// The record must be free of line breaks, since the reader ends the save line at the first one.
std::string SaveLine(std::string_view saveRecord) { return "save " + std::string(saveRecord); }

std::string EntryLine(const RecordedAction& action) {
  // There is no catch-all here, so a new kind of entry does not compile until it gets its own line
  // form; EntryParser::Parse needs the matching word by hand.
  struct Writer {
    std::string operator()(const QueuedInput& e) const { return InputLine(e.event); }
    std::string operator()(const ScreenSize& e) const { return "screen " + PointText(e.size); }
    std::string operator()(const FrameStep& e) const {
      return "frame " + FloatText(e.deltaTime) + (e.count > 1 ? " " + std::to_string(e.count) : "");
    }
    std::string operator()(const SecondHash& e) const {
      return "hash " + std::to_string(e.second) + " " + HashText(e.hash);
    }
    std::string operator()(const RoutedBetweenFrames&) const { return "route"; }
    std::string operator()(const PauseChange& e) const { return e.paused ? "pause" : "resume"; }
    std::string operator()(const LevelCompleted& e) const { return "complete " + e.who; }
  };
  return std::visit(Writer{}, action);
}

std::string EndLine(std::uint64_t frames, std::uint64_t hash) {
  return "end " + std::to_string(frames) + " " + HashText(hash);
}

Result<Recording> ParseRecording(std::string_view text) { return RecordingReader().Read(text); }

Result<Recording> LoadRecording(const std::filesystem::path& path) {
  const std::string name = path.string();
  auto text = Engine::ReadFileText(path, MaxRecordingBytes);
  if (!text) return Failure{text.Error()};
  // A missing file is a successful read without a value, told apart from a read that failed.
  if (!text.Value()) return Failure{name + ": no such file"};
  auto recording = ParseRecording(*text.Value());
  // Puts the file's name before the parser's message, which knows only line numbers.
  if (!recording) return Failure{name + ": " + recording.Error()};
  return recording;
}

}  // namespace Tolvane::App
