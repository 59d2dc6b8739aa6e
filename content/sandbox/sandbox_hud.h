#pragma once
// The sandbox's interface wiring: the slider sets the runner's speed, the name field names the
// runner, and a counter shows the pickups collected.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "content/sandbox/runner.h"

namespace Sandbox {

class SandboxHud : public Engine::Component {
 public:
  // Set by the scene that builds the interface.
  struct Content {
    Engine::Ref<Runner> runner;
    Engine::Ref<Engine::Slider> speed;
    Engine::Ref<Engine::Text> speedLabel;
    Engine::Ref<Engine::TextInput> name;
    Engine::Ref<Engine::Text> greeting;
    Engine::Ref<Engine::Text> counter;
    int pickups = 0;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content);

  void OnCreate() override;

 private:
  void ShowSpeed(float speed);
  void ShowName(const std::string& name);
  void ShowCount(int collected);

  Content _content;
};

}  // namespace Sandbox
