#include "content/notice_panel.h"

#include "content/ui_kit.h"
#include "engine/ui/ui_rect.h"

namespace Tolvane::Content {

UI::Notice& BuildNotice(Engine::SceneObject& canvas) {
  Engine::SceneObject& layer = Ui::FullArea(canvas, "NoticeLayer");
  // Above the buttons at the bottom of every screen, where the eye is after a tap on one of them.
  Engine::SceneObject& panel = Ui::Element(layer, "Notice", {0.5f, 0.5f}, {900.0f, 150.0f}, {0.0f, -360.0f});
  Ui::Picture(panel, "rounded", {0.08f, 0.10f, 0.18f, 0.90f});
  Engine::Text& text = Ui::Label(panel, "NoticeText", "", Ui::FontSize::Body, Ui::Palette::White);
  auto& notice = layer.AddComponent<UI::Notice>();
  notice.SetContent({&panel, &text});
  return notice;
}

}  // namespace Tolvane::Content
