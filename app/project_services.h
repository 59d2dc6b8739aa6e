#pragma once
// The services the program gives every scene through the project container: the preference
// file the save record lives in. The game's project installer makes the game data over it.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/world.h"
#include "engine/storage/file_preference_store.h"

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

 private:
  std::unique_ptr<Engine::FilePreferenceStore> _store;
};

}  // namespace Tolvane::App
