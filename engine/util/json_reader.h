#pragma once
// Reading JSON that comes from files, which are untrusted: parsing is strict, bounds the nesting
// depth and never throws, and the readers check each value's type and range before handing it out
// (the JSON library would otherwise narrow numbers silently). Errors say what was wrong and where:
// "member 'Money': expected a 32-bit integer, found a float". Callers add the file name.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/util/result.h"

namespace Engine {

// Deep enough for any file the game writes or ships, shallow enough that nothing that walks a value
// recursively can run out of stack.
inline constexpr int JsonDefaultMaxDepth = 64;

// Parses `text` as exactly one JSON value, in one pass. Fails on malformed text, anything but white
// space after the value (a NUL byte included), comments, invalid UTF-8, an object holding the same
// member twice (which one would count is not ours to guess) and arrays or objects nested deeper
// than `maxDepth`. An escaped surrogate that is not half of a pair (`"\ud800"`) reads as U+FFFD,
// so that one damaged character does not cost the rest of the file.
Result<nlohmann::json> ParseJson(std::string_view text, int maxDepth = JsonDefaultMaxDepth);

// The same, for a text whose top level is an object of which only some members matter: members
// not named in `keptMembers` are checked as JSON but never built, so a huge unknown member costs a
// scan, not memory. Skipped members may repeat; the depth bound holds for them too.
Result<nlohmann::json> ParseJsonKeeping(std::string_view text, std::span<const std::string_view> keptMembers,
                                        int maxDepth = JsonDefaultMaxDepth);

// A value as a number of the asked type, or nullopt. An integer must be written as one (5, not 5.0
// or 5e0) and fit 32 bits; a float is any number within the float range, never NaN or infinite.
std::optional<std::int32_t> AsInt32(const nlohmann::json& value) noexcept;
std::optional<float> AsFloat(const nlohmann::json& value) noexcept;

// For error messages: a value as short, printable ASCII JSON text, cut after 60 characters.
std::string DescribeJson(const nlohmann::json& value);
// For error messages: a member name from a file, escaped like a JSON string and cut short.
std::string PrintableMemberName(std::string_view name);

// Member readers. `object` must be a JSON object; a missing member is an error unless a fallback is
// given, in which case the fallback is returned for a missing member only (a member of the wrong
// type is still an error).
Result<std::int32_t> ReadInt32(const nlohmann::json& object, std::string_view member);
Result<std::int32_t> ReadInt32(const nlohmann::json& object, std::string_view member, std::int32_t fallback);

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
