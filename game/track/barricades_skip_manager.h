#pragma once
// Raises the "skipped" reaction of a set of barricades at once, for actions that carry a runner
// past them.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Tolvane::Track {

class Barricade;

class BarricadesSkipManager : public Engine::Component {
 public:
  struct Content {
    std::vector<Engine::Ref<Barricade>> barricads;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  // Skips every listed barricade in list order; destroyed ones are passed over.
  virtual void SkipAll();

 private:
  Content _content;
};

}  // namespace Tolvane::Track
