#pragma once
// Reading a whole file that may be missing, unreadable or absurdly large.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/util/result.h"

namespace Engine {

// The file's bytes; nullopt when there is no file at `path`. A file larger than `maxBytes`, a
// directory, a pipe or a read error is a failure whose message starts with the path:
// "levels/x.json: is larger than 1048576 bytes".
Result<std::optional<std::string>> ReadFileText(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace Engine
