// The balance tool: its command line, its statistics, the report and chart it writes, and races
// played on worker processes.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/balance_chart.h"
#include "tools/balance_options.h"
#include "tools/balance_report.h"
#include "tools/balance_run.h"
#include "tools/balance_stats.h"
#include "tools/balance_workers.h"

namespace Tolvane::Balance {
namespace {

namespace fs = std::filesystem;

// Fixes the surroundings the expectations rest on: 12 levels exist, and 6 jobs are used when none
// are asked for. The views passed in point at string literals, so they outlive the call.
BalanceOptions Parse(std::vector<std::string_view> args) { return ParseBalanceOptions(args, 12, 6); }

TEST(BalanceOptions, DefaultsPlayEveryLevelAtThreeSkills) {
  const BalanceOptions options = Parse({});
  EXPECT_EQ(options.runs, 50);
  EXPECT_EQ(options.levels, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(options.skills, (std::vector<float>{0.2f, 0.5f, 0.9f}));
  EXPECT_EQ(options.jobs, 6);
  EXPECT_EQ(options.seed, 1u);
}

TEST(BalanceOptions, ReadsEveryOption) {
  const BalanceOptions options =
      Parse({"--runs", "3", "--levels", "2,5-7,6,1", "--skills", "0,1,0.25", "--jobs", "2", "--out",
             "here/there", "--seed", "18446744073709551615"});
  EXPECT_EQ(options.runs, 3);
  // Levels keep the order they were named in and a repeat is dropped: 2,5-7,6,1 expands to
  // 2,5,6,7,6,1 and loses its second 6.
  EXPECT_EQ(options.levels, (std::vector<int>{2, 5, 6, 7, 1}));
  EXPECT_EQ(options.skills, (std::vector<float>{0.0f, 1.0f, 0.25f}));
  EXPECT_EQ(options.jobs, 2);
  EXPECT_EQ(options.out, fs::path("here/there"));
  // The largest value 64 unsigned bits can hold; one more is refused in the test of bad arguments.
  EXPECT_EQ(options.seed, 18446744073709551615u);
  EXPECT_TRUE(Parse({"--help"}).help);
}

// Messages are compared whole, so a change of wording breaks a case here. A skill named twice is
// an error, unlike a level named twice. The value nan does parse as a number, but it compares
// false with both bounds, so the range check has to refuse whatever is not inside instead of
// looking for what is outside.
TEST(BalanceOptions, RefusesBadArgumentsSayingWhatIsWrong) {
  const struct {
    std::vector<std::string_view> args;
    const char* message;
  } cases[] = {
      {{"--runs", "0"}, "--runs: 0 is outside 1..100000"},
      {{"--runs", "ten"}, "--runs: 'ten' is not a whole number"},
      {{"--runs", "5x"}, "--runs: '5x' is not a whole number"},
      {{"--runs"}, "--runs needs a value"},
      {{"--levels", "13"}, "--levels: 13 is outside 1..12"},
      {{"--levels", "0-3"}, "--levels: 0 is outside 1..12"},
      {{"--levels", "5-2"}, "--levels: '5-2' runs backwards"},
      {{"--levels", "1,,2"}, "--levels: '' is not a whole number"},
      {{"--levels", "1-"}, "--levels: '' is not a whole number"},
      {{"--skills", "1.5"}, "--skills: 1.5 is outside 0..1"},
      {{"--skills", "-0.1"}, "--skills: -0.1 is outside 0..1"},
      {{"--skills", "nan"}, "--skills: nan is outside 0..1"},
      {{"--skills", "0.5,0.5"}, "--skills: 0.5 is named twice"},
      {{"--skills", "half"}, "--skills: 'half' is not a number"},
      {{"--jobs", "0"}, "--jobs: 0 is outside 1..256"},
      {{"--seed", "-1"}, "--seed: '-1' is not a whole number"},
      {{"--seed", "18446744073709551616"}, "--seed: 18446744073709551616 is outside 0..18446744073709551615"},
      {{"--out", ""}, "--out needs a folder"},
      {{"--fast"}, "unknown option --fast"},
      {{"12"}, "unexpected argument '12'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      Parse(c.args);
      // Reached only when Parse returns without throwing; an exception of another type leaves the
      // loop and fails the test too.
      ADD_FAILURE() << "accepted";
    } catch (const UsageError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(BalanceCommand, BadArgumentsExitWithTwoBeforeAnyRace) {
  std::ostringstream out, err;
  // Status 2 marks a usage error. The first argument is the program name that starts the message,
  // and the standard output stays empty.
  EXPECT_EQ(RunBalance("balance", {"--runs", "-3"}, out, err), 2);
  EXPECT_EQ(err.str(), "balance: --runs: -3 is outside 1..100000\n(balance --help lists the options)\n");
  EXPECT_EQ(out.str(), "");
}

// A quartile sits at position p * (n - 1) of the sorted values, with linear interpolation between
// neighbours. For 1, 2, 3, 4 the lower one is at 0.25 * 3 = 0.75, which gives 1.75, and the upper
// one at 2.25, which gives 3.25. Inputs come unsorted on purpose of the cases, and the expected
// fields run q1, median, q3, min, max.
TEST(BalanceStatistics, QuartilesInterpolateBetweenSortedValues) {
  const struct {
    std::vector<double> values;
    Quartiles expected;
  } cases[] = {
      {{4, 1, 3, 2}, {1.75, 2.5, 3.25, 1, 4}},
      {{5, 1, 3}, {2, 3, 4, 1, 5}},
      {{7}, {7, 7, 7, 7, 7}},
      {{10, 0, 10, 0, 10}, {0, 10, 10, 0, 10}},
  };
  for (const auto& c : cases) {
    const std::optional<Quartiles> q = QuartilesOf(c.values);
    // Stops here if there is no value, since the lines below dereference it.
    ASSERT_TRUE(q);
    EXPECT_DOUBLE_EQ(q->q1, c.expected.q1);
    EXPECT_DOUBLE_EQ(q->median, c.expected.median);
    EXPECT_DOUBLE_EQ(q->q3, c.expected.q3);
    EXPECT_DOUBLE_EQ(q->min, c.expected.min);
    EXPECT_DOUBLE_EQ(q->max, c.expected.max);
  }
  // No values give no quartiles, not a row of zeros.
  EXPECT_FALSE(QuartilesOf({}));
}

// Builds a completed race. Each passage goes into the slot its counter points at, so the counter
// ends as the number stored; the lists must not be longer than the result has slots for.
RaceResult Race(bool won, double seconds, int money, std::vector<double> passages,
               std::vector<double> rivalsAtFullWeight = {}) {
  RaceResult result;
  result.completed = true;
  result.won = won;
  result.raceSeconds = seconds;
  result.money = money;
  for (const double passage : passages) result.passageSeconds[result.passages++] = passage;
  for (const double passage : rivalsAtFullWeight)
    result.rivalFullPassageSeconds[result.rivalFullPassages++] = passage;
  return result;
}

TEST(BalanceStatistics, ARowCountsOnlyItsLevelAndSkillAndLeavesUnfinishedRacesOutOfTheTimes) {
  // Setups are level, skill and seed, and pair with the results by index. Positions 0, 1 and 4
  // match level 3 at skill 0.5, with seeds 10, 11 and 12.
  const std::vector<RaceSetup> setups{
      {3, 0.5f, 10}, {3, 0.5f, 11}, {3, 0.9f, 10}, {4, 0.5f, 10}, {3, 0.5f, 12}};
  const std::vector<RaceResult> results{Race(true, 40, 100, {2, 3}, {2.5}), Race(false, 60, 300, {5}, {6.5, 3}),
                                        Race(true, 1, 1, {1}), Race(true, 1, 1, {1}), RaceResult{}};
  const Summary row = Summarize(3, 0.5f, setups, results);
  EXPECT_EQ(row.runs, 3);
  EXPECT_EQ(row.wins, 1);
  EXPECT_EQ(row.unfinished, 1);
  // The unfinished race stays in the divisor, so one win in three runs counts as a third and not a
  // half.
  EXPECT_DOUBLE_EQ(row.WinRate(), 1.0 / 3.0);
  ASSERT_TRUE(row.raceSeconds && row.passageSeconds && row.money);
  EXPECT_DOUBLE_EQ(row.raceSeconds->median, 50.0);
  // Passages of the matching races are pooled before the quartiles are taken: 2, 3 and 5 have the
  // median 3.
  EXPECT_DOUBLE_EQ(row.passageSeconds->median, 3.0);
  EXPECT_DOUBLE_EQ(row.passageSeconds->max, 5.0);
  ASSERT_TRUE(row.rivalFullPassageSeconds);
  EXPECT_DOUBLE_EQ(row.rivalFullPassageSeconds->min, 2.5);
  EXPECT_DOUBLE_EQ(row.rivalFullPassageSeconds->max, 6.5);
  EXPECT_DOUBLE_EQ(row.money->median, 200.0);
  // The slowest is sought among completed races: 60 s with seed 11 against 40 s with seed 10.
  EXPECT_EQ(row.slowestSeed, 11u);
  // An unfinished race counts as lost, so seed 12 is listed beside the race really lost.
  EXPECT_EQ(row.lostSeeds, (std::vector<std::uint64_t>{11, 12}));

  // With no matching setup the win rate must come out as 0 and not as 0 / 0, which would be NaN.
  const Summary none = Summarize(7, 0.5f, setups, results);
  EXPECT_EQ(none.runs, 0);
  EXPECT_FALSE(none.raceSeconds);
  EXPECT_EQ(none.WinRate(), 0.0);
}

// Two levels at two skills: one on target, one too long with slow passages, one with no race done.
std::vector<Summary> Rows() {
  Summary onTarget;
  onTarget.level = 1;
  onTarget.skill = 0.5f;
  onTarget.runs = 4;
  onTarget.wins = 3;
  // Quartiles are filled in the order q1, median, q3, min, max. The median 52.25 appears as 52.2
  // in the expected table.
  onTarget.raceSeconds = Quartiles{48.0, 52.25, 55.0, 40.0, 61.0};
  onTarget.passageSeconds = Quartiles{2.5, 3.0, 4.0, 2.1, 7.5};
  onTarget.rivalFullPassageSeconds = Quartiles{2.5, 3.0, 3.5, 2.2, 4.8};
  onTarget.money = Quartiles{100, 120, 140, 90, 160};
  onTarget.slowestSeed = 3;
  onTarget.lostSeeds = {2};
  // Copying keeps the skill, the run count, the money and the slowest seed, so changing those
  // above also changes this row.
  Summary tooLong = onTarget;
  tooLong.level = 2;
  tooLong.wins = 0;
  tooLong.raceSeconds = Quartiles{70.0, 74.14, 80.0, 66.0, 90.0};
  tooLong.passageSeconds = Quartiles{4.0, 5.5, 6.5, 3.0, 9.0};
  tooLong.rivalFullPassageSeconds = Quartiles{3.0, 4.0, 5.0, 2.4, 7.2};
  tooLong.lostSeeds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  Summary notRun;
  notRun.level = 1;
  notRun.skill = 0.9f;
  notRun.runs = 2;
  notRun.unfinished = 2;
  notRun.lostSeeds = {1, 2};
  // Differs from the long row in skill alone, which shows that its slow figures are not held
  // against it at 0.9.
  Summary slowOther = tooLong;
  slowOther.skill = 0.9f;
  // Other tests pick rows by index, so this order must stay: 0 is on target, 1 has no completed
  // race, 3 is slow at the other skill.
  return {onTarget, notRun, tooLong, slowOther};
}

TEST(BalanceReport, WritesARowPerLevelAndSkillWithItsFigures) {
  // Four runs starting at seed 1 are what the report words as seeds 1 to 4.
  ReportInfo info{4, 1, "balance --runs 4", Targets{}};
  const std::string md = BalanceMarkdown(Rows(), info);
  EXPECT_NE(md.find("seeds 1 to 4. Made with `balance --runs 4`"), std::string::npos) << md;
  EXPECT_NE(
      md.find(
          "| level | skill | player wins | race s | passage s | longest passage s | rivals at full weight s | money | "
          "off target |\n"
          "|---:|---:|---|---|---|---:|---|---|---|\n"
          "| 1 | 0.50 | 3/4 (75 %) | 52.2 (48.0–55.0) | 3.0 (2.5–4.0) | 7.5 | 2.2–4.8 | 120 (100–140) |  |\n"
          "| 1 | 0.90 | 0/2 (0 %), 2 unfinished | – | – | – | – | – |  |\n"
          "| 2 | 0.50 | 0/4 (0 %) | 74.1 (70.0–80.0) | 5.5 (4.0–6.5) | 9.0 | 2.4–7.2 | 120 (100–140) | "
          "race 74.1 s > 70; passages 6.5 s > 6 (upper quartile); rivals at full weight up to 7.2 s > 6 |\n"
          "| 2 | 0.90 | 0/4 (0 %) |"),
      std::string::npos)
      << md;
  // The seeds to replay: a long list is cut short.
  EXPECT_NE(md.find("| 1 | 0.50 | 3 | 2 |\n| 1 | 0.90 | – | 1, 2 |\n"), std::string::npos) << md;
  // Twelve lost seeds are cut after the tenth, leaving 2 to be counted.
  EXPECT_NE(md.find("| 2 | 0.50 | 3 | 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 2 more |"), std::string::npos) << md;
  EXPECT_NE(md.find("--level N --autopilot S --seed X --races 1"), std::string::npos);
}

TEST(BalanceReport, TargetsAreCheckedAtTheReferenceSkillOnly) {
  const std::vector<Summary> rows = Rows();
  EXPECT_EQ(TargetMisses(rows[0], Targets{}), "");
  EXPECT_EQ(TargetMisses(rows[3], Targets{}), "");
  Summary quick = rows[0];
  quick.raceSeconds->median = 31.0;
  quick.passageSeconds->q1 = 1.5;
  EXPECT_EQ(TargetMisses(quick, Targets{}), "race 31.0 s < 40; passages 1.5 s < 2 (lower quartile)");
  // A figure is judged as the table shows it, to a tenth of a second.
  Summary edge = rows[0];
  // 1.96 shows as 2.0 and 70.04 as 70.0, both just on their limits, so neither is a miss; 1.94
  // below shows as 1.9 and is one.
  edge.rivalFullPassageSeconds->min = 1.96;
  edge.raceSeconds->median = 70.04;
  EXPECT_EQ(TargetMisses(edge, Targets{}), "");
  edge.rivalFullPassageSeconds->min = 1.94;
  EXPECT_EQ(TargetMisses(edge, Targets{}), "rivals at full weight from 1.9 s < 2");
  Summary none = rows[1];
  // Moves the row without a completed race to the reference skill; at 0.9 it would not be judged.
  none.skill = 0.5f;
  EXPECT_EQ(TargetMisses(none, Targets{}), "no race completed");
}

// Gives each test process a scratch folder of its own by putting the process id in the name. The
// folder is not created here, so a test that writes a file must do that first; removing a folder
// that was not made does nothing.
class BalanceChart : public ::testing::Test {
 protected:
  void TearDown() override { fs::remove_all(_folder); }
  fs::path _folder = fs::temp_directory_path() / ("tolvane_balance." + std::to_string(::getpid()));
};

TEST_F(BalanceChart, WritesAPngOfTheChartsSizeShowingEverySkill) {
  fs::create_directories(_folder);
  const fs::path path = _folder / "balance.png";
  WritePng(path, DrawBalanceChart(Rows(), Targets{}));

  png_image image{};
  // libpng's simplified reader needs the version set and the other fields zeroed before it opens a
  // file.
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
  EXPECT_EQ(image.width, static_cast<png_uint_32>(CHART_WIDTH));
  EXPECT_EQ(image.height, static_cast<png_uint_32>(CHART_HEIGHT));
  // The format has to be chosen before PNG_IMAGE_SIZE is used, because the buffer size depends on
  // it: three bytes a pixel for RGB.
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << image.message;
  EXPECT_LT(fs::file_size(path), 500u * 1024u);

  // Both skills are drawn, each in a colour of its own.
  std::set<std::array<std::uint8_t, 3>> colours;
  for (std::size_t i = 0; i < pixels.size(); i += 3)
    colours.insert({pixels[i], pixels[i + 1], pixels[i + 2]});
  // At least one pixel must hold the exact colour, so changing a skill's colour in the chart means
  // changing it here.
  EXPECT_TRUE(colours.contains({230, 120, 30}));
  EXPECT_TRUE(colours.contains({40, 100, 200}));
}

TEST_F(BalanceChart, AFileThatCannotBeWrittenIsNamed) {
  // Neither folder exists, so opening the file must fail, and the error has to carry the full
  // path.
  const fs::path path = _folder / "missing" / "balance.png";
  try {
    WritePng(path, Canvas(4, 4, {0, 0, 0}));
    ADD_FAILURE() << "wrote into a missing folder";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
  }
}

TEST(BalanceCanvas, TextAndLinesStayInsideTheCanvas) {
  Canvas canvas(20, 10, {255, 255, 255});
  // Text, line and dot all reach past the edges, so each has to drop the pixels outside instead of
  // writing beyond the buffer.
  canvas.Text(-7, -3, "W8%?", {0, 0, 0}, 3);
  canvas.Line(-5, 12, 30, -4, {0, 0, 0}, 3);
  // Centred on the last pixel of the 20 by 10 canvas, so part of the dot falls off to the right
  // and below.
  canvas.Dot(19, 9, 6, {0, 0, 0});
  EXPECT_EQ(canvas.At(19, 9), (Rgb{0, 0, 0}));
  EXPECT_EQ(canvas.Pixels().size(), 20u * 10u * 3u);
  EXPECT_EQ(Canvas::TextWidth("AB", 2), 22);
}

// A seed replays its race, whether the race runs here or on a worker process.
TEST(BalanceWorkers, RacesOnWorkersComeBackInOrderAndRepeatTheRaceRunHere) {
  const RaceSetup setup{1, 1.0f, 7};
  // The same setup stands first and last with another seed between them, on two workers. Races may
  // end in any order, but the results must come back in the order asked for.
  const std::vector<RaceResult> results = RunRaces({setup, {1, 1.0f, 8}, setup}, 2);
  ASSERT_EQ(results.size(), 3u);
  // Played in the test's own process, as the reference both repeated worker results must equal.
  const RaceResult here = RunBalanceRace(setup);
  EXPECT_TRUE(here.completed);
  EXPECT_TRUE(here.won);
  EXPECT_GT(here.raceSeconds, 10.0);
  EXPECT_GT(here.passages, 0u);
  EXPECT_EQ(results[0], here);
  EXPECT_EQ(results[2], here);
}

}  // namespace
}  // namespace Tolvane::Balance
