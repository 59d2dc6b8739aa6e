/*
 * Puts a message on a panel and takes it down after a delay, with a counter that ties each delayed
 * hide to the call that scheduled it.
 */
#include "game/ui/notice.h"

#include "engine/core/scene_object.h"
#include "engine/di/injector.h"
#include "engine/ui/text.h"
#include "game/core/game_texts.h"

namespace Tolvane::UI {

void Notice::Inject(Engine::Injector& in) { in.OptionalField(_texts); }

void Notice::OnCreate() {
  if (Engine::SceneObject* panel = _content.panel.Get()) panel->SetActive(false);
}

void Notice::Show(std::string_view message) {
  _message = Core::GameTexts::Get(_texts, message);
  if (Engine::Text* text = _content.text.Get()) text->SetText(_message);
  if (Engine::SceneObject* panel = _content.panel.Get()) panel->SetActive(true);
  // Shown at 0 s and again at 1 s, the hide due at 2 s carries 1 against a counter of 2 and does
  // nothing; the one due at 3 s closes the panel.
  const unsigned generation = ++_generation;
  CallAfter(SHOWN_SECONDS, [this, generation] { Hide(generation); });
}

std::string Notice::Shown() const {
  const Engine::SceneObject* panel = _content.panel.Get();
  return panel && panel->ActiveInHierarchy() ? _message : std::string();
}

void Notice::Hide(unsigned generation) {
  // A later Show owns the panel now.
  if (generation != _generation) return;
  if (Engine::SceneObject* panel = _content.panel.Get()) panel->SetActive(false);
}

}  // namespace Tolvane::UI
