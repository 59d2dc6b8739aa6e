#include "game/core/game_data_repository.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

namespace Tolvane::Core {
namespace {

constexpr int MAX_FREE_SKIN_PROGRESS = 100;
constexpr std::string_view LOG_CONTEXT = "GameDataRepository";
// A real record takes well under a kilobyte, but a refused text is kept whatever its size, up to
// what the preference file may hold: it could be a later version's record.
constexpr std::size_t MAX_REJECTED_BYTES = 64u << 20;

template <class T>
void AddIfMissing(std::vector<T>& values, T value) {
  if (std::find(values.begin(), values.end(), value) == values.end()) values.push_back(value);
}

template <class T>
T ParseOr(const std::string& name, T fallback) {
  T value = fallback;
  TryParse(name, value);
  return value;
}

}  // namespace

GameDataRepository::GameDataRepository(Engine::PreferenceStore& store, Engine::Log& log)
    : _store(store), _log(log) {
  LoadFromPlayerPrefs();
}

void GameDataRepository::LoadFromPlayerPrefs() {
  const std::string text = _store.GetString(PP_SAVE_DATA_KEY, "");
  if (text.empty()) return;
  GameSaveData record = ToSaveData();  // so that members the text lacks keep what we hold
  std::vector<std::string> problems;
  if (const Engine::Status read = ReadGameSaveData(text, record, &problems); !read) {
    KeepRejected(text, read.Error());
    return;
  }
  // One member that cannot be read costs that member only; the text as it was is kept all the same.
  if (!problems.empty()) {
    std::string reason;
    for (const std::string& problem : problems) reason += (reason.empty() ? "" : "; ") + problem;
    KeepRejected(text, reason);
  }
  Apply(record);
}

void GameDataRepository::KeepRejected(const std::string& text, const std::string& reason) {
  // The next save replaces the record and the one after it the store's backup, so what cannot be
  // read now is copied aside first: it is still the player's progress, for a later version of the
  // game or a person to recover.
  std::string message =
      std::string("the stored record under '") + PP_SAVE_DATA_KEY + "' cannot be used as it is: " + reason + "; ";
  if (text.size() > MAX_REJECTED_BYTES) {
    message += "at " + std::to_string(text.size()) + " bytes it is too large to keep aside";
  } else {
    _store.SetString(PP_REJECTED_SAVE_DATA_KEY, text);
    message += std::string("its text is kept under '") + PP_REJECTED_SAVE_DATA_KEY + "'";
  }
  _log.Warning(LOG_CONTEXT, message);
}

void GameDataRepository::SaveToPlayerPrefs() {
  _store.SetString(PP_SAVE_DATA_KEY, ToJson(ToSaveData()));
}

GameSaveData GameDataRepository::ToSaveData() const {
  GameSaveData record;
  record.Money = Money.Value();
  record.Level = Level;
  record.Keys = Keys.Value();
  record.Username = Username;
  record.SettingsSound = SettingsSound.Value();
  record.SettingsVibration = SettingsVibration.Value();
  record.FreeSkinProgress = FreeSkinProgress;
  record.GrowItemSkinType = std::string(ToString(GrowItemSkinType));
  record.UnitSkinType = std::string(ToString(UnitSkinType));
  record.SkinsOwned = EnumNumerableToStringArr(SkinsOwned);
  record.GrowItemsOwned = EnumNumerableToStringArr(GrowItemsOwned);
  return record;
}

void GameDataRepository::Apply(const GameSaveData& record) {
  // Everything is worked out first, so a listener of an observable field already sees the
  // corrected value.
  const SkinType unitSkin = ParseOr(record.UnitSkinType, SkinType::Normal);
  const GrowItemType growItemSkin = ParseOr(record.GrowItemSkinType, GrowItemType::ChikensLeg);
  std::vector<SkinType> skinsOwned = StringArrToEnumNumerable<SkinType>(record.SkinsOwned);
  std::vector<GrowItemType> growItemsOwned =
      StringArrToEnumNumerable<GrowItemType>(record.GrowItemsOwned);
  // The shop must never show the worn skin or model as for sale.
  AddIfMissing(skinsOwned, unitSkin);
  AddIfMissing(growItemsOwned, growItemSkin);

  Money.SetValue(std::max(record.Money, 0));
  Keys.SetValue(std::clamp(record.Keys, 0, MAX_KEYS));
  Level = std::max(record.Level, 1);  // the level templates are picked by a level of at least 1
  Username = record.Username;
  SettingsSound.SetValue(record.SettingsSound);
  SettingsVibration.SetValue(record.SettingsVibration);
  FreeSkinProgress = std::clamp(record.FreeSkinProgress, 0, MAX_FREE_SKIN_PROGRESS);
  UnitSkinType = unitSkin;
  GrowItemSkinType = growItemSkin;
  SkinsOwned = std::move(skinsOwned);
  GrowItemsOwned = std::move(growItemsOwned);
}

template <class T>
std::vector<T> GameDataRepository::StringArrToEnumNumerable(const std::vector<std::string>& names) {
  // Names from another version of the game are dropped; a repeated name counts once.
  std::vector<T> values;
  values.reserve(names.size());
  for (const std::string& name : names) {
    T value{};
    if (TryParse(name, value)) AddIfMissing(values, value);
  }
  return values;
}

template <class T>
std::vector<std::string> GameDataRepository::EnumNumerableToStringArr(
    const std::vector<T>& values) {
  std::vector<std::string> names;
  names.reserve(values.size());
  for (const T value : values) names.emplace_back(ToString(value));
  return names;
}

}  // namespace Tolvane::Core
