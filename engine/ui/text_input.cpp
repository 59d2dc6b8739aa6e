/*
 * Edits one line of text and mirrors it into a Text element, a placeholder and a blinking caret.
 * Text set by the owner is cleaned, cut by Fitting and stored by Assign; typed text goes through
 * the same cleaning and cutting but enters at the caret and ends in Edited. Focus is decided by
 * the UI system: Focus and Blur only ask it, and it calls back Focused or Blurred, which set the
 * state. The caret is a code point index, so byte offsets are looked up before each change to the
 * string.
 */
#include "engine/ui/text_input.h"

#include <cmath>

#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/utf8.h"

namespace Engine {

std::size_t TextInput::Length() const { return Utf8::Length(_text); }

std::size_t TextInput::Measured(std::string_view text) const {
  return _measure ? _measure(text) : Utf8::Length(text);
}

std::string_view TextInput::Fitting(std::string_view before, std::string_view text,
                                    std::string_view after) const {
  // The result is a view into `text`, so callers must keep that buffer alive until they have
  // copied it.
  if (_characterLimit == 0) return text;
  // Grows one code point at a time and stops at the first that would pass the limit; a measure
  // of user-visible characters keeps a cluster's later code points, which add nothing to it.
  std::string candidate(before);
  const std::size_t total = Utf8::Length(text);
  std::size_t kept = 0;
  // With a limit of 5 code points, "ab" before, "c" after and "wxyz" offered, two more give 5 and
  // a third gives 6, so "wx" is returned.
  for (std::size_t n = 1; n <= total; ++n) {
    const std::string_view prefix = Utf8::Prefix(text, n);
    candidate.assign(before).append(prefix).append(after);
    if (Measured(candidate) > _characterLimit) break;
    kept = prefix.size();
  }
  return text.substr(0, kept);
}

void TextInput::SetText(std::string_view text) {
  const std::string clean = Utf8::SanitizeLine(text);
  Assign(std::string(Fitting({}, clean, {})), true);
}

void TextInput::SetTextWithoutNotify(std::string_view text) {
  const std::string clean = Utf8::SanitizeLine(text);
  Assign(std::string(Fitting({}, clean, {})), false);
}

void TextInput::Assign(std::string text, bool notify) {
  // Compared before the move, since `_text` holds the old value only until then.
  const bool changed = text != _text;
  _text = std::move(text);
  // A focused field keeps its caret unless the text became shorter than that: caret 5 in a text
  // cut to 3 moves to 3. An unfocused one has it at the end.
  if (_caret > Length() || !_focused) _caret = Length();
  ShowText();
  if (changed && notify) _valueChanged.Invoke(_text);
}

void TextInput::SetCharacterLimit(std::size_t limit) {
  _characterLimit = limit;
  if (limit > 0 && Measured(_text) > limit) Assign(std::string(Fitting({}, _text, {})), true);
}

void TextInput::SetLengthMeasure(LengthMeasure measure) {
  _measure = measure;
  if (_characterLimit > 0 && Measured(_text) > _characterLimit)
    Assign(std::string(Fitting({}, _text, {})), true);
}

void TextInput::SetTextComponent(Text* text) {
  // The old element would otherwise keep drawing a caret nobody updates.
  if (Text* old = _textComponent.Get(); old && old != text) old->SetCaretIndex(-1);
  _textComponent = text;
  ShowText();
}

void TextInput::SetPlaceholder(Graphic* placeholder) {
  _placeholder = placeholder;
  ShowText();
}

void TextInput::ShowText() {
  if (Text* text = _textComponent.Get()) text->SetText(_text);
  if (Graphic* placeholder = _placeholder.Get()) {
    const bool show = _text.empty();
    if (placeholder->Enabled() != show) placeholder->SetEnabled(show);
  }
  // Runs after the text is set, so the element gets a caret index that belongs to the new string.
  UpdateCaret(_clock);
}

void TextInput::SetCaretIndex(std::size_t index) {
  _caret = std::min(index, Length());
  _blinkStart = _clock;
  UpdateCaret(_clock);
}

void TextInput::SetCaretBlinkPeriod(float seconds) {
  if (std::isfinite(seconds) && seconds > 0.0f) _blinkPeriod = seconds;
}

bool TextInput::CaretVisible() const {
  if (!_focused) return false;
  // With a period of 1 second the caret is on at 0.3, off at 0.7 and on again at 1.2 seconds after
  // `_blinkStart`.
  const double phase = std::fmod(_clock - _blinkStart, static_cast<double>(_blinkPeriod));
  return phase < _blinkPeriod * 0.5;
}

void TextInput::UpdateCaret(double clock) {
  _clock = clock;
  if (Text* text = _textComponent.Get()) text->SetCaretIndex(CaretVisible() ? static_cast<int>(_caret) : -1);
}

void TextInput::Focus() {
  if (!IsInteractable()) return;
  if (UISystem* ui = System()) ui->Focus(*this);
}

void TextInput::Blur() {
  if (!_focused) return;
  if (UISystem* ui = System()) ui->ClearFocus();
}

void TextInput::Focused(double clock) {
  _focused = true;
  // Editing starts with the caret at the end, in the lit half of its blink.
  _caret = Length();
  _blinkStart = clock;
  UpdateCaret(clock);
}

void TextInput::Blurred(bool raiseEndEdit) {
  // Cleared before UpdateCaret, which then hides the caret; listeners run last and see a field
  // already out of focus.
  _focused = false;
  UpdateCaret(_clock);
  if (raiseEndEdit) _endEdit.Invoke(_text);
}

void TextInput::Edited() {
  _blinkStart = _clock;  // the caret stays on while typing
  ShowText();
  // No comparison is needed: the callers return early when they have nothing to add or erase.
  _valueChanged.Invoke(_text);
}

void TextInput::Insert(std::string_view typed) {
  std::string clean = Utf8::SanitizeLine(typed);
  if (clean.empty()) return;
  const std::size_t at = Utf8::ByteOffset(_text, _caret);
  const std::string_view text = _text;
  const std::string_view accepted = Fitting(text.substr(0, at), clean, text.substr(at));
  if (accepted.empty()) return;
  // `accepted` points into `clean`, not into `_text`, so the insertion cannot disturb it.
  _text.insert(Utf8::ByteOffset(_text, _caret), accepted);
  _caret += Utf8::Length(accepted);
  Edited();
}

void TextInput::Backspace() {
  if (_caret == 0) return;
  // One code point may take several bytes: with "é" before the caret, offsets 0 and 2 erase both
  // bytes.
  const std::size_t from = Utf8::ByteOffset(_text, _caret - 1);
  const std::size_t to = Utf8::ByteOffset(_text, _caret);
  _text.erase(from, to - from);
  --_caret;
  Edited();
}

void TextInput::DeleteForward() {
  if (_caret >= Length()) return;
  const std::size_t from = Utf8::ByteOffset(_text, _caret);
  const std::size_t to = Utf8::ByteOffset(_text, _caret + 1);
  _text.erase(from, to - from);
  // The caret index stays, as the next character slides into its place.
  Edited();
}

void TextInput::MoveCaret(int characters) {
  const auto length = static_cast<long long>(Length());
  // Widened and signed, so moving left from 0 gives -1 and is clamped, instead of wrapping round.
  const long long target = std::clamp(static_cast<long long>(_caret) + characters, 0LL, length);
  SetCaretIndex(static_cast<std::size_t>(target));
}

void TextInput::CaretToStart() { SetCaretIndex(0); }
void TextInput::CaretToEnd() { SetCaretIndex(Length()); }

void TextInput::OnCreate() { ShowText(); }

void TextInput::OnDisable() {
  Selectable::OnDisable();
  // Hidden or destroyed: focus goes quietly, since listeners may be going with it.
  if (_focused) {
    if (UISystem* ui = System()) ui->DropFocus(*this);
  }
}

void TextInput::OnInteractableChanged() {
  // Unlike OnDisable, this end of editing does raise EndEdit.
  if (!Interactable()) Blur();
}

void TextInput::OnPointerClick(const PointerEventData& /*data*/) { Focus(); }

}  // namespace Engine
