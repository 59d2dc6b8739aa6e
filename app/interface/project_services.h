#pragma once
// The services the program gives every scene through the project container: the preference
// file the save record lives in, and the locales the system prefers. The game's project installer
// makes the game data over them.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/world.h"
#include "engine/storage/file_preference_store.h"
#include "game/core/game_texts.h"

namespace Tolvane::App {

class ProjectServices {
 public:
  // The file given with --prefs, or the platform's data folder.
  static std::filesystem::path PreferencePath(const std::optional<std::string>& prefsPath);

  // Opens the preference file. Made before the world, so that the store outlives everything the
  // world holds.
  explicit ProjectServices(const std::filesystem::path& preferencePath);

  // Binds the store into the world's project container (setting injection up if it is not yet).
  void BindInto(Engine::World& world);

  Engine::FilePreferenceStore& Store() { return *_store; }
  // What the game's language is picked from when the player has not chosen one. Left empty,
  // the game speaks English (so headless runs read the same everywhere).
  void SetSystemLocales(std::vector<std::string> locales) { _locales.preferred = std::move(locales); }

 private:
  std::unique_ptr<Engine::FilePreferenceStore> _store;
  CoreLogic::SystemLocales _locales;
};

}  // namespace Tolvane::App
