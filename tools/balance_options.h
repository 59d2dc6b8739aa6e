#pragma once
// The balance tool's command line: how many races of which levels at which skills, on how many
// worker processes, from which seed, written where.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Tolvane::Balance {

// A command line the tool cannot run; the message names the option and what is wrong with it.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct BalanceOptions {
  bool help = false;
  int runs = 50;            // races per level and skill
  std::vector<int> levels;  // in the order given; empty: every level of the game
  std::vector<float> skills{0.2f, 0.5f, 0.9f};
  int jobs = 1;                     // worker processes
  std::filesystem::path out = ".";  // where balance.md and balance.png go
  std::uint64_t seed = 1;           // the first race's; each next race adds one
};

// `levelCount` is how many levels the game has, the highest number --levels takes; `jobs` starts
// at `defaultJobs`. Throws UsageError.
BalanceOptions ParseBalanceOptions(const std::vector<std::string_view>& args, int levelCount,
                                   int defaultJobs);

// What --help prints.
std::string_view BalanceUsage();

}  // namespace Tolvane::Balance
