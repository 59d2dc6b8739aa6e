#pragma once
// The sandbox's interface wiring: the slider sets the runner's speed, the name field names the
// runner, and a counter shows the pickups collected.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {
class Slider;
class Text;
class TextInput;
}  // namespace Engine

namespace Sandbox {

class Runner;

class SandboxHud : public Engine::Component {
 public:
  struct Parts {
    Runner* runner = nullptr;
    Engine::Slider* speed = nullptr;
    Engine::Text* speedLabel = nullptr;
    Engine::TextInput* name = nullptr;
    Engine::Text* greeting = nullptr;
    Engine::Text* counter = nullptr;
    int pickups = 0;
  };
  void SetParts(const Parts& parts);

  void OnCreate() override;

 private:
  void ShowSpeed(float speed);
  void ShowName(const std::string& name);
  void ShowCount(int collected);

  Engine::Ref<Runner> _runner;
  Engine::Ref<Engine::Slider> _speed;
  Engine::Ref<Engine::Text> _speedLabel;
  Engine::Ref<Engine::TextInput> _name;
  Engine::Ref<Engine::Text> _greeting;
  Engine::Ref<Engine::Text> _counter;
  int _pickups = 0;
};

}  // namespace Sandbox
