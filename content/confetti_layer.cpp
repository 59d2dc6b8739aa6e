/*
 * Fills a full-area layer on the given screen with coloured pieces, then hands their rects to the
 * UI::Confetti component that it adds and returns.
 */
#include "content/confetti_layer.h"

#include <array>
#include <string>

#include "content/ui_kit.h"
#include "engine/ui/ui_rect.h"

namespace Tolvane::Content {

namespace {
constexpr int PIECES = 70;
}  // namespace

UI::Confetti& BuildConfetti(Engine::SceneObject& screen) {
  Engine::SceneObject& layer = Ui::FullArea(screen, "Confetti");
  const std::array<Engine::Color, 6> colours = {Ui::Palette::Gold,   Ui::Palette::Go,
                                                Ui::Palette::Accent, Ui::Palette::Danger,
                                                Ui::Palette::Boost,  Engine::Color(0.25f, 0.62f, 0.98f)};
  UI::Confetti::Content content;
  for (int i = 0; i < PIECES; ++i) {
    // Strips and squares, a little different in size.
    const float w = 22.0f + 6.0f * static_cast<float>(i % 4);
    // Every third piece is square, the rest are 1.8 times as tall as wide: i = 0 gives 22 by 22, i
    // = 1 gives 28 by 50.4. As the colours repeat every six, squares only ever come out Gold or
    // Danger.
    const float h = i % 3 == 0 ? w : w * 1.8f;
    Engine::SceneObject& piece = Ui::Element(layer, "Piece" + std::to_string(i), {0.5f, 1.0f}, {w, h});
    Ui::Picture(piece, "white", colours[static_cast<std::size_t>(i) % colours.size()]);
    content.pieces.push_back(piece.GetComponent<Engine::UIRect>());
  }
  auto& confetti = layer.AddComponent<UI::Confetti>();
  confetti.SetContent(std::move(content));
  return confetti;
}

}  // namespace Tolvane::Content
