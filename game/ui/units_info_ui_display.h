#pragma once
// The name tags over the runners. For now it only keeps the player's name and whether the tags
// are being updated; the tags themselves come with the units.
#include <string>

#include "engine/core/component.h"

namespace Tolvane::UI::Systems::UnitsInfoDisplay {

class UnitsInfoUIDisplay : public Engine::Component {
 public:
  void SetPlayerName(std::string name) { _playerName = std::move(name); }
  const std::string& PlayerName() const { return _playerName; }

  // Shows the tags of the units in the race and follows them each frame.
  void StartUpdate() { _updating = true; }
  // Stops following and hides every tag.
  void StopUpdate() { _updating = false; }
  bool IsUpdating() const { return _updating; }

 private:
  std::string _playerName;
  bool _updating = false;
};

}  // namespace Tolvane::UI::Systems::UnitsInfoDisplay
