#include "game/core/level_generator_data.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "game/core/asset_load_error.h"
#include "game/core/checked_json.h"

namespace Tolvane::LevelGenerator {
namespace {

namespace CheckedJson = CoreLogic::CheckedJson;

[[noreturn]] void Fail(std::string_view source, const std::string& message) {
  throw CoreLogic::AssetLoadError(std::string(source) + ": " + message);
}

}  // namespace

LevelGeneratorData LevelGeneratorData::FromJson(std::string_view text,
                                                std::string_view sourceName) {
  struct Slot {
    std::string_view name;
    std::string LevelGeneratorData::*field;
  };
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

  const CheckedJson::ParseResult parsed = CheckedJson::Parse(text);
  if (!parsed.Ok()) Fail(sourceName, parsed.Error);
  if (!parsed.Value.is_object()) {
    Fail(sourceName, "expected an object at the top, found " + CheckedJson::Describe(parsed.Value));
  }

  LevelGeneratorData data;
  for (const auto& [name, value] : parsed.Value.items()) {
    const Slot* slot = nullptr;
    for (const Slot& candidate : slots) {
      if (candidate.name == name) slot = &candidate;
    }
    if (!slot) Fail(sourceName, "unknown member '" + CheckedJson::PrintableName(name) + "'");
    if (!value.is_string()) {
      Fail(sourceName, "member '" + name + "': expected a template name, found " +
                           CheckedJson::Describe(value));
    }
    data.*(slot->field) = value.get<std::string>();
  }
  return data;
}

LevelGeneratorData LevelGeneratorData::LoadFromFile(const std::filesystem::path& path) {
  const std::string source = path.generic_string();
  std::string error;
  const std::optional<std::string> text = CheckedJson::ReadFile(path, error);
  if (!text) Fail(source, error);
  return FromJson(*text, source);
}

}  // namespace Tolvane::LevelGenerator
