#pragma once
// What an elevator needs from the barricades it carries runners past: mark them all as skipped.
// The barricades' own skip manager implements it.
namespace Tolvane::InteractableObjects::ScriptedActions {

class IBarricadeSkipper {
 public:
  virtual ~IBarricadeSkipper() = default;
  virtual void SkipAll() = 0;
};

}  // namespace Tolvane::InteractableObjects::ScriptedActions
