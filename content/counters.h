#pragma once
// The money and keys displays as they appear on every screen: a dark pill with an icon.
#include "engine/core/scene_object.h"
#include "engine/math/vector2.h"

namespace Tolvane::Content {

// A MoneyText showing the player's money, pinned at `anchor` + `offset` of the parent.
Engine::SceneObject& MoneyCounter(Engine::SceneObject& parent, Engine::Vector2 anchor,
                                  Engine::Vector2 offset);
// A KeysCounter with three key places.
Engine::SceneObject& KeysCounter(Engine::SceneObject& parent, Engine::Vector2 anchor, Engine::Vector2 offset);

}  // namespace Tolvane::Content
