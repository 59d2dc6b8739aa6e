/*
 * Checks how argument lists turn into run options, which options make a run finite, and how the
 * headless loop obeys its limits. The parsing cases look at a result that holds either options or
 * an error text. The loop case uses no command line: it builds a world by hand and counts the
 * frames run and the quit callbacks raised.
 */
#include "app/interface/command_line.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/automation/headless_runner.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace Tolvane::App {
namespace {

CommandLineResult Parse(std::vector<const char*> args) { return ParseCommandLine(args); }

TEST(CommandLine, AcceptsEveryFlagInBothForms) {
  // Values come either as the next argument or after an equals sign. Each flag appears once, in
  // one of the two forms, so the list as a whole covers both.
  const auto r = Parse({"--headless", "--frames", "10", "--seconds=2.5", "--seed", "42",
                        "--prefs=/tmp/p.json", "--stats", "--screenshot", "shot.png", "--script", "s.txt",
                        "--dump=state.json", "--window=444x960"});
  // Fatal on failure, because the lines below look inside the options.
  ASSERT_TRUE(r.options) << r.error;
  EXPECT_TRUE(r.options->headless);
  EXPECT_EQ(r.options->frames, 10u);
  EXPECT_DOUBLE_EQ(*r.options->seconds, 2.5);
  EXPECT_EQ(r.options->seed, 42u);
  EXPECT_EQ(r.options->prefsPath, "/tmp/p.json");
  EXPECT_EQ(r.options->screenshotPath, "shot.png");
  EXPECT_TRUE(r.options->stats);
  EXPECT_EQ(r.options->scriptPath, "s.txt");
  EXPECT_EQ(r.options->dumpPath, "state.json");
  EXPECT_EQ(r.options->windowSize, (std::pair{444, 960}));
}

TEST(CommandLine, RejectsUnknownFlagsAndBadValues) {
  // Some lists are refused for a pairing and not for a value: a replay takes no seed, level or
  // autopilot beside it, and the sandbox cannot be recorded. A lone --screenshot is refused too,
  // though it passes together with --frames. Among the windows, 10x960 and 444x99999 are well
  // formed but out of range.
  const std::vector<std::vector<const char*>> bad = {
      {"--fast"},
      {"--frames"},
      {"--frames", "ten"},
      {"--frames", "0"},
      {"--frames", "-3"},
      {"--seconds", "0"},
      {"--seconds", "nan"},
      {"--seconds", "1s"},
      {"--seed", "x"},
      {"--prefs", ""},
      {"--headless=yes"},
      {"--screenshot", "a.png"},
      {"positional"},
      {"--script"},
      {"--dump="},
      {"--level", "0"},
      {"--level", "1000001"},
      {"--races", "0"},
      {"--record"},
      {"--replay", "r.txt", "--seed", "1"},
      {"--replay", "r.txt", "--autopilot", "1"},
      {"--replay", "r.txt", "--level", "2"},
      {"--sandbox", "--record", "r.txt"},
      {"--window", "444"},
      {"--window", "444x"},
      {"--window", "x960"},
      {"--window", "10x960"},
      {"--window", "444x99999"},
  };
  for (const auto& args : bad) {
    const auto r = Parse(args);
    EXPECT_FALSE(r.options) << args[0];
    EXPECT_FALSE(r.error.empty());
  }
}

TEST(CommandLine, RecordingFlags) {
  const auto record = Parse({"--level=3", "--races", "1", "--record", "r.txt", "--autopilot", "0.5"});
  ASSERT_TRUE(record.options) << record.error;
  EXPECT_EQ(record.options->level, 3);
  EXPECT_EQ(record.options->races, 1u);
  EXPECT_EQ(record.options->recordPath, "r.txt");
  // A replay always runs headless, whether asked or not.
  const auto replay = Parse({"--replay", "r.txt", "--dump", "state.json"});
  ASSERT_TRUE(replay.options) << replay.error;
  EXPECT_EQ(replay.options->replayPath, "r.txt");
  EXPECT_TRUE(replay.options->headless);
}

TEST(CommandLine, ARunEndsByItselfOnlyWithALimit) {
  // A script or a number of races counts as a limit just as frames and seconds do, while --stats
  // and --sandbox leave the run open.
  const std::vector<std::pair<std::vector<const char*>, bool>> cases = {
      {{}, false},
      {{"--sandbox", "--stats"}, false},
      {{"--frames", "3"}, true},
      {{"--seconds", "0.5"}, true},
      {{"--frames", "3", "--screenshot", "a.png"}, true},
      {{"--script", "steps.txt"}, true},
      {{"--races", "1"}, true},
  };
  for (const auto& [args, ends] : cases) {
    const auto r = Parse(args);
    ASSERT_TRUE(r.options) << r.error;
    // The first case has no arguments at all, so its label must not read args[0].
    EXPECT_EQ(RunEndsByItself(*r.options), ends) << (args.empty() ? "(none)" : args[0]);
  }
}

// Counts the quit callbacks, so a run that raised none, or raised it twice, would show.
class QuitCounter : public Engine::Component {
 public:
  int quits = 0;
  void OnApplicationQuit() override { ++quits; }
};

TEST(HeadlessRunner, StopsAtTheLimitAndRaisesQuitOnce) {
  struct Case {
    HeadlessLimits limits;
    std::uint64_t frames;
  };
  // A game second is 60 frames here, so 1.0 s gives 60. With both limits set the earlier one wins:
  // 0.5 s is 30 frames, well before 100.
  const Case cases[] = {{{5, std::nullopt}, 5}, {{std::nullopt, 1.0}, 60}, {{100, 0.5}, 30}};
  for (const Case& c : cases) {
    Engine::World world;
    auto& counter = world.ActiveScene().CreateObject("saver").AddComponent<QuitCounter>();
    EXPECT_EQ(RunHeadless(world, c.limits), c.frames);
    // Read while the world still stands, so the quit counted here came from the run and not from
    // the world being destroyed.
    EXPECT_EQ(counter.quits, 1);
  }
}

}  // namespace
}  // namespace Tolvane::App
