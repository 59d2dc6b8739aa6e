#include "engine/ui/ui_system.h"

// Keys: to the text field being edited if there is one, else to the keyboard focus, and the
// directions and the stick held in Input.
#include "engine/ui/text_input.h"
#include "engine/ui/ui_dispatch.h"

namespace Engine {

using UIDispatch::Finite;

void UISystem::Handle(const TextTyped& event) {
  if (TextInput* input = _focused.Get()) input->Insert(event.text);
}

void UISystem::Handle(const KeyBack& /*event*/) {
  if (_focused) {
    ClearFocus();
  } else {
    _input._backPressed = true;
    PressControl(_backControl.Get());
  }
}

void UISystem::Handle(const KeyBackspace& /*event*/) {
  if (TextInput* input = _focused.Get()) input->Backspace();
}

void UISystem::Handle(const KeyDelete& /*event*/) {
  if (TextInput* input = _focused.Get()) input->DeleteForward();
}

void UISystem::Handle(const KeyEnter& /*event*/) {
  if (_focused) {
    ClearFocus();
    return;
  }
  _focusShown = true;
  PressControl(_selected.Get());
}

void UISystem::Handle(const KeySpace& /*event*/) {
  if (_focused) return;  // the space arrives as text
  _focusShown = true;
  PressControl(_selected.Get());
}

void UISystem::Handle(const KeyLeft& /*event*/) {
  if (TextInput* input = _focused.Get()) input->MoveCaret(-1);
}

void UISystem::Handle(const KeyRight& /*event*/) {
  if (TextInput* input = _focused.Get()) input->MoveCaret(1);
}

void UISystem::Handle(const KeyHome& /*event*/) {
  if (TextInput* input = _focused.Get()) input->CaretToStart();
}

void UISystem::Handle(const KeyEnd& /*event*/) {
  if (TextInput* input = _focused.Get()) input->CaretToEnd();
}

void UISystem::Handle(const DirectionDown& event) {
  // An edited field has the arrows for its caret and WASD as letters.
  if (_focused) return;
  _input.SetHeld(event.direction, true);
  if (!_directionsSteer) MoveFocus(event.direction);
}

void UISystem::Handle(const DirectionUp& event) { _input.SetHeld(event.direction, false); }

void UISystem::Handle(const FocusNext& /*event*/) {
  ClearFocus();
  StepFocus(1);
}

void UISystem::Handle(const FocusPrevious& /*event*/) {
  ClearFocus();
  StepFocus(-1);
}

void UISystem::Handle(const StickMoved& event) {
  if (!Finite(event.value)) return;
  const float length = event.value.Magnitude();
  _input._stick = length > 1.0f ? event.value / length : event.value;
}

}  // namespace Engine
