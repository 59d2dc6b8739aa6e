#pragma once
// Writing JSON that the game saves.
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {

// The value as compact JSON text. Strings holding invalid UTF-8 (a name typed on a broken keyboard,
// bytes from a damaged file) are written with U+FFFD in place of the bad bytes instead of throwing.
std::string WriteCompact(const nlohmann::json& value);

}  // namespace Engine
