#pragma once
// The victory screen's free-skin bar: a slider over 0..1 and a label with the whole percentage.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {
class Slider;
class Text;
}  // namespace Engine

namespace Tolvane::UI {

class VictoryScreenProgressBar : public Engine::Component {
 public:
  struct Content {
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Slider> slider;  // its range is 0..1
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  // `percent` 0..100: the slider at percent / 100 and the label reading "65%".
  void SetValue(float percent);
  // The slider's value, the filled fraction 0..1.
  float Value() const;

 private:
  Content _content;
};

}  // namespace Tolvane::UI
