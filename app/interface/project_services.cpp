/*
 * Picks the preference file's path, owns the store opened on it, and binds that store and the
 * system locales into the world's project container.
 */
#include "app/interface/project_services.h"

#include "engine/di/container.h"
#include "engine/di/injection_setup.h"

namespace Tolvane::App {

std::filesystem::path ProjectServices::PreferencePath(const std::optional<std::string>& prefsPath) {
  return prefsPath ? std::filesystem::path(*prefsPath) : Engine::DefaultPreferencePath("tolvane");
}

ProjectServices::ProjectServices(const std::filesystem::path& preferencePath)
    : _store(std::make_unique<Engine::FilePreferenceStore>(preferencePath)) {}

void ProjectServices::BindInto(Engine::World& world) {
  Engine::Container* project = Engine::ProjectContainer(world);
  if (!project) project = &Engine::SetUpInjection(world);
  // Bound as PreferenceStore, so code resolving it need not name the file-backed type.
  project->BindInstance<Engine::PreferenceStore>(*_store);
  project->BindInstance(_locales);
}

}  // namespace Tolvane::App
