#pragma once
// Times the runners' ways over their barricades during a race: a passage runs from the moment a
// runner steps onto a platform's barricade to its arrival on the next platform. A runner thrown
// back on the way eats and tries again within the same passage, so a barricade too stiff for the
// weight it was boarded with shows as a long one. Tests and tools read it after every frame.
#include <cstddef>
#include <vector>

#include "engine/core/ref.h"
#include "game/core/barricade_type.h"
#include "game/core/unit_color.h"

namespace Tolvane::Units {
class Level;
class BaseUnit;
}  // namespace Tolvane::Units

namespace Tolvane::Content {

class PassageClock {
 public:
  struct Passage {
    Core::UnitColor color = Core::UnitColor::Red;
    bool player = false;
    std::size_t platform = 0;  // the platform whose barricade it was, counted from 0
    Core::BarricadeType type = Core::BarricadeType::Bike;
    double seconds = 0.0;
    bool fullWeight = false;  // stepped on at full weight
  };

  // Watches the runners of `level`, which live as long as it does.
  explicit PassageClock(Units::Level& level);

  // Called after every frame with the game time now.
  void Update(double now);
  // The passages ended so far, in the order they ended.
  const std::vector<Passage>& Passed() const { return _passed; }

 private:
  struct Going {
    Engine::Ref<Units::BaseUnit> unit;
    Passage passage;
    std::size_t holders = 0;  // the platforms it had entered when it stepped on
    double start = 0.0;
  };

  std::vector<Engine::Ref<Units::BaseUnit>> _units;
  std::vector<Going> _going;
  std::vector<Passage> _passed;
};

}  // namespace Tolvane::Content
