#include "game/core/game_save_data.h"

#include <nlohmann/json.hpp>

#include "game/core/checked_json.h"

namespace Tolvane::CoreLogic {
namespace {

using nlohmann::json;

// Each reader leaves `out` alone when the member is absent and fails when it has the wrong type.
bool ReadMember(const json& record, const char* name, int& out) {
  const auto it = record.find(name);
  if (it == record.end()) return true;
  const auto value = CheckedJson::ReadInt32(*it);
  if (!value) return false;
  out = *value;
  return true;
}

bool ReadMember(const json& record, const char* name, bool& out) {
  const auto it = record.find(name);
  if (it == record.end()) return true;
  if (!it->is_boolean()) return false;
  out = it->get<bool>();
  return true;
}

bool ReadMember(const json& record, const char* name, std::string& out) {
  const auto it = record.find(name);
  if (it == record.end()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

bool ReadMember(const json& record, const char* name, std::vector<std::string>& out) {
  const auto it = record.find(name);
  if (it == record.end()) return true;
  if (!it->is_array()) return false;
  std::vector<std::string> items;
  items.reserve(it->size());
  for (const json& item : *it) {
    if (!item.is_string()) return false;
    items.push_back(item.get<std::string>());
  }
  out = std::move(items);
  return true;
}

}  // namespace

std::string ToJson(const GameSaveData& record) {
  nlohmann::ordered_json text;
  text["Money"] = record.Money;
  text["Level"] = record.Level;
  text["Keys"] = record.Keys;
  text["Username"] = record.Username;
  text["SettingsSound"] = record.SettingsSound;
  text["SettingsVibration"] = record.SettingsVibration;
  text["FreeSkinProgress"] = record.FreeSkinProgress;
  text["GrowItemSkinType"] = record.GrowItemSkinType;
  text["UnitSkinType"] = record.UnitSkinType;
  text["SkinsOwned"] = record.SkinsOwned;
  text["GrowItemsOwned"] = record.GrowItemsOwned;
  return text.dump(-1, ' ', /*ensure_ascii=*/false,
                   nlohmann::ordered_json::error_handler_t::replace);
}

bool TryReadGameSaveData(std::string_view text, GameSaveData& record) noexcept {
  try {
    const CheckedJson::ParseResult parsed = CheckedJson::Parse(text);
    if (!parsed.Ok() || !parsed.Value.is_object()) return false;
    const json& stored = parsed.Value;

    GameSaveData read = record;  // filled completely before anything of `record` changes
    const bool valid =
        ReadMember(stored, "Money", read.Money) && ReadMember(stored, "Level", read.Level) &&
        ReadMember(stored, "Keys", read.Keys) && ReadMember(stored, "Username", read.Username) &&
        ReadMember(stored, "SettingsSound", read.SettingsSound) &&
        ReadMember(stored, "SettingsVibration", read.SettingsVibration) &&
        ReadMember(stored, "FreeSkinProgress", read.FreeSkinProgress) &&
        ReadMember(stored, "GrowItemSkinType", read.GrowItemSkinType) &&
        ReadMember(stored, "UnitSkinType", read.UnitSkinType) &&
        ReadMember(stored, "SkinsOwned", read.SkinsOwned) &&
        ReadMember(stored, "GrowItemsOwned", read.GrowItemsOwned);
    if (!valid) return false;
    record = std::move(read);
    return true;
  } catch (...) {  // only running out of memory gets here; the record stays as it was
    return false;
  }
}

}  // namespace Tolvane::CoreLogic
