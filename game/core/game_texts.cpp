/*
 * Loads a table of texts, checks it against KEYS in both directions, and serves lookups from it.
 * The constructor settles on a language and loads its table; SetLanguage later swaps both and
 * stores the choice. A table that gets through LoadTable holds each key of KEYS and no other, so
 * Get falls back to the key only for a name outside KEYS. Codes become file names only after
 * IsLanguage or PickLanguage has tied them to LANGUAGES.
 */
#include "game/core/game_texts.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/util/json_reader.h"
#include "game/core/asset_file.h"
#include "game/core/asset_load_error.h"
#include "game/core/player_preferences.h"

namespace Tolvane::Core {
namespace {

bool IsKey(std::string_view key) {
  return std::find(GameTexts::KEYS.begin(), GameTexts::KEYS.end(), key) != GameTexts::KEYS.end();
}

// "pt_BR.UTF-8" and "PT-br" both read "pt-br": lower case, '-' between parts, no encoding.
std::string NormalLocale(std::string_view locale) {
  // With neither mark present, find_first_of gives npos and the whole locale is kept; "sr@latin"
  // is cut to "sr".
  locale = locale.substr(0, locale.find_first_of(".@"));
  std::string normal;
  for (char c : locale)
    normal += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return normal;
}

std::string LanguagePart(std::string_view tag) { return std::string(tag.substr(0, tag.find('-'))); }

}  // namespace

GameTexts::Table GameTexts::LoadTable(const std::filesystem::path& file) {
  const std::string source = file.filename().string();
  const nlohmann::json root = ParseAssetObject(ReadAssetFile(file), source);
  Table table;
  for (const auto& [key, value] : root.items()) {
    if (!IsKey(key))
      throw AssetLoadError(source + ": unknown key '" + Engine::PrintableMemberName(key) + "'");
    if (!value.is_string())
      throw AssetLoadError(source + ": key '" + key + "': expected a string, found " +
                           Engine::DescribeJson(value));
    table.emplace(key, value.get<std::string>());
  }
  // Unknown keys were refused above, so only gaps are left to find.
  for (std::string_view key : KEYS) {
    if (!table.contains(key)) throw AssetLoadError(source + ": missing key '" + std::string(key) + "'");
  }
  return table;
}

bool GameTexts::IsLanguage(std::string_view code) {
  return std::find(LANGUAGES.begin(), LANGUAGES.end(), code) != LANGUAGES.end();
}

std::string_view GameTexts::PickLanguage(std::span<const std::string> locales) {
  // Each locale is tried both ways before the next is looked at: for "pt-PT", "en" the answer is
  // "pt-BR", as the first preference outranks an exact match further down.
  for (const std::string& locale : locales) {
    const std::string wanted = NormalLocale(locale);
    if (wanted.empty()) continue;
    // The exact tag first, then any shipped variant of the same language ("pt" or "pt-PT" get "pt-BR").
    for (std::string_view code : LANGUAGES)
      if (NormalLocale(code) == wanted) return code;
    for (std::string_view code : LANGUAGES)
      if (LanguagePart(NormalLocale(code)) == LanguagePart(wanted)) return code;
  }
  return DEFAULT_LANGUAGE;
}

GameTexts::GameTexts(std::filesystem::path folder, PlayerPreferences& preferences,
                     std::vector<std::string> systemLocales)
    : _folder(std::move(folder)), _preferences(preferences) {
  const std::string stored = _preferences.Language();
  // A picked language is not written to the preferences, so until a choice is stored each
  // construction picks afresh.
  _language = IsLanguage(stored) ? stored : std::string(PickLanguage(systemLocales));
  _table = LoadTable(_folder / (_language + ".json"));
}

void GameTexts::SetLanguage(std::string_view code) {
  if (!IsLanguage(code)) return;
  // Loaded before anything changes, so a broken table leaves the current language in place.
  Table table = LoadTable(_folder / (std::string(code) + ".json"));
  // Strings that Get has returned by reference belong to the old table and end here.
  _table = std::move(table);
  _language = std::string(code);
  _preferences.SetLanguage(_language);
}

std::string_view GameTexts::NextLanguage() const {
  const auto at = std::find(LANGUAGES.begin(), LANGUAGES.end(), _language);
  // The last language wraps to the first: after "ja" comes "en".
  if (at == LANGUAGES.end() || at + 1 == LANGUAGES.end()) return LANGUAGES.front();
  return *(at + 1);
}

const std::string& GameTexts::Get(std::string_view key) const {
  if (const auto found = _table.find(key); found != _table.end()) return found->second;
  // Kept in a member because Get returns a reference; the next unknown key overwrites it.
  _missing = std::string(key);
  return _missing;
}

std::string GameTexts::Format(std::string_view key, std::string_view value) const {
  std::string text = Get(key);
  // Only the first {0} is replaced; a text without it comes back unchanged.
  if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

}  // namespace Tolvane::Core
