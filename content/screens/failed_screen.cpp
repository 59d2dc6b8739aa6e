/*
 * Lays out a card on a full-size area of the canvas and gathers pointers to its controls in a
 * Content. The progress row holds a slider with an icon at each end and a layer of segments on
 * top; the buttons stand below it. The screen component is added last and receives the finished
 * Content, so what the buttons do is left to it.
 */
#include "content/screens/screen_builders.h"

// The screen of a lost race: how far the player came, and the ways on.
#include "content/game_text.h"
#include "content/ui_kit.h"
#include "engine/di/template.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/failed_screen.h"
#include "game/ui/partial_slider.h"

namespace Tolvane::Content {
namespace {

using Engine::SceneObject;
using Engine::Vector2;
namespace Palette = Ui::Palette;
namespace FontSize = Ui::FontSize;

using Ui::Centre;

// The segments of the failed screen's bar: translucent pills over the fill, so the gaps between
// them cut the bar into platforms.
Engine::Template BarSegment() {
  // A recipe, not an object: the function fills in the root of each copy made from it. The rect
  // gets no size here, which leaves the layout to whoever makes the copies.
  return {"Segment", [](SceneObject& root) {
            root.AddComponent<Engine::UIRect>();
            Ui::Picture(root, "rounded_small", {0.11f, 0.13f, 0.22f, 0.16f});
          }};
}

}  // namespace

UI::BaseScreen& BuildFailedScreen(SceneObject& canvas) {
  SceneObject& o = Ui::FullArea(canvas, "FailedScreen");
  Ui::Backdrop(o);
  SceneObject& card =
      Ui::Card(o, "Panel", {940.0f, 1120.0f}, {0.0f, -150.0f}, Say(o, "failed_title"), Palette::Danger);
  UI::FailedScreen::Content content;
  Ui::Label(card, "ProgressCaption", Say(card, "platforms_passed"), FontSize::Small, Palette::Muted, Centre,
            {800.0f, 70.0f}, {0.0f, 380.0f});
  SceneObject& progress = Ui::Element(card, "Progress", Centre, {820.0f, 130.0f}, {0.0f, 280.0f});
  // The row is 820 wide and the bar 560, which leaves 130 at each side: 110 for the icon, flush
  // with the row's end, and a gap of 20.
  content.sliderLeftImage =
      &Ui::Picture(Ui::Element(progress, "SliderLeftImage", {0.0f, 0.5f}, {110.0f, 110.0f}, {55.0f, 0.0f}),
                   "icon_star", Palette::Danger);
  content.sliderRightImage =
      &Ui::Picture(Ui::Element(progress, "SliderRightImage", {1.0f, 0.5f}, {110.0f, 110.0f}, {-55.0f, 0.0f}),
                   "icon_star", Palette::Go);
  Engine::Slider& bar =
      Ui::Bar(progress, "Slider", Centre, {560.0f, 76.0f}, {}, Palette::Field, Palette::Danger);
  // Made after the bar's own parts, so the segments draw over the fill.
  SceneObject& parts = Ui::FullArea(bar.GetSceneObject(), "Parts");
  // Replaces the full stretch with a margin of 8, so the segments get 544 by 60 inside the bar's
  // 560 by 76.
  parts.GetComponent<Engine::UIRect>()->FillParent(8.0f, 8.0f, 8.0f, 8.0f);
  auto& slider = bar.GetSceneObject().AddComponent<UI::PartialSlider>();
  slider.SetContent({&bar, BarSegment(), &parts});
  content.slider = &slider;
  Ui::Label(card, "Note", Say(card, "failed_note"), FontSize::Small, Palette::Ink, Centre, {800.0f, 80.0f},
            {0.0f, 150.0f});

  Ui::Label(card, "DoubleCaption", Say(card, "watch_and_double"), FontSize::Small, Palette::Muted, Centre,
            {800.0f, 60.0f}, {0.0f, 50.0f});
  // The three buttons span 20 to -160, -195 to -345 and -380 to -500 around the card's centre, so
  // the gaps are 35 each. A change of height needs new offsets below it.
  auto doubled = Ui::ChunkyButton(card, "DoubleRewardButton", Centre, {720.0f, 180.0f}, {0.0f, -70.0f},
                                  Palette::Boost, "0", FontSize::Caption, "icon_video");
  // Both amount labels get names of their own, so they can be told apart when looked up by name.
  doubled.label->GetSceneObject().SetName("DoubleRewardButtonText");
  Ui::PinIconLeft(doubled);
  auto plain = Ui::ChunkyButton(card, "ContinueButton", Centre, {720.0f, 150.0f}, {0.0f, -270.0f},
                                Palette::Go, "0$", FontSize::Button);
  plain.label->GetSceneObject().SetName("ContinueButtonText");
  auto skip = Ui::ChunkyButton(card, "SkipLevelButton", Centre, {480.0f, 120.0f}, {0.0f, -440.0f},
                               Palette::Muted, Say(card, "skip_level"), FontSize::Small, "icon_arrow_right");
  content.doubleRewardButton = doubled.button;
  content.skipLevelButton = skip.button;
  content.continueButton = plain.button;
  content.doubleRewardButtonText = doubled.label;
  content.continueButtonText = plain.label;
  auto& screen = o.AddComponent<UI::FailedScreen>();
  screen.SetContent(std::move(content));
  return screen;
}

}  // namespace Tolvane::Content
