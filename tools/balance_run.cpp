/*
 * Carries the balance command from its arguments to its exit status. The options are expanded into
 * a flat list of races, the workers play them, and the results are summarized into one row per
 * level and skill. Those rows feed the Markdown report, the chart and the closing lines on the
 * output stream, while progress and errors go to the error stream. Each stage that fails prints a
 * message and returns at once, so the later ones can rely on what came before.
 */
#include "tools/balance_run.h"

#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>

#include "content/level_builder.h"
#include "game/core/asset_load_error.h"
#include "tools/balance_chart.h"
#include "tools/balance_options.h"
#include "tools/balance_report.h"
#include "tools/balance_workers.h"

namespace Tolvane::Balance {
namespace {

// Two levels, three skills and 50 runs make 300 setups. The seeds start again for each level and
// skill, so the rows are compared over the same seeds. Results come back in this order and are
// matched to the setups by index, so the list must not be rearranged in between.
std::vector<RaceSetup> Setups(const BalanceOptions& options) {
  std::vector<RaceSetup> setups;
  for (const int level : options.levels) {
    for (const float skill : options.skills) {
      for (int run = 0; run < options.runs; ++run)
        setups.push_back({level, skill, options.seed + static_cast<std::uint64_t>(run)});
    }
  }
  return setups;
}

std::string CommandLine(std::string_view program, const std::vector<std::string_view>& args) {
  std::string command(program);
  for (const std::string_view arg : args) command += " " + std::string(arg);
  return command;
}

std::string RowLine(const Summary& row) {
  char text[160];
  std::snprintf(text, sizeof text, "level %2d, skill %.2f: won %d of %d", row.level,
                static_cast<double>(row.skill), row.wins, row.runs);
  // The text is copied out here because the same buffer is used again for the optional parts
  // below.
  std::string line = text;
  if (row.raceSeconds) {
    std::snprintf(text, sizeof text, ", race %.1f s (%.1f-%.1f)", row.raceSeconds->median,
                  row.raceSeconds->q1, row.raceSeconds->q3);
    line += text;
  }
  if (row.passageSeconds) {
    std::snprintf(text, sizeof text, ", passages %.1f s (longest %.1f)", row.passageSeconds->median,
                  row.passageSeconds->max);
    line += text;
  }
  return line;
}

bool WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  // Flushing pushes out what is still buffered, so a write that fails late shows up in the stream
  // state. A file that could not be opened also ends up false here.
  return static_cast<bool>(file.flush());
}

}  // namespace

int RunBalance(std::string_view program, const std::vector<std::string_view>& args, std::ostream& out,
               std::ostream& err) {
  BalanceOptions options;
  try {
    // Every level file is read and checked before a race starts.
    const int levelCount = static_cast<int>(Content::ListedLevelTemplates().size());
    options = ParseBalanceOptions(args, levelCount, static_cast<int>(std::thread::hardware_concurrency()));
  } catch (const UsageError& error) {
    err << "balance: " << error.what() << "\n(balance --help lists the options)\n";
    return 2;
  } catch (const Core::AssetLoadError& error) {
    err << "balance: " << error.what() << "\n";
    return 2;
  }
  if (options.help) {
    out << BalanceUsage();
    return 0;
  }
  std::error_code error;
  // Made before the races, so that an unusable folder is reported at once and not after a long
  // run.
  std::filesystem::create_directories(options.out, error);
  if (error || !std::filesystem::is_directory(options.out)) {
    err << "balance: --out: cannot make the folder " << options.out.generic_string() << "\n";
    return 1;
  }

  const std::vector<RaceSetup> setups = Setups(options);
  err << "balance: " << setups.size() << " races on " << options.jobs << " worker(s)\n";
  std::vector<RaceResult> results;
  try {
    // With 300 races a line is due once 15 more are done, since 15 * 20 reaches 300. The counts
    // are unsigned, so the difference relies on the done count never falling below the last one
    // shown.
    std::size_t lastShown = 0;
    results = RunRaces(setups, options.jobs, [&](std::size_t done, std::size_t total) {
      // About every twentieth of the way, and at the end.
      if (done == total || (done - lastShown) * 20 >= total) {
        err << "balance: " << done << "/" << total << " races\n";
        lastShown = done;
      }
    });
  } catch (const std::exception& failure) {
    err << "balance: " << failure.what() << "\n";
    return 1;
  }

  // Rows follow the order of the options, level first and then skill, and the report and the chart
  // take their order from them.
  std::vector<Summary> rows;
  for (const int level : options.levels) {
    for (const float skill : options.skills) rows.push_back(Summarize(level, skill, setups, results));
  }
  // The default targets are used, and the chart gets the same ones as the report.
  const ReportInfo info{options.runs, options.seed, CommandLine(program, args), Targets{}};
  const std::filesystem::path markdown = options.out / "balance.md";
  const std::filesystem::path chart = options.out / "balance.png";
  if (!WriteText(markdown, BalanceMarkdown(rows, info))) {
    err << "balance: cannot write " << markdown.generic_string() << "\n";
    return 1;
  }
  try {
    // The report is already on disk by now, so a failure here returns 1 but leaves balance.md
    // behind.
    WritePng(chart, DrawBalanceChart(rows, info.targets));
  } catch (const std::exception& failure) {
    err << "balance: " << failure.what() << "\n";
    return 1;
  }
  for (const Summary& row : rows) out << RowLine(row) << "\n";
  out << "balance: wrote " << markdown.generic_string() << " and " << chart.generic_string() << "\n";
  return 0;
}

}  // namespace Tolvane::Balance
