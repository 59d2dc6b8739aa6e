/*
 * Builds a hidden-or-shown message panel on a layer of its own and wires its text to the Notice
 * component.
 */
#include "content/notice_panel.h"

#include "content/ui_kit.h"
#include "engine/ui/ui_rect.h"

namespace Tolvane::Content {

UI::Notice& BuildNotice(Engine::SceneObject& canvas, Engine::Vector2 anchor, Engine::Vector2 offset) {
  Engine::SceneObject& layer = Ui::FullArea(canvas, "NoticeLayer");
  Engine::SceneObject& panel = Ui::Element(layer, "Notice", anchor, {900.0f, 130.0f}, offset);
  Ui::Picture(panel, "rounded", {0.08f, 0.10f, 0.18f, 0.90f});
  Engine::Text& text = Ui::Label(panel, "NoticeText", "", Ui::FontSize::Body, Ui::Palette::White);
  // The component sits on the layer, so switching the panel off leaves the component's own object
  // active.
  auto& notice = layer.AddComponent<UI::Notice>();
  notice.SetContent({&panel, &text});
  return notice;
}

}  // namespace Tolvane::Content
