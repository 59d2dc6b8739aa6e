/*
 * Builds the race interface as a tree of elements under the caller's canvas and hands the game
 * components pointers into it. BuildRaceHud makes two full-size branches, the hints and the HUD
 * proper, and the HUD holds the controls, with the progress bar among them, and the earnings text.
 * Each builder creates its elements first and sets the component's content last, because the
 * content is made of addresses of those elements.
 */
#include "content/race_hud.h"

#include <string>

#include "content/ui_kit.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/race_hints.h"
#include "game/ui/race_hud.h"
#include "game/ui/race_progress_bar.h"

namespace Tolvane::Content {
namespace {

using Engine::SceneObject;
using Engine::Vector2;
namespace Palette = Ui::Palette;

constexpr Vector2 TopLeft{0.0f, 1.0f};
constexpr Vector2 Top{0.5f, 1.0f};
// The bar is 120 wider than the track, 840 against 720, which leaves 60 at each end and room for
// the finish icon on the right.
constexpr Vector2 TRACK_SIZE{720.0f, 26.0f};

void BuildProgressBar(SceneObject& controls) {
  SceneObject& bar =
      Ui::Element(controls, "RaceProgressBar", Top, {TRACK_SIZE.x + 120.0f, 90.0f}, {0.0f, -250.0f});
  Ui::Picture(bar, "rounded", Palette::Pill);
  SceneObject& track = Ui::Element(bar, "Track", {0.5f, 0.5f}, TRACK_SIZE);
  Ui::Picture(track, "rounded_small", {1.0f, 1.0f, 1.0f, 0.55f});
  // The finish flag at the right end.
  Ui::Picture(Ui::Element(bar, "Finish", {1.0f, 0.5f}, {44.0f, 44.0f}, {-32.0f, 0.0f}), "icon_star",
              Palette::Gold);
  UI::RaceProgressBar::Content content;
  content.track = track.GetComponent<Engine::UIRect>();
  // Fills every slot of the markers array. All markers start at the track's left end, one on top
  // of another.
  for (std::size_t i = 0; i < UI::RaceProgressBar::MARKERS; ++i) {
    SceneObject& marker = Ui::Element(track, "Marker" + std::to_string(i), {0.0f, 0.5f}, {48.0f, 48.0f});
    // A dark ring under each dot keeps it apart from its neighbours.
    Ui::Picture(Ui::FullArea(marker, "Ring"), "circle", Palette::Ink).SetColor({0.08f, 0.10f, 0.18f, 0.8f});
    SceneObject& dot = Ui::Element(marker, "Dot", {0.5f, 0.5f}, {0.0f, 0.0f});
    // The inset sets the size, so the dot is made with none: 6 off each side of the 48 wide marker
    // leaves a 36 wide dot inside a 6 wide ring.
    dot.GetComponent<Engine::UIRect>()->FillParent(6.0f, 6.0f, 6.0f, 6.0f);
    content.markers[i] = &Ui::Picture(dot, "circle", Palette::White);
  }
  bar.AddComponent<UI::RaceProgressBar>().SetContent(std::move(content));
}

// A hand drawn from rounded patches: a palm, a raised finger and a thumb.
void BuildHand(SceneObject& hand) {
  const Engine::Color skin{1.0f, 0.86f, 0.72f};
  const Engine::Color edge{0.11f, 0.13f, 0.22f};
  // The outline is 12 larger than the face both ways, so a 6 wide edge shows all round. The face
  // is a child of the outline and so takes its place and turn; only the outline is rotated.
  const auto patch = [&](const char* name, Vector2 size, Vector2 at, float turn) {
    SceneObject& outline =
        Ui::Element(hand, std::string(name) + "Edge", {0.5f, 0.5f}, {size.x + 12.0f, size.y + 12.0f}, at);
    outline.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, turn});
    Ui::Picture(outline, "rounded", edge);
    SceneObject& face = Ui::Element(outline, name, {0.5f, 0.5f}, size);
    Ui::Picture(face, "rounded", skin);
  };
  // The patches overlap so the hand has no gaps: the finger spans -10 to 110 in height and the
  // palm -95 to 15, which share 25.
  patch("Finger", {44.0f, 120.0f}, {-14.0f, 50.0f}, 0.0f);
  patch("Thumb", {40.0f, 80.0f}, {-62.0f, -22.0f}, 35.0f);
  patch("Palm", {104.0f, 110.0f}, {4.0f, -40.0f}, 0.0f);
  // The fingertip's touch.
  Ui::Picture(Ui::Element(hand, "Touch", {0.5f, 0.5f}, {70.0f, 70.0f}, {-14.0f, 120.0f}), "ring",
              {1.0f, 1.0f, 1.0f, 0.8f});
}

void BuildHints(SceneObject& canvas) {
  SceneObject& area = Ui::FullArea(canvas, "Hints");
  SceneObject& panel = Ui::FullArea(area, "HintPanel");
  // Low on the screen, clear of the runner, where the thumb is anyway.
  SceneObject& plate = Ui::Element(panel, "HintPlate", {0.5f, 0.0f}, {980.0f, 190.0f}, {0.0f, 300.0f});
  Ui::Picture(plate, "rounded", Palette::Pill);
  Engine::Text& text = Ui::Label(plate, "HintText", "", 50.0f, Palette::White);
  text.SetOutline(true, Palette::Ink);
  SceneObject& hand = Ui::Element(panel, "HintHand", {0.5f, 0.0f}, {200.0f, 260.0f}, {0.0f, 590.0f});
  BuildHand(hand);
  // The component sits on the area, not on the panel it is given, so its own object stays outside
  // what it controls.
  area.AddComponent<UI::RaceHints>().SetContent({&panel, &text, &hand});
}

}  // namespace

Engine::Button& BuildRaceHud(SceneObject& canvas, Engine::Text& levelCaption) {
  BuildHints(canvas);
  SceneObject& hud = Ui::FullArea(canvas, "RaceHud");
  SceneObject& controls = Ui::FullArea(hud, "RaceControls");
  auto pause = Ui::IconButton(controls, "PauseButton", TopLeft, 130.0f, {95.0f, -110.0f}, Palette::Accent,
                              "icon_pause");
  BuildProgressBar(controls);
  // A child of the HUD rather than of the controls, so whatever is done to the controls as a group
  // leaves the earnings alone.
  SceneObject& earnings = Ui::Element(hud, "RaceEarnings", TopLeft, {190.0f, 110.0f}, {605.0f, -110.0f});
  Engine::Text& amount = Ui::Label(earnings, "RaceEarningsText", "+0", Ui::FontSize::Body, Palette::Gold);
  amount.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
  amount.SetOutline(true, Palette::Ink);
  hud.AddComponent<UI::RaceHud>().SetContent({&controls, pause.button, &earnings, &amount, &levelCaption});
  return *pause.button;
}

}  // namespace Tolvane::Content
