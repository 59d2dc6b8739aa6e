/*
 * Switches on the models whose type matches the chosen one and the others off, skipping missing
 * objects.
 */
#include "game/track/model_changer.h"

namespace Tolvane::Track {

void ModelChanger::SetType(Core::GrowItemType type) {
  _type = type;
  UpdateModel();
}

void ModelChanger::UpdateModel() {
  for (const Config& config : _content.configs) {
    if (config.Model) config.Model->SetActive(config.Type == _type);
  }
}

}  // namespace Tolvane::Track
