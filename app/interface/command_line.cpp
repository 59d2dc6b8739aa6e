/*
 * Turns the program's arguments into a CommandLine or an error message, and holds the texts that
 * explain the options. ParseCommandLine walks the arguments once, lets each option take its value,
 * passes numbers through the small parsers and returns at the first error. Rules that span several
 * options wait until the walk is over, so the order of options on the command line does not affect
 * them.
 */
#include "app/interface/command_line.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "content/game_automation.h"

namespace Tolvane::App {

namespace {

// The whole text must be digits: from_chars takes no sign or leading space for an unsigned type,
// and stopping early, as in "12x", is refused by comparing end. A number beyond 64 bits sets ec
// instead of wrapping. Zero passes, so callers that cannot use it check for it themselves.
std::optional<std::uint64_t> ParseCount(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<double> ParseSeconds(std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  // from_chars also reads "inf" and "nan" as doubles. Infinity would be a limit that is never
  // reached, and nan would slip past the comparison, which is false for it.
  if (!std::isfinite(value) || value <= 0) return std::nullopt;
  return value;
}

// A skill from 0 to 1.
std::optional<float> ParseSkill(std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  // Both ends count as valid. The range is checked on the double, before narrowing to float.
  if (!std::isfinite(value) || value < 0.0 || value > 1.0) return std::nullopt;
  return static_cast<float>(value);
}

}  // namespace

// This text is written by hand, so a new branch in ParseCommandLine needs its own entry here.
std::string Usage() {
  return "usage: tolvane [options]\n"
         "  --headless          run the frame loop without a window, at a fixed frame time\n"
         "  --frames N          stop after N frames\n"
         "  --seconds S         stop after S seconds of game time\n"
         "  --seed N            seed the random generator (deterministic runs)\n"
         "  --prefs PATH        keep the saved game in PATH instead of the user data folder\n"
         "  --screenshot PATH   write the last frame as a PNG (with --frames)\n"
         "  --script FILE       play the steps in FILE, then quit (exit 3 when a check fails)\n"
         "  --dump FILE         write the game's state as JSON to FILE at exit\n"
         "  --autopilot SKILL   the autopilot plays the races (SKILL from 0 to 1); without a script it\n"
         "                      also presses start and continue, playing level after level\n"
         "  --level N           start at level N (the saved game goes on from there)\n"
         "  --races N           stop once N races have ended\n"
         "  --record FILE       write the run's input, time steps and state hashes to FILE\n"
         "  --replay FILE       play a recording back headless; exit 4 when it differs\n"
         "  --window WxH        the window's size in points (540x960 unless given)\n"
         "  --stats             print frame time percentiles and draw calls at exit (F3 shows them live)\n"
         "  --sandbox           play the sandbox scene (a runner, pickups, cameras and controls)\n"
         "  --help              show this text\n";
}

// Any one of these is enough. Headless alone does not count, since it sets no end to the run.
bool RunEndsByItself(const CommandLine& options) {
  return options.frames.has_value() || options.seconds.has_value() || options.scriptPath.has_value() ||
         options.races.has_value();
}

std::string NoDisplayMessage() {
  return "no display found, so the game's window cannot be shown.\n"
         "Start it from a desktop session, or run it without a window: --headless, --script FILE,\n"
         "or --frames N --screenshot PATH for a picture of the game.\n";
}

// A repeated option overwrites its earlier value. --help does not end the walk, so a wrong
// argument after it still gives an error.
CommandLineResult ParseCommandLine(std::span<const char* const> args) {
  CommandLine options;
  auto fail = [](std::string message) { return CommandLineResult{std::nullopt, std::move(message)}; };

  for (std::size_t i = 0; i < args.size(); ++i) {
    // A null entry is read as empty text and ends up as an unknown option.
    std::string_view arg = args[i] ? args[i] : "";
    std::optional<std::string_view> inlineValue;
    // Only the first '=' splits, so "--prefs=a=b" gives the value "a=b". Text that does not start
    // with "--" stays whole.
    if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      inlineValue = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    // An inline value wins; otherwise the next argument is used up by moving the loop's own index.
    // For "--frames 60" at index 0, i becomes 1 and the loop goes on at 2.
    auto takeValue = [&]() -> std::optional<std::string_view> {
      if (inlineValue) return inlineValue;
      if (i + 1 >= args.size() || !args[i + 1]) return std::nullopt;
      return std::string_view(args[++i]);
    };
    // Even "--stats=" is refused: the inline value is then empty but present.
    auto flagOnly = [&](bool& flag) -> bool {
      if (inlineValue) return false;
      flag = true;
      return true;
    };

    if (arg == "--headless") {
      if (!flagOnly(options.headless)) return fail("--headless takes no value");
    } else if (arg == "--stats") {
      if (!flagOnly(options.stats)) return fail("--stats takes no value");
    } else if (arg == "--sandbox") {
      if (!flagOnly(options.sandbox)) return fail("--sandbox takes no value");
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--frames") {
      const auto v = takeValue();
      const auto n = v ? ParseCount(*v) : std::nullopt;
      if (!n || *n == 0) return fail("--frames needs a whole number above 0");
      options.frames = n;
    } else if (arg == "--seconds") {
      const auto v = takeValue();
      const auto s = v ? ParseSeconds(*v) : std::nullopt;
      if (!s) return fail("--seconds needs a number of seconds above 0");
      options.seconds = s;
    } else if (arg == "--seed") {
      const auto v = takeValue();
      const auto n = v ? ParseCount(*v) : std::nullopt;
      // Unlike the counts for frames and races, 0 is a valid seed.
      if (!n) return fail("--seed needs a whole number");
      options.seed = n;
    } else if (arg == "--prefs") {
      const auto v = takeValue();
      // "--prefs=" arrives here as an empty value, which is why a missing value is not the only
      // case tested.
      if (!v || v->empty()) return fail("--prefs needs a file path");
      options.prefsPath = std::string(*v);
    } else if (arg == "--screenshot") {
      const auto v = takeValue();
      if (!v || v->empty()) return fail("--screenshot needs a file path");
      options.screenshotPath = std::string(*v);
    } else if (arg == "--script") {
      const auto v = takeValue();
      if (!v || v->empty()) return fail("--script needs a file path");
      options.scriptPath = std::string(*v);
    } else if (arg == "--dump") {
      const auto v = takeValue();
      if (!v || v->empty()) return fail("--dump needs a file path");
      options.dumpPath = std::string(*v);
    } else if (arg == "--autopilot") {
      const auto v = takeValue();
      const auto skill = v ? ParseSkill(*v) : std::nullopt;
      if (!skill) return fail("--autopilot needs a skill from 0 to 1");
      options.autopilot = skill;
    } else if (arg == "--level") {
      const auto v = takeValue();
      const auto n = v ? ParseCount(*v) : std::nullopt;
      // The upper bound is compared in 64 bits, so the cast to int below cannot cut a large number
      // down to a valid level.
      if (!n || *n == 0 || *n > static_cast<std::uint64_t>(Content::MaxStartLevel))
        return fail("--level needs a level number from 1 to " + std::to_string(Content::MaxStartLevel));
      options.level = static_cast<int>(*n);
    } else if (arg == "--races") {
      const auto v = takeValue();
      const auto n = v ? ParseCount(*v) : std::nullopt;
      if (!n || *n == 0) return fail("--races needs a whole number above 0");
      options.races = n;
    } else if (arg == "--record") {
      const auto v = takeValue();
      if (!v || v->empty()) return fail("--record needs a file path");
      options.recordPath = std::string(*v);
    } else if (arg == "--window") {
      const auto v = takeValue();
      // "444x960" splits at index 3 into 444 and 960. In "444x960x2" the second part is "960x2",
      // which ParseCount refuses. Without an 'x' both sides stay empty and the check below fails.
      const auto x = v ? v->find('x') : std::string_view::npos;
      const auto w = x != std::string_view::npos ? ParseCount(v->substr(0, x)) : std::nullopt;
      const auto h = x != std::string_view::npos ? ParseCount(v->substr(x + 1)) : std::nullopt;
      if (!w || !h || *w < 64 || *h < 64 || *w > 8192 || *h > 8192)
        return fail("--window needs a size WIDTHxHEIGHT, each from 64 to 8192 (e.g. 444x960)");
      options.windowSize = std::pair{static_cast<int>(*w), static_cast<int>(*h)};
    } else if (arg == "--replay") {
      const auto v = takeValue();
      if (!v || v->empty()) return fail("--replay needs a file path");
      options.replayPath = std::string(*v);
    } else {
      return fail("unknown option '" + std::string(arg) + "'");
    }
  }
  // The picture is of the last frame, so the run needs a known frame count.
  if (options.screenshotPath && !options.frames) return fail("--screenshot needs --frames N");
  if (options.autopilot && options.sandbox)
    return fail("--autopilot plays the game's races, not the sandbox");
  if (options.sandbox && (options.level || options.races || options.recordPath || options.replayPath))
    return fail("--level, --races, --record and --replay are for the game's races, not the sandbox");
  // The sandbox was already ruled out for a replay by the check above.
  if (options.replayPath) {
    // Everything that starts the run comes from the recording, and nothing but it drives the game.
    const bool drives = options.seed || options.prefsPath || options.autopilot || options.scriptPath ||
                        options.level || options.races || options.recordPath || options.frames ||
                        options.seconds || options.screenshotPath || options.stats;
    if (drives) {
      return fail(
          "--replay takes the seed, the saved game and every input from the recording: it goes with "
          "--headless and --dump only");
    }
    // Set after the conflict check, so --replay works with or without --headless.
    options.headless = true;
  }
  // An empty error goes with filled options; fail gives the reverse.
  return {options, ""};
}

}  // namespace Tolvane::App
