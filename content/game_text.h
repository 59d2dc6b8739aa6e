#pragma once
// The builders' way to the player's language: the text under a key of the game's string table,
// found through the project container of the world the object is built in.
#include <string>
#include <string_view>

#include "engine/core/scene_object.h"

namespace Tolvane::Content {

std::string Say(const Engine::SceneObject& builtIn, std::string_view key);
// With `{0}` replaced by `value`.
std::string Say(const Engine::SceneObject& builtIn, std::string_view key, std::string_view value);

}  // namespace Tolvane::Content
