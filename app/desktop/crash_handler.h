#pragma once
// On a crash (a bad memory access, an abort, an illegal instruction, a division by zero) writes
// the signal and a backtrace of the crashing thread to the end of the log file, and to stderr,
// then lets the signal end the process as it would have. Made for a player's bug report: the
// log beside the save then says where the game died.
#include <filesystem>

#include "engine/util/result.h"

namespace Tolvane::App {

// Opens `logPath` for appending (it must exist) and installs the handler for the rest of the
// process. Calling it again points the handler at the new file.
Engine::Status InstallCrashHandler(const std::filesystem::path& logPath);

}  // namespace Tolvane::App
