#pragma once
// The balance report as Markdown: how it was made, the targets, one row per level and skill, and
// the seeds that replay the races worth a look.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/balance_stats.h"

namespace Tolvane::Balance {

// What a race should take: the reference player's race and every passage over a barricade.
struct Targets {
  float referenceSkill = 0.5f;
  double raceMin = 40.0, raceMax = 70.0;
  double passageMin = 2.0, passageMax = 6.0;
};

struct ReportInfo {
  int runs = 0;
  std::uint64_t seed = 1;  // the first race's of every level and skill
  std::string command;     // the command line that made the report
  Targets targets;
};

// Where a row misses the targets, as a few words ("race 74.1 s > 70"); empty when it meets them
// or when the targets are not checked at its skill.
std::string TargetMisses(const Summary& row, const Targets& targets);

std::string BalanceMarkdown(const std::vector<Summary>& rows, const ReportInfo& info);

}  // namespace Tolvane::Balance
