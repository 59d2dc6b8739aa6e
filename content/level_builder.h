#pragma once
// Turns a level file into the level's template: the platforms and their shapes, the holders with
// their items and barricades, money and keys, the lift and the slides, the finish, the four
// runners in the first holder, the six cameras of the camera switcher and the installer that
// hands the level its tuning. The file was checked when it loaded, so building never fails half
// way.
#include <string>
#include <vector>

#include "content/level_file.h"
#include "engine/di/template.h"

namespace Tolvane::Content {

// The template keeps its own copy of `level`.
Engine::Template LevelTemplate(const LevelFile& level, std::string name);
// The template under the name the file gives it.
Engine::Template LevelTemplate(const LevelFile& level);

// The templates of every level content/data/levels/levels.json lists, read once and kept: the
// levels the game plays, in order. Throws Core::AssetLoadError on the first bad file.
const std::vector<Engine::Template>& ListedLevelTemplates();

}  // namespace Tolvane::Content
