/*
 * Reads the template name for each kind of level part from a JSON object. FromJson matches each
 * member of the text to a row of a small table and stores the string through that row's field
 * pointer; LoadFromFile feeds it a file's text and path. An unknown member or a value that is not
 * a string ends the load with an AssetLoadError.
 */
#include "game/core/level_generator_data.h"

#include <nlohmann/json.hpp>

#include "engine/util/json_reader.h"
#include "game/core/asset_file.h"
#include "game/core/asset_load_error.h"

namespace Tolvane::Core {
namespace {

[[noreturn]] void Fail(std::string_view source, const std::string& message) {
  throw AssetLoadError(std::string(source) + ": " + message);
}

}  // namespace

LevelGeneratorData LevelGeneratorData::FromJson(std::string_view text,
                                                std::string_view sourceName) {
  struct Slot {
    std::string_view name;
    std::string LevelGeneratorData::*field;
  };
  // The table is the full list of accepted names, so a new field needs a row here before a file
  // can set it.
  static constexpr Slot slots[] = {
      {"PushableWall", &LevelGeneratorData::_pushableWall},
      {"PunchWalls", &LevelGeneratorData::_punchWalls},
      {"Bike", &LevelGeneratorData::_bike},
      {"Mountain", &LevelGeneratorData::_mountain},
      {"Pool", &LevelGeneratorData::_pool},
      {"Carrot", &LevelGeneratorData::_carrot},
      {"Sizif", &LevelGeneratorData::_sizif},
      {"Blank", &LevelGeneratorData::_blank},
  };

  LevelGeneratorData data;
  const nlohmann::json asset = ParseAssetObject(text, sourceName);
  for (const auto& [name, value] : asset.items()) {
    // Starts at null for each member, so a match from the previous one cannot carry over.
    const Slot* slot = nullptr;
    for (const Slot& candidate : slots) {
      if (candidate.name == name) slot = &candidate;
    }
    if (!slot) Fail(sourceName, "unknown member '" + Engine::PrintableMemberName(name) + "'");
    if (!value.is_string()) {
      Fail(sourceName,
           "member '" + name + "': expected a template name, found " + Engine::DescribeJson(value));
    }
    // Only the JSON type is tested: any string is stored as it stands. A member the text leaves
    // out keeps what a new LevelGeneratorData holds.
    data.*(slot->field) = value.get<std::string>();
  }
  return data;
}

LevelGeneratorData LevelGeneratorData::LoadFromFile(const std::filesystem::path& path) {
  return FromJson(ReadAssetFile(path), path.generic_string());
}

}  // namespace Tolvane::Core
