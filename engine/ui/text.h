#pragma once
// A line of text drawn in its rectangle. Not a raycast target by default, so a caption never
// steals a touch from what lies under it.
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_alignment.h"

namespace Engine {

class Text : public Graphic {
 public:
  Text() : Graphic(false) {}
  explicit Text(std::string text) : Graphic(false), _text(std::move(text)) {}

  const std::string& GetText() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  // Canvas units.
  float FontSize() const { return _fontSize; }
  void SetFontSize(float size) { _fontSize = size > 0.0f ? size : 0.0f; }
  HorizontalAlignment Horizontal() const { return _horizontal; }
  VerticalAlignment Vertical() const { return _vertical; }
  void SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical) {
    _horizontal = horizontal;
    _vertical = vertical;
  }
  bool Bold() const { return _bold; }
  void SetBold(bool bold) { _bold = bold; }
  bool Outline() const { return _outline; }
  Color OutlineColor() const { return _outlineColor; }
  void SetOutline(bool outline, Color color = Color::Black()) {
    _outline = outline;
    _outlineColor = color;
  }
  // On: a text wider than its rectangle is drawn smaller until it fits on one line (measured with
  // the real font where it is drawn; for names, whose length nobody can plan for).
  bool ShrinkToFit() const { return _shrinkToFit; }
  void SetShrinkToFit(bool shrink) { _shrinkToFit = shrink; }
  // Set by a text input while it shows its caret in this text; -1 for none.
  int CaretIndex() const { return _caretIndex; }
  void SetCaretIndex(int index) { _caretIndex = index; }

  bool Describe(UIDrawItem& item) const override;

 private:
  std::string _text;
  float _fontSize = 40.0f;
  HorizontalAlignment _horizontal = HorizontalAlignment::Center;
  VerticalAlignment _vertical = VerticalAlignment::Middle;
  bool _bold = false;
  bool _outline = false;
  Color _outlineColor = Color::Black();
  int _caretIndex = -1;
  bool _shrinkToFit = false;
};

}  // namespace Engine
