#include "app/web/page_text_field.h"

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_event.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/utf8.h"

namespace Tolvane::App::Web {

std::optional<PageTextField::Placement> PageTextField::Find(Engine::World& world, Engine::UISystem& ui) {
  if (Engine::TextInput* focused = ui.FocusedTextInput()) _field = focused;
  // A field hidden with its screen (during a race) is kept; one gone with its scene is looked
  // for again, now and then rather than every frame (it is a walk over every component).
  if (!_field && _framesUntilSearch-- <= 0) {
    _framesUntilSearch = SearchInterval;
    for (Engine::TextInput* field : world.FindAll<Engine::TextInput>()) {
      if (!field->IsInteractable()) continue;
      _field = field;
      break;
    }
  }
  if (!_field || !_field->IsInteractable()) return std::nullopt;
  const auto rect = ui.VisibleElementRect(_field->GetSceneObject().Name());
  if (!rect || !OnTop(ui, rect->Center())) return std::nullopt;
  return Placement{*rect, _field->IsFocused(), _field->GetText()};
}

bool PageTextField::OnTop(Engine::UISystem& ui, Engine::Vector2 point) const {
  // A screen opened over the field (settings, the fade) takes the taps there, so the page input
  // must not stand in its way.
  const Engine::SceneObject* hit = ui.Raycast(point);
  const Engine::Transform* at = hit ? &hit->GetTransform() : nullptr;
  for (; at; at = at->Parent()) {
    if (at == &_field->GetTransform()) return true;
  }
  return false;
}

bool PageTextField::Focus(Engine::UISystem& ui) {
  if (!_field || !_field->IsInteractable()) return false;
  if (!_field->IsFocused()) ui.Focus(*_field);
  return _field->IsFocused();
}

void PageTextField::Replace(std::string_view text, Engine::UISystem& ui) {
  if (!_field || !_field->IsFocused()) return;
  Engine::InputQueue& queue = ui.GetInputQueue();
  queue.Push(Engine::KeyEnd{});
  for (std::size_t i = Engine::Utf8::Length(_field->GetText()); i > 0; --i) queue.Push(Engine::KeyBackspace{});
  if (!text.empty()) queue.Push(Engine::TextTyped{std::string(text)});
}

void PageTextField::End(Engine::UISystem& ui) {
  if (_field && _field->IsFocused()) ui.ClearFocus();
}

}  // namespace Tolvane::App::Web
