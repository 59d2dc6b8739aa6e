#pragma once
// A progress bar cut into equal segments, one per step (the platforms of a race): the segments are
// made from a template under their parent and laid side by side across it, and a plain slider
// behind them shows how many steps are done.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/di/template.h"

namespace Engine {
class Container;
class SceneObject;
class Slider;
}  // namespace Engine

namespace Tolvane::UI {

class PartialSlider : public Engine::Component {
 public:
  struct Content {
    Engine::Ref<Engine::Slider> reference;
    // Builds one segment: an image filling the object it is given.
    Engine::Template partPrefab;
    Engine::Ref<Engine::SceneObject> partsParent;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  // Throws the old segments away and makes `count` new ones (none for a count below 1).
  void SetSegmentsCount(int count);
  // The reference slider runs from 0 to the number of segments and shows `value`.
  void SetValue(int value);

  int SegmentsCount() const { return static_cast<int>(_segments.size()); }
  const std::vector<Engine::Ref<Engine::SceneObject>>& Segments() const { return _segments; }

  void Inject(Engine::Injector& in) override;

 private:
  Content _content;
  Engine::Container* _container = nullptr;
  std::vector<Engine::Ref<Engine::SceneObject>> _segments;
};

}  // namespace Tolvane::UI
