#pragma once
// Base of the game's three composition roots (project, game scene, level). Each fills the
// container of its scope once, before any component of that scope is filled.
#include "engine/di/installer.h"

namespace Tolvane::Flow {

class Installer : public Engine::Installer {};

}  // namespace Tolvane::Flow
