/*
 * Checks the text form of a recording in both directions: actions are written out with EntryLine,
 * wrapped into a whole recording and parsed back, and malformed texts must be refused with an
 * error that says where and why. Nearly all of it works on strings in memory through
 * ParseRecording; the last test goes through LoadRecording to see how a path that cannot be opened
 * is reported. Line numbers in the expectations count from 1 over the whole text, so they depend
 * on how many lines stand before the part under test.
 */
#include "app/automation/recording.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace Tolvane::App {
namespace {

// Holds no line break, so it takes up exactly one line wherever it is pasted in; the expected line
// numbers below count on that.
const std::string Save =
    R"(save {"Money":5,"Level":3,"Keys":0,"Username":"Ann","SkinsOwned":["Normal"],"GrowItemsOwned":["ChikensLeg"]})";

// A whole recording around `body`: its first lines, then `body`, then an end line for `frames`.
std::string Around(const std::string& body, int frames = 1) {
  return std::string(RecordingMagic) + "\nseed 7\n" + Save + "\n" + body + "end " + std::to_string(frames) +
         " 00000000000000ff\n";
}

TEST(RecordingFormat, EveryEntryReadsBackBitForBit) {
  // Steps and positions that no short decimal holds exactly; text that needs escaping.
  const std::vector<RecordedAction> actions = {
      ScreenSize{{540.0f, 960.0f}},
      QueuedInput{Engine::PointerDown{7, {0.1f, 1.0f / 3.0f}}},
      QueuedInput{Engine::PointerMove{0, {-12.5f, 1e-7f}}},
      QueuedInput{Engine::PointerUp{1, {1079.999f, 0.0f}}},
      QueuedInput{Engine::TextTyped{"a \"quoted\" # name\n\xc3\xa9"}},
      QueuedInput{Engine::KeyBack{}},
      QueuedInput{Engine::KeyBackspace{}},
      QueuedInput{Engine::KeyDelete{}},
      QueuedInput{Engine::KeyEnter{}},
      QueuedInput{Engine::KeyLeft{}},
      QueuedInput{Engine::KeyRight{}},
      QueuedInput{Engine::KeyHome{}},
      QueuedInput{Engine::KeyEnd{}},
      QueuedInput{Engine::FocusLost{}},
      FrameStep{1.0f / 60.0f, 1},
      FrameStep{0.016917f, 30},
      SecondHash{1, 0x0123456789abcdefULL},
      RoutedBetweenFrames{},
      PauseChange{true},
      PauseChange{false},
      LevelCompleted{"bot"},
  };
  std::string body;
  // One line per action holds only because EntryLine escapes the newline inside the typed text; a
  // raw one would split that entry and shift the lines after it.
  for (const RecordedAction& action : actions) body += EntryLine(action) + "\n";
  // The two frame steps run 1 + 30 frames, hence 31.
  const auto read = ParseRecording(Around(body, 31));
  ASSERT_TRUE(read) << read.Error();
  const Recording& recording = read.Value();
  EXPECT_EQ(recording.seed, 7u);
  EXPECT_EQ(recording.frames, 31u);
  EXPECT_EQ(recording.endHash, 0xffu);
  // Stops the test on a mismatch, since the loop and the fixed indices below would otherwise read
  // past the end.
  ASSERT_EQ(recording.entries.size(), actions.size());
  for (std::size_t i = 0; i < actions.size(); ++i) {
    // Comparing the written lines spares a comparison for each action type, but it would miss
    // precision lost in the writing itself, as both sides would be rounded alike. The bit
    // comparisons after the loop cover that.
    EXPECT_EQ(EntryLine(recording.entries[i].action), EntryLine(actions[i]));
    EXPECT_EQ(recording.entries[i].line, static_cast<int>(i) + 4);
  }
  // The indices are positions in `actions`: 15 is the step of 0.016917 and 1 is the PointerDown.
  // Inserting an action before them means changing these numbers.
  const auto& step = std::get<FrameStep>(recording.entries[15].action);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(step.deltaTime), std::bit_cast<std::uint32_t>(0.016917f));
  const auto& down = std::get<Engine::PointerDown>(std::get<QueuedInput>(recording.entries[1].action).event);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(down.position.y), std::bit_cast<std::uint32_t>(1.0f / 3.0f));
}

TEST(RecordingFormat, BrokenRecordingsNameTheLineAndWhatIsWrong) {
  const std::string head = std::string(RecordingMagic) + "\n" + Save + "\n";
  const std::string manyEvents = [] {
    std::string text;
    for (int i = 0; i < 4097; ++i) text += "move 0 1 1\n";
    return text;
  }();
  struct Case {
    std::string text;
    std::string error;
  };
  // Each line is allowed on its own; together they would replay for weeks.
  const std::string tooManyFrames = [] {
    std::string text;
    for (int i = 0; i < 101; ++i) text += "frame 0.01 1000000\n";
    return text;
  }();
  // Texts that are cut short matter most where the remainder still parses: in the last case "frame
  // 0.01" is a valid entry by itself, so only the absent end line gives the cut away. The frame
  // count of twenty nines is too large for 64 bits and must be refused, not wrapped to some
  // smaller number.
  const std::vector<Case> cases = {
      {"", "is empty"},
      {"tolvane-recording 2\n", "line 1: not a recording"},
      {"frame 0.1\n", "line 1: not a recording"},
      {std::string(RecordingMagic) + "\nframe 0.1\n", "line 2: the save line must come before"},
      {std::string(RecordingMagic) + "\nsave {\"Money\":\n", "line 2: save: not a JSON object"},
      {std::string(RecordingMagic) + "\nsave {\"Money\":\"lots\"}\n", "line 2: save: "},
      {std::string(RecordingMagic) + "\nseed 1\nseed 2\n", "line 3: seed"},
      {std::string(RecordingMagic) + "\nseed -1\n", "line 2: seed"},
      {head + "frme 0.1\n", "line 3: unknown entry 'frme'"},
      {head + "frame 0\n", "line 3: frame: the time step must be above 0"},
      {head + "frame nan\n", "line 3: frame: the time step"},
      {head + "frame 2\n", "line 3: frame: the time step"},
      {head + "frame 0.1 0\n", "line 3: frame: the number of frames"},
      {head + "frame 0.1 99999999999999999999\n", "line 3: frame: the number of frames"},
      {head + "frame\n", "line 3: frame takes"},
      {head + "down 300 1 1\n", "line 3: down: the pointer id"},
      {head + "move 0 1e9 1\n", "line 3: move: X and Y"},
      {head + "up 0 inf 1\n", "line 3: up: X and Y"},
      {head + "down 0 1\n", "line 3: down takes"},
      {head + "text hello\n", "line 3: text takes a JSON string"},
      {head + "text \"unclosed\n", "line 3: text: not one JSON string"},
      {head + "text \"" + std::string(5000, 'a') + "\"\n", "line 3: text: longer than"},
      {head + "key escape\n", "line 3: key takes one of"},
      {head + "screen 0 960\n", "line 3: screen: the width and height"},
      {head + "complete everyone\n", "line 3: complete takes player or bot"},
      {head + "pause now\n", "line 3: pause takes nothing"},
      {head + "hash 1 00000000000000ff\n", "line 3: hash: no frame has run yet"},
      {head + "frame 0.1\nhash 1 xyz\n", "line 4: hash: the hash must be 16 hex digits"},
      {head + "frame 0.1\nhash 0 00000000000000ff\n", "line 4: hash: the second"},
      {head + "frame 0.1\nhash 2 00000000000000ff\nframe 0.1\nhash 2 00000000000000ff\n",
       "line 6: hash: the seconds must go up"},
      {head + manyEvents, "line 4099: more than 4096 input events"},
      {head + tooManyFrames, "line 103: more than 100000000 frames in all"},
      {head + "frame 0.1 3\nend 2 00000000000000ff\n",
       "line 4: end: says 2 frames, but the recording holds 3"},
      {head + "end 0 ff\n", "line 3: end takes"},
      {head + "end 0 00000000000000ff\nframe 0.1\n", "line 4: nothing may follow the end line"},
      {head + "frame 0.1\nseed 3\n", "line 4: seed: belongs before"},
      // Cut short: at a line's end, or in the middle of one.
      {std::string(RecordingMagic) + "\n", "line 1: the recording stops before its save line"},
      {head + "frame 0.1\nhash 1 0000000000000", "line 4: hash: the hash must be 16 hex digits"},
      {head + "frame 0.1\nfr", "line 4: unknown entry 'fr'"},
      {head + "frame 0.1\nframe 0.01", "line 4: the recording stops without its end line"},
  };
  for (const Case& c : cases) {
    const auto read = ParseRecording(c.text);
    // A text that is wrongly accepted ends the test here, as there is no error to look at, and the
    // cases after it do not run. The text is shortened because some cases are thousands of
    // characters long.
    ASSERT_FALSE(read) << c.text.substr(0, 120);
    EXPECT_NE(read.Error().find(c.error), std::string::npos)
        << "for " << c.text.substr(0, 120) << "\nsaid: " << read.Error();
  }
}

TEST(RecordingFormat, CommentsBlankLinesAndWindowsLineEndsAreAllowed) {
  // Every line ends in \r\n, including the save and end lines, so a carriage return left on would
  // spoil the JSON or the hash digits.
  const auto read = ParseRecording(std::string(RecordingMagic) + "\r\n# a note\r\n\r\n" + Save +
                                   "\r\nframe 0.5 2\r\nend 2 00000000000000ff\r\n");
  ASSERT_TRUE(read) << read.Error();
  // The seed line is optional, and leaving it out reads as no seed rather than as seed 0.
  EXPECT_FALSE(read.Value().seed);
  EXPECT_EQ(read.Value().frames, 2u);
}

TEST(RecordingFormat, AFileThatIsMissingIsNamed) {
  const auto read = LoadRecording("/nonexistent/r.txt");
  ASSERT_FALSE(read);
  // Compared whole, unlike the parser's errors above: the path comes first and there is no line
  // number, as nothing was read.
  EXPECT_EQ(read.Error(), "/nonexistent/r.txt: no such file");
}

}  // namespace
}  // namespace Tolvane::App
