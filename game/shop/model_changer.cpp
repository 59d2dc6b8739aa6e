#include "game/shop/model_changer.h"

namespace Tolvane::Systems::GrowItemsModelChanger {

void ModelChanger::SetType(CoreLogic::GrowItemType type) {
  _type = type;
  UpdateModel();
}

void ModelChanger::UpdateModel() {
  // Entries without a Model are skipped. If no entry has the chosen type, every model ends up
  // switched off.
  for (const Config& config : _content.configs) {
    if (config.Model) config.Model->SetActive(config.Type == _type);
  }
}

}  // namespace Tolvane::Systems::GrowItemsModelChanger
