#include "game/core/game_save_data.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/util/json_reader.h"

namespace Tolvane::CoreLogic {
namespace {

using nlohmann::json;

// The record is two levels deep; the bound leaves room for members a later version may add.
constexpr int MAX_DEPTH = 16;

template <class T>
bool Take(Engine::Result<T> value, T& out) {
  if (!value) return false;
  out = std::move(value).Value();
  return true;
}

// Each reader leaves `out` alone when the member is absent and fails when it has the wrong type.
bool ReadMember(const json& record, const char* name, int& out) {
  return Take(Engine::ReadInt32(record, name, out), out);
}

bool ReadMember(const json& record, const char* name, bool& out) {
  return Take(Engine::ReadBool(record, name, out), out);
}

bool ReadMember(const json& record, const char* name, std::string& out) {
  return Take(Engine::ReadString(record, name, out), out);
}

bool ReadMember(const json& record, const char* name, std::vector<std::string>& out) {
  return Take(Engine::ReadStringArray(record, name, out), out);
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
    const Engine::Result<json> parsed = Engine::ParseJson(text, MAX_DEPTH);
    if (!parsed || !parsed.Value().is_object()) return false;
    const json& stored = parsed.Value();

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
