#pragma once
// The line across the track where a race ends, for what measures a race against it (the progress
// bar) without playing the finish itself. The finish action is the one that draws it.
#include "engine/math/vector3.h"

namespace Tolvane::Track {

class FinishLine {
 public:
  // Where the line crosses the track, in world space.
  virtual Engine::Vector3 LinePosition() const = 0;

 protected:
  ~FinishLine() = default;
};

}  // namespace Tolvane::Track
