/*
 * Connects widgets to the runner: slider changes go to it through a listener, and its pickup count
 * comes back into a text. SetParts must come before OnCreate, which subscribes and fills the texts
 * once; absent parts are skipped.
 */
#include "examples/sandbox/sandbox_hud.h"

#include <cstdio>

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "examples/sandbox/runner.h"

namespace Sandbox {

void SandboxHud::SetParts(const Parts& parts) {
  _runner = parts.runner;
  _speed = parts.speed;
  _speedLabel = parts.speedLabel;
  _name = parts.name;
  _greeting = parts.greeting;
  _counter = parts.counter;
  _pickups = parts.pickups;
}

void SandboxHud::OnCreate() {
  if (_speed) {
    _speed->SetMinValue(Runner::MinSpeed);
    _speed->SetMaxValue(Runner::MaxSpeed);
    // The limits are set first, so the starting speed meets the runner's range. The listener is
    // added afterwards, which is why the label gets its first text from the direct ShowSpeed call.
    _speed->SetValueWithoutNotify(_runner ? _runner->Speed() : Runner::DefaultSpeed);
    _speed->ValueChanged().AddListener([this](float v) {
      if (_runner) _runner->SetSpeed(v);
      ShowSpeed(v);
    });
    ShowSpeed(_speed->Value());
  }
  if (_name) {
    _name->ValueChanged().AddListener([this](const std::string& text) { ShowName(text); });
    ShowName(_name->GetText());
  }
  if (_runner) _runner->CollectedChanged().Subscribe([this](int n) { ShowCount(n); });
  // Shows zero until the runner reports a count; with five pickups the text reads "0 / 5".
  ShowCount(0);
}

void SandboxHud::ShowSpeed(float speed) {
  if (!_speedLabel) return;
  char text[32];
  std::snprintf(text, sizeof text, "Speed %.1f", static_cast<double>(speed));
  _speedLabel->SetText(text);
}

void SandboxHud::ShowName(const std::string& name) {
  if (_greeting) _greeting->SetText(name.empty() ? "Drag to run" : "Run, " + name + "!");
}

void SandboxHud::ShowCount(int collected) {
  if (_counter) _counter->SetText(std::to_string(collected) + " / " + std::to_string(_pickups));
}

}  // namespace Sandbox
