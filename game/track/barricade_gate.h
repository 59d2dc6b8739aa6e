#pragma once
// The gate in front of one colour's barricade: solid to every runner but the one of its colour, so
// a rival's barricade is a wall and the only way past a platform's end is over one's own. The gate's
// collider sits on the object's own layer for that colour; this component makes sure the race's
// layers meet as they should before anything touches it.
#include "engine/core/component.h"
#include "game/core/unit_color.h"

namespace Tolvane::Track {

class BarricadeGate : public Engine::Component {
 public:
  struct Content {
    Core::UnitColor color = Core::UnitColor::Red;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = content; }

  void OnCreate() override;

 private:
  Content _content;
};

}  // namespace Tolvane::Track
