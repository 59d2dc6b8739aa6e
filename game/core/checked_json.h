#pragma once
// Reading JSON that comes from outside the program (the save record, content files). The JSON
// library narrows numbers silently and accepts any nesting, so everything here checks the kind and
// range of a value itself and reports failure instead of throwing.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Tolvane::CoreLogic::CheckedJson {

// Deepest nesting of objects and arrays a text may have; our records need two or three levels.
inline constexpr int MAX_DEPTH = 16;
// Largest content file read; tuning assets are a few hundred bytes.
inline constexpr std::size_t MAX_FILE_BYTES = 1024 * 1024;

struct ParseResult {
  nlohmann::json Value;  // null when Error is set
  std::string Error;     // empty on success
  bool Ok() const { return Error.empty(); }
};

// Parses the whole text: nothing may follow the value, no comments, every string valid UTF-8, no
// object with the same member twice, nesting at most maxDepth deep. Never throws.
ParseResult Parse(std::string_view text, int maxDepth = MAX_DEPTH) noexcept;

// A value of the asked kind, or nullopt. Integers must be written as integers (5, not 5.0) and fit
// the type; floats accept any finite number that a float can hold.
std::optional<std::int32_t> ReadInt32(const nlohmann::json& value) noexcept;
std::optional<float> ReadFloat(const nlohmann::json& value) noexcept;

// A short, printable rendering of a value for error messages.
std::string Describe(const nlohmann::json& value);
// A member name as it may be shown in a message: escaped, printable, cut short when long.
std::string PrintableName(std::string_view name);

// The bytes of a file of at most MAX_FILE_BYTES, or nullopt with `error` set.
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string& error);

}  // namespace Tolvane::CoreLogic::CheckedJson
