#include "content/screens/screen_builders.h"

// The screen of a won race: the reward dial, the buttons that take the money, the free-skin bar.
#include <cmath>
#include <string>

#include "content/confetti_layer.h"
#include "content/game_text.h"
#include "content/shop_data.h"
#include "content/ui_kit.h"
#include "engine/ui/ui_rect.h"
#include "game/core/victory_dial.h"
#include "game/ui/victory_screen.h"
#include "game/ui/victory_screen_progress_bar.h"

namespace Tolvane::Content {
namespace {

using Engine::SceneObject;
using Engine::Vector2;
namespace Palette = Ui::Palette;
namespace FontSize = Ui::FontSize;

using Ui::Centre;

// The reward dial: its sectors on a half disc, each with its multiplier, and the arrow whose rest
// direction points straight up at the middle sector.
struct Dial {
  Engine::SceneObject* arrow = nullptr;
};

// The richer the sector, the warmer its colour.
Engine::Color SectorColor(int multiplier) {
  switch (multiplier) {
    case 5:
      return Palette::Danger;
    case 4:
      return Palette::Go;
    case 3:
      return Palette::Boost;
    default:
      return Palette::Accent;
  }
}

Dial BuildDial(SceneObject& card, Vector2 centre) {
  constexpr float Width = 760.0f;
  // The sector sprites are twice as wide as tall, with the dial's centre on their bottom edge.
  SceneObject& dial =
      Ui::Element(card, "Dial", Centre, {Width, Width * 0.5f}, {centre.x, centre.y + Width * 0.25f});
  // Beyond the needle's tip, inside the sectors' rim.
  constexpr float LabelRadius = 0.40f * Width;
  for (const Core::VictoryDialSector& sector : Core::VICTORY_DIAL_SECTORS) {
    const std::string label = "x" + std::to_string(sector.multiplier);
    const Engine::Color color = SectorColor(sector.multiplier);
    Ui::Picture(Ui::FullArea(dial, "Sector" + label), std::string(sector.sprite), color);
    const float r = sector.Middle() * 3.14159265f / 180.0f;
    Engine::Text& text =
        Ui::Label(dial, "Label" + label, label, FontSize::Small, Palette::White, {0.5f, 0.0f},
                  {120.0f, 70.0f}, {LabelRadius * std::cos(r), LabelRadius * std::sin(r)});
    text.SetOutline(true, Ui::Darker(color, 0.5f));
  }
  // The arrow turns about its hub, which sits on the dial's centre.
  constexpr float ArrowSize = 300.0f;
  SceneObject& arrow = dial.CreateChild("RouletteArrow");
  auto& rect = arrow.AddComponent<Engine::UIRect>();
  rect.PinTo({0.5f, 0.0f}, {ArrowSize, ArrowSize});
  rect.SetPivot({0.5f, 18.0f / 128.0f});
  Ui::Picture(arrow, "dial_arrow", Palette::Ink);
  arrow.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
  return {&arrow};
}

}  // namespace

UI::BaseScreen& BuildVictoryScreen(SceneObject& canvas) {
  SceneObject& o = Ui::FullArea(canvas, "VictoryScreen");
  Ui::Backdrop(o);
  SceneObject& card =
      Ui::Card(o, "Panel", {960.0f, 1240.0f}, {0.0f, -170.0f}, Say(o, "victory_title"), Palette::Gold);
  UI::VictoryScreen::Content content;
  const Dial dial = BuildDial(card, {0.0f, 130.0f});
  content.rouletteArrow = dial.arrow;

  auto reward = Ui::ChunkyButton(card, "RVButton", Centre, {680.0f, 180.0f}, {0.0f, -15.0f}, Palette::Boost,
                                 "0", FontSize::Caption, "icon_video");
  reward.label->GetSceneObject().SetName("RouletteButtonText");
  Ui::PinIconLeft(reward);
  auto plain = Ui::ChunkyButton(card, "ContinueButton", Centre, {620.0f, 120.0f}, {0.0f, -195.0f},
                                Palette::Muted, Say(card, "money_enough", "0"), FontSize::Small);
  plain.label->GetSceneObject().SetName("ContinueButtonText");
  content.rvButton = reward.button;
  content.continueButton = plain.button;
  content.continueButtonText = plain.label;
  content.rouletteButtonText = reward.label;

  SceneObject& skin = Ui::Element(card, "FreeSkin", Centre, {820.0f, 220.0f}, {0.0f, -420.0f});
  Ui::Picture(skin, "rounded", Palette::Field);
  Ui::Picture(Ui::Element(skin, "Gift", {0.0f, 0.5f}, {130.0f, 130.0f}, {100.0f, 0.0f}), "icon_gift",
              Palette::Boost);
  Engine::Text& caption = Ui::Label(skin, "Caption", Say(skin, "free_skin"), FontSize::Small, Palette::Ink,
                                    {0.0f, 0.5f}, {400.0f, 70.0f}, {380.0f, 50.0f});
  caption.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
  Engine::Slider& bar = Ui::Bar(skin, "ProgressBar", {0.0f, 0.5f}, {420.0f, 60.0f}, {390.0f, -35.0f},
                                Palette::White, Palette::Boost);
  Engine::Text& percent = Ui::Label(skin, "Percent", "0%", FontSize::Body, Palette::Boost, {1.0f, 0.5f},
                                    {140.0f, 80.0f}, {-85.0f, -35.0f});
  auto& progress = skin.AddComponent<UI::VictoryScreenProgressBar>();
  progress.SetContent({&percent, &bar});
  content.progressBar = &progress;
  content.lootData = LootAsset();
  BuildConfetti(o);
  auto& screen = o.AddComponent<UI::VictoryScreen>();
  screen.SetContent(std::move(content));
  return screen;
}

}  // namespace Tolvane::Content
