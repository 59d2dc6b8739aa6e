/*
 * Hands the renderer a text's string, style and caret, with the font size in screen pixels; an
 * empty text is drawn only for its caret.
 */
#include "engine/ui/text.h"

namespace Engine {

bool Text::Describe(UIDrawItem& item) const {
  if (_text.empty() && _caretIndex < 0) return false;
  item.kind = UIDrawKind::Text;
  item.text = _text;
  item.fontSize = _fontSize * item.canvasScale;
  item.horizontal = _horizontal;
  item.vertical = _vertical;
  item.bold = _bold;
  item.outline = _outline;
  item.outlineColor = _outlineColor;
  item.caretIndex = _caretIndex;
  item.shrinkToFit = _shrinkToFit;
  return true;
}

}  // namespace Engine
