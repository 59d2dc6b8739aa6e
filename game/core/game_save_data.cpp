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
Engine::Status Take(Engine::Result<T> value, T& out) {
  if (!value) return Engine::Failure{value.Error()};
  out = std::move(value).Value();
  return Engine::Ok();
}

// Each reader leaves `out` alone when the member is absent and fails when it has the wrong type.
Engine::Status ReadMember(const json& record, const char* name, int& out) {
  return Take(Engine::ReadInt32(record, name, out), out);
}

Engine::Status ReadMember(const json& record, const char* name, bool& out) {
  return Take(Engine::ReadBool(record, name, out), out);
}

Engine::Status ReadMember(const json& record, const char* name, std::string& out) {
  return Take(Engine::ReadString(record, name, out), out);
}

Engine::Status ReadMember(const json& record, const char* name, std::vector<std::string>& out) {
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

Engine::Status ReadGameSaveData(std::string_view text, GameSaveData& record) noexcept {
  try {
    const Engine::Result<json> parsed = Engine::ParseJson(text, MAX_DEPTH);
    if (!parsed) return Engine::Failure{parsed.Error()};
    const json& stored = parsed.Value();
    if (!stored.is_object()) return Engine::Failure{"the record is not an object"};

    GameSaveData read = record;  // filled completely before anything of `record` changes
    Engine::Status status = Engine::Ok();
    const auto take = [&](const char* name, auto& out) {
      if (status) status = ReadMember(stored, name, out);
    };
    take("Money", read.Money);
    take("Level", read.Level);
    take("Keys", read.Keys);
    take("Username", read.Username);
    take("SettingsSound", read.SettingsSound);
    take("SettingsVibration", read.SettingsVibration);
    take("FreeSkinProgress", read.FreeSkinProgress);
    take("GrowItemSkinType", read.GrowItemSkinType);
    take("UnitSkinType", read.UnitSkinType);
    take("SkinsOwned", read.SkinsOwned);
    take("GrowItemsOwned", read.GrowItemsOwned);
    if (!status) return status;
    record = std::move(read);
    return Engine::Ok();
  } catch (...) {  // only running out of memory gets here; the record stays as it was
    return Engine::Failure{"could not be read"};
  }
}

}  // namespace Tolvane::CoreLogic
