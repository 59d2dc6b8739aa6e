/*
 * Loading an asset takes two independent steps, each turning a failed engine result into a thrown
 * AssetLoadError: the file is read whole into a string, then that text is parsed and checked to be
 * an object.
 */
#include "game/core/asset_file.h"

#include <cstddef>
#include <optional>

#include "engine/storage/file_reader.h"
#include "engine/util/json_reader.h"
#include "game/core/asset_load_error.h"

namespace Tolvane::Core {
namespace {

// Our assets need two or three levels and a few hundred bytes; anything far beyond is not one.
constexpr int MAX_DEPTH = 16;
constexpr std::size_t MAX_FILE_BYTES = 1024 * 1024;

}  // namespace

std::string ReadAssetFile(const std::filesystem::path& path) {
  Engine::Result<std::optional<std::string>> text = Engine::ReadFileText(path, MAX_FILE_BYTES);
  if (!text) throw AssetLoadError(text.Error());
  // A result without an error can still hold no text; that case brings no message of its own, so
  // the path is added here.
  if (!text.Value()) throw AssetLoadError(path.generic_string() + ": cannot be opened");
  return std::move(*text.Value());
}

nlohmann::json ParseAssetObject(std::string_view text, std::string_view sourceName) {
  const std::string source(sourceName);
  Engine::Result<nlohmann::json> parsed = Engine::ParseJson(text, MAX_DEPTH);
  if (!parsed) throw AssetLoadError(source + ": " + parsed.Error());
  // Text such as [1] or 5 is valid JSON and gets past the parser, but has no members to look up.
  if (!parsed.Value().is_object()) {
    throw AssetLoadError(source + ": expected an object at the top, found " +
                         Engine::DescribeJson(parsed.Value()));
  }
  return std::move(parsed).Value();
}

}  // namespace Tolvane::Core
