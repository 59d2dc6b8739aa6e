#pragma once
// Reading a content asset (level tuning, level generator slots): what every asset file is held to
// before its loader looks at its members, with each failure an AssetLoadError naming the file.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Tolvane::Core {

// The bytes of the asset file at `path`; a missing, unreadable or oversized file fails.
std::string ReadAssetFile(const std::filesystem::path& path);

// The object at the top of an asset's text, parsed strictly (see Engine::ParseJson) and nested at
// most 16 levels deep. `sourceName` starts every error message.
nlohmann::json ParseAssetObject(std::string_view text, std::string_view sourceName);

}  // namespace Tolvane::Core
