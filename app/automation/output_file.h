#pragma once
// Writing a file the user named on the command line or in a script (--dump, a script's dump step,
// --record): what is at that path decides how, so that writing never replaces what the user did
// not mean to replace.
//   - nothing there, or a regular file: written whole through a temporary renamed into place, so a
//     reader never sees half a file;
//   - a symbolic link: followed, and its target written as above; the link stays a link;
//   - a device or a named pipe (/dev/null, /dev/stdout, a FIFO): opened and written in place;
//   - a folder: refused.
#include <filesystem>
#include <string_view>

#include "engine/util/result.h"

namespace Tolvane::App {

// Fails when nothing can be written at `path`: a folder ("out: is a folder, not a file"), or a
// link that goes round in circles. Checked before a run starts so a wrong path costs no run.
Engine::Status CheckOutputPath(const std::filesystem::path& path);

Engine::Status WriteOutputFile(const std::filesystem::path& path, std::string_view contents);

}  // namespace Tolvane::App
