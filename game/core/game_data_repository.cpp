#include "game/core/game_data_repository.h"

#include <algorithm>
#include <utility>

namespace Tolvane::CoreLogic {
namespace {

constexpr int MAX_FREE_SKIN_PROGRESS = 100;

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

GameDataRepository::GameDataRepository(Engine::PreferenceStore& store) : _store(store) {
  LoadFromPlayerPrefs();
}

void GameDataRepository::LoadFromPlayerPrefs() {
  const std::string text = _store.GetString(PP_SAVE_DATA_KEY, "");
  if (text.empty()) return;
  GameSaveData record = ToSaveData();  // so that members the text lacks keep what we hold
  if (!TryReadGameSaveData(text, record)) return;
  Apply(record);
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

}  // namespace Tolvane::CoreLogic
