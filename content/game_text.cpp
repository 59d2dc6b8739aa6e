/*
 * Looks up the string table on each call, through the world of the object being built, and keeps
 * nothing between calls. Without a project container or bound texts the key itself comes back, and
 * `value` is then left out.
 */
#include "content/game_text.h"

#include "engine/di/container.h"
#include "engine/di/injection_setup.h"
#include "game/core/game_texts.h"

namespace Tolvane::Content {

std::string Say(const Engine::SceneObject& builtIn, std::string_view key) {
  Engine::Container* project = Engine::ProjectContainer(builtIn.GetWorld());
  const auto* texts = project ? project->TryResolve<Core::GameTexts>() : nullptr;
  return texts ? texts->Get(key) : std::string(key);
}

std::string Say(const Engine::SceneObject& builtIn, std::string_view key, std::string_view value) {
  Engine::Container* project = Engine::ProjectContainer(builtIn.GetWorld());
  const auto* texts = project ? project->TryResolve<Core::GameTexts>() : nullptr;
  return texts ? texts->Format(key, value) : std::string(key);
}

}  // namespace Tolvane::Content
