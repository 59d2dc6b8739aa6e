#pragma once
// Reading JSON that comes from files, which are untrusted: parsing bounds the nesting depth and
// never throws, and the member readers check each value's type and range before handing it out
// (the JSON library would otherwise narrow numbers silently). Errors say what was wrong and where:
// "member 'Money': expected a 32-bit integer, found a float". Callers add the file name.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/util/result.h"

namespace Engine {

// Deep enough for any file the game writes or ships, shallow enough that nothing that walks a value
// recursively can run out of stack.
inline constexpr int JsonDefaultMaxDepth = 64;

// Parses `text` as one JSON value. Fails on malformed text, invalid UTF-8 and arrays or objects
// nested deeper than `maxDepth`.
Result<nlohmann::json> ParseJson(std::string_view text, int maxDepth = JsonDefaultMaxDepth);

// Member readers. `object` must be a JSON object; a missing member is an error unless a fallback is
// given, in which case the fallback is returned for a missing member only (a member of the wrong
// type is still an error).
Result<std::int32_t> ReadInt32(const nlohmann::json& object, std::string_view member);
Result<std::int32_t> ReadInt32(const nlohmann::json& object, std::string_view member, std::int32_t fallback);

// Any JSON number within the float range; NaN and infinities never come out.
Result<float> ReadFloat(const nlohmann::json& object, std::string_view member);
Result<float> ReadFloat(const nlohmann::json& object, std::string_view member, float fallback);

Result<bool> ReadBool(const nlohmann::json& object, std::string_view member);
Result<bool> ReadBool(const nlohmann::json& object, std::string_view member, bool fallback);

Result<std::string> ReadString(const nlohmann::json& object, std::string_view member);
Result<std::string> ReadString(const nlohmann::json& object, std::string_view member, std::string fallback);

// An array whose every element is a string.
Result<std::vector<std::string>> ReadStringArray(const nlohmann::json& object, std::string_view member);
Result<std::vector<std::string>> ReadStringArray(const nlohmann::json& object, std::string_view member,
                                                 std::vector<std::string> fallback);

}  // namespace Engine
