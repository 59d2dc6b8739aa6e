#pragma once
// A single-line text field. A click focuses it; while focused it takes typed text, backspace,
// delete and caret keys from the input queue, and the front end may show the on-screen keyboard
// (UISystem::WantsTextInput). Editing ends on Enter, the back key, a press anywhere outside the
// field, the app losing focus, or Blur(); each end raises EndEdit with the text.
//
// Text is kept well-formed UTF-8 without control characters or line breaks; the caret counts
// characters (code points), never bytes. The character limit counts code points too, unless the
// owner hands the field a measure of its own (a game that limits user-visible characters, whose
// emoji may be several code points each). The field shows its text in a Text element and a
// placeholder graphic while the text is empty.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace Engine {

class Text;
class Graphic;

class TextInput : public Selectable, public IPointerClickHandler {
 public:
  static constexpr float DefaultCaretBlinkPeriod = 1.0f;
  // How long a text is, in the units the character limit counts. It must not shrink as code
  // points are added at the end.
  using LengthMeasure = std::size_t (*)(std::string_view text);

  const std::string& GetText() const { return _text; }
  // Cleaned and cut to the character limit; notifies when the text changes.
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);
  // Characters; 0 for no limit. Lowering it cuts the current text. Typing stops at the limit:
  // what does not fit is never taken, rather than taken and cut later.
  std::size_t CharacterLimit() const { return _characterLimit; }
  void SetCharacterLimit(std::size_t limit);
  // Null counts code points. Changing it cuts the current text to the limit as newly measured.
  void SetLengthMeasure(LengthMeasure measure);

  Text* TextComponent() const { return _textComponent.Get(); }
  void SetTextComponent(Text* text);
  Graphic* Placeholder() const { return _placeholder.Get(); }
  void SetPlaceholder(Graphic* placeholder);

  bool IsFocused() const { return _focused; }
  void Focus();
  void Blur();
  // Characters before the caret.
  std::size_t CaretIndex() const { return _caret; }
  void SetCaretIndex(std::size_t index);
  // The caret is on in this phase of its blink (only while focused).
  bool CaretVisible() const;
  // Seconds for one on-and-off cycle of the caret.
  float CaretBlinkPeriod() const { return _blinkPeriod; }
  void SetCaretBlinkPeriod(float seconds);

  UIEvent<const std::string&>& ValueChanged() { return _valueChanged; }
  UIEvent<const std::string&>& EndEdit() { return _endEdit; }

  void OnCreate() override;
  void OnDisable() override;
  void OnPointerClick(const PointerEventData& data) override;

 protected:
  void OnInteractableChanged() override;

 private:
  friend class UISystem;
  // Called by the UI system while focused.
  void Insert(std::string_view typed);
  void Backspace();
  void DeleteForward();
  void MoveCaret(int characters);
  void CaretToStart();
  void CaretToEnd();
  void Focused(double clock);
  void Blurred(bool raiseEndEdit);
  void UpdateCaret(double clock);

  void Assign(std::string text, bool notify);
  void Edited();
  void ShowText();
  std::size_t Length() const;
  std::size_t Measured(std::string_view text) const;
  // The longest start of `text` that keeps before + it + after within the limit.
  std::string_view Fitting(std::string_view before, std::string_view text, std::string_view after) const;

  std::string _text;
  std::size_t _caret = 0;
  std::size_t _characterLimit = 0;
  LengthMeasure _measure = nullptr;
  Ref<Text> _textComponent;
  Ref<Graphic> _placeholder;
  bool _focused = false;
  double _blinkStart = 0.0;
  double _clock = 0.0;
  float _blinkPeriod = DefaultCaretBlinkPeriod;
  UIEvent<const std::string&> _valueChanged;
  UIEvent<const std::string&> _endEdit;
};

}  // namespace Engine
