/*
 * Links the interface's controls to the runner in OnCreate and writes the labels' first texts.
 * Content must be set before that, because the listeners are attached only there. Each control is
 * checked before use, so a partial interface works too.
 */
#include "content/sandbox/sandbox_hud.h"

#include <cstdio>

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "content/sandbox/runner.h"

namespace Sandbox {

void SandboxHud::SetContent(Content content) { _content = std::move(content); }

void SandboxHud::OnCreate() {
  if (_content.speed) {
    // The limits go in before the value, so the starting speed is placed within the runner's
    // range.
    _content.speed->SetMinValue(Runner::MinSpeed);
    _content.speed->SetMaxValue(Runner::MaxSpeed);
    _content.speed->SetValueWithoutNotify(_content.runner ? _content.runner->Speed() : Runner::DefaultSpeed);
    _content.speed->ValueChanged().AddListener([this](float v) {
      if (_content.runner) _content.runner->SetSpeed(v);
      ShowSpeed(v);
    });
    // The value was set silently and before the listener existed, so the label is filled by hand.
    ShowSpeed(_content.speed->Value());
  }
  if (_content.name) {
    _content.name->ValueChanged().AddListener([this](const std::string& text) { ShowName(text); });
    ShowName(_content.name->GetText());
  }
  if (_content.runner) _content.runner->CollectedChanged().Subscribe([this](int n) { ShowCount(n); });
  ShowCount(0);
}

void SandboxHud::ShowSpeed(float speed) {
  if (!_content.speedLabel) return;
  char text[32];
  std::snprintf(text, sizeof text, "Speed %.1f", static_cast<double>(speed));
  _content.speedLabel->SetText(text);
}

void SandboxHud::ShowName(const std::string& name) {
  // An empty name brings back the hint about dragging.
  if (_content.greeting) _content.greeting->SetText(name.empty() ? "Drag to run" : "Run, " + name + "!");
}

void SandboxHud::ShowCount(int collected) {
  if (_content.counter)
    _content.counter->SetText(std::to_string(collected) + " / " + std::to_string(_content.pickups));
}

}  // namespace Sandbox
