#pragma once
// Every text the game shows, in the player's language: one table per language under
// content/data/texts/, each holding every key of KEYS. The language comes from the preference
// file when the player has picked one, else from the system's preferred locales, else English.
#include <array>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tolvane::Core {

class PlayerPreferences;

// The locales the system prefers, most preferred first, as the front end found them (bound in the
// project container by the program; unbound means none known).
struct SystemLocales {
  std::vector<std::string> preferred;
};

class GameTexts {
 public:
  // The languages the game ships, in the order the settings cycle through them. Codes are BCP 47
  // tags, and each names its table file (`de` reads `de.json`).
  static constexpr std::array<std::string_view, 6> LANGUAGES{"en", "es", "de", "pt-BR", "tr", "ja"};
  static constexpr std::string_view DEFAULT_LANGUAGE = "en";
  // Every table holds exactly these. `{0}` in a text stands for the number it is shown with.
  static constexpr std::array<std::string_view, 45> KEYS{"language_name",  "level_caption",
                                                         "name_caption",   "name_placeholder",
                                                         "no_ads_button",  "shop",
                                                         "boost",          "start",
                                                         "settings_title", "sound",
                                                         "music",          "vibration",
                                                         "language",       "remove_ads",
                                                         "no_ads_notice",  "not_enough_money",
                                                         "failed_title",   "platforms_passed",
                                                         "failed_note",    "watch_and_double",
                                                         "skip_level",     "victory_title",
                                                         "money_enough",   "free_skin",
                                                         "loot_title",     "loot_note",
                                                         "continue",       "loot_new_skin",
                                                         "gift_title",     "gift_note",
                                                         "get_it",         "pow",
                                                         "paused",         "resume",
                                                         "restart",        "home",
                                                         "skins",          "items",
                                                         "hint_drag",      "hint_own_colour",
                                                         "hint_hold",      "hint_heavier",
                                                         "frame_rate",     "soft_flashes",
                                                         "colour_aid"};

  using Table = std::map<std::string, std::string, std::less<>>;

  // The table in `file`. Throws AssetLoadError naming the file and the key when a key is missing,
  // is not a string, or is not one of KEYS.
  static Table LoadTable(const std::filesystem::path& file);
  // The shipped language that best matches the locales, most preferred first ("pt_BR", "de-AT",
  // "ja"); DEFAULT_LANGUAGE when none does.
  static std::string_view PickLanguage(std::span<const std::string> locales);
  static bool IsLanguage(std::string_view code);

  // Reads the stored choice (or picks from `systemLocales`) and loads its table from `folder`.
  GameTexts(std::filesystem::path folder, PlayerPreferences& preferences,
            std::vector<std::string> systemLocales);

  const std::string& Language() const { return _language; }
  // Loads the language's table and keeps the choice in the preference file. An unknown code
  // changes nothing.
  void SetLanguage(std::string_view code);
  // The language after the current one, round the list.
  std::string_view NextLanguage() const;

  // The text under `key`; the key itself for a key no table has (a slip in code, shown, not fatal).
  const std::string& Get(std::string_view key) const;
  // The text with `{0}` replaced by `value`.
  std::string Format(std::string_view key, std::string_view value) const;
  // For components whose texts are optional (a scene built without the game's project): the
  // key stands for its text when there is no table.
  static std::string Get(const GameTexts* texts, std::string_view key) {
    return texts ? texts->Get(key) : std::string(key);
  }
  static std::string Format(const GameTexts* texts, std::string_view key, std::string_view value) {
    return texts ? texts->Format(key, value) : std::string(key);
  }

 private:
  std::filesystem::path _folder;
  PlayerPreferences& _preferences;
  std::string _language;
  Table _table;
  mutable std::string _missing;
};

}  // namespace Tolvane::Core
