#pragma once
// The whole balance command: reads the options, plays the races, writes balance.md and
// balance.png into the folder asked for.
#include <iosfwd>
#include <string_view>
#include <vector>

namespace Tolvane::Balance {

// The exit status: 0 written, 1 the races or the files failed, 2 bad arguments or bad level files.
// `program` is how the command was called, for the report's note of how it was made.
int RunBalance(std::string_view program, const std::vector<std::string_view>& args, std::ostream& out,
               std::ostream& err);

}  // namespace Tolvane::Balance
