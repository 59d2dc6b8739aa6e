#pragma once
// Plays many races on several worker processes. Each worker is a fork of this process that takes
// the next race not yet taken, plays it in a world of its own and leaves the result in memory
// shared with the parent, so the races spread over the cores however long each one takes.
#include <functional>
#include <vector>

#include "tools/balance_race.h"

namespace Tolvane::Balance {

// Told how many races are done, now and then, while they run.
using Progress = std::function<void(std::size_t done, std::size_t total)>;

// The results in the order of `setups`. With one job the races run in this process. Throws
// std::runtime_error when a worker cannot be started or fails (a crash, an exception), naming the
// race it was playing when there is one.
std::vector<RaceResult> RunRaces(const std::vector<RaceSetup>& setups, int jobs,
                                 const Progress& progress = {});

}  // namespace Tolvane::Balance
