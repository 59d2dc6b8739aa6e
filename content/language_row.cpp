#include "content/language_row.h"

#include "content/game_text.h"
#include "content/ui_kit.h"

namespace Tolvane::Content {

UI::LanguageButton& LanguageRow(Engine::SceneObject& card, float y, float height) {
  namespace Palette = Ui::Palette;
  // As wide as the switch rows above it; the caption and the button share it side by side.
  Engine::SceneObject& row = Ui::Element(card, "LanguageRow", {0.5f, 0.5f}, {740.0f, height}, {0.0f, y});
  Ui::Picture(row, "rounded", Palette::Field);
  Engine::Text& caption = Ui::Label(row, "Caption", Say(row, "language"), Ui::FontSize::Body, Palette::Ink,
                                    {0.0f, 0.5f}, {360.0f, height}, {230.0f, 0.0f});
  caption.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
  // The table names its own language; the button shows it once the texts are injected.
  const Ui::ButtonParts button =
      Ui::ChunkyButton(row, "LanguageButton", {1.0f, 0.5f}, {300.0f, height - 50.0f}, {-175.0f, 4.0f},
                       Palette::Accent, Say(row, "language_name"), Ui::FontSize::Small);
  auto& language = button.object->AddComponent<UI::LanguageButton>();
  language.SetContent({button.button, button.label});
  return language;
}

}  // namespace Tolvane::Content
