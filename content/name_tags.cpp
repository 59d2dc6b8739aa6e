/*
 * Builds the name tags of a race, one plate for each slot of the display. BuildNameTags has
 * BuildTag create a plate's scene objects; BuildTag gathers pointers to the parts that change
 * later in a content struct and gives it to the element component on the plate. The display then
 * gets pointers to these elements, along with the name pools and the sizing. Names, flags and
 * stripes start out blank here.
 */
#include "content/name_tags.h"

#include <memory>
#include <string>

#include "content/content_folder.h"
#include "content/game_text.h"
#include "content/ui_kit.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/unit_info_ui_element.h"
#include "game/ui/units_info_data.h"

namespace Tolvane::Content {
namespace {

using Engine::SceneObject;
using Engine::Vector2;

constexpr Vector2 TAG_SIZE{380.0f, 104.0f};
constexpr Vector2 FLAG_SIZE{72.0f, 48.0f};
constexpr float NAME_SIZE = 46.0f;
constexpr Vector2 WEIGHT_BAR{300.0f, 18.0f};

// The static is filled on the first call and shared by later ones, so units_info.json is read once
// however many races are built. If the load throws, the static stays unset and the next call tries
// again.
std::shared_ptr<const UI::UnitsInfoData> LoadPools() {
  static const auto data = std::make_shared<const UI::UnitsInfoData>(
      UI::UnitsInfoData::LoadFromFile(DataFile("units_info.json")));
  return data;
}

UI::UnitInfoUIElement& BuildTag(SceneObject& area, int index) {
  SceneObject& tag = Ui::Element(area, "NameTag" + std::to_string(index), {0.0f, 0.0f}, TAG_SIZE);
  Ui::Picture(tag, "rounded", Ui::Palette::Pill);
  UI::UnitInfoUIElement::Content content;
  // 380 less the flag's 72 and 40 of spare room leaves 268. Label and element both get this value,
  // so a change to the plate or the flag reaches both.
  const float nameWidth = TAG_SIZE.x - FLAG_SIZE.x - 40.0f;
  content.usernameText = &Ui::Label(tag, "Name", "", NAME_SIZE, Ui::Palette::White, {0.5f, 0.5f},
                                    {nameWidth, 64.0f}, {FLAG_SIZE.x * 0.5f, 12.0f});
  content.usernameText->SetBold(true);
  content.usernameText->SetShrinkToFit(true);  // the length estimate is a guess; the font has the last word
  content.nameWidth = nameWidth;
  content.nameFontSize = NAME_SIZE;
  SceneObject& flag = Ui::Element(tag, "Flag", {0.0f, 0.5f}, FLAG_SIZE, {FLAG_SIZE.x * 0.5f + 18.0f, 12.0f});
  content.flagImage = &Ui::Picture(flag, "", Ui::Palette::White);
  for (std::size_t s = 0; s < content.stripes.size(); ++s) {
    SceneObject& stripe = Ui::FullArea(flag, "Stripe" + std::to_string(s));
    content.stripes[s] = &Ui::Picture(stripe, "", Ui::Palette::White);
  }
  // The weight bar along the plate's foot: a dim track and a gold fill from its left end.
  SceneObject& bar = Ui::Element(tag, "WeightBar", {0.5f, 0.0f}, WEIGHT_BAR, {0.0f, 20.0f});
  Ui::Picture(bar, "rounded_small", {1.0f, 1.0f, 1.0f, 0.25f});
  // The fill starts with no width. The element gets its rect together with the full width of 300,
  // the measure of a complete bar.
  SceneObject& fill = Ui::Element(bar, "WeightFill", {0.0f, 0.5f}, {0.0f, WEIGHT_BAR.y});
  Ui::Picture(fill, "rounded_small", Ui::Palette::Gold);
  content.weightFill = fill.GetComponent<Engine::UIRect>();
  content.weightBarWidth = WEIGHT_BAR.x;
  // Over the plate, for a moment after this runner knocks another down.
  SceneObject& cue = Ui::Element(tag, "KnockCue", {0.5f, 1.0f}, {260.0f, 90.0f}, {0.0f, 50.0f});
  Ui::Picture(cue, "rounded", Ui::Palette::Danger);
  Ui::Label(cue, "Text", Say(cue, "pow"), 56.0f, Ui::Palette::White)
      .SetOutline(true, Ui::Darker(Ui::Palette::Danger, 0.5f));
  cue.SetActive(false);
  content.knockCue = &cue;
  // The runner's shape on a dark disc over the plate's top right corner.
  SceneObject& badge = Ui::Element(tag, "ShapeBadge", {1.0f, 1.0f}, {76.0f, 76.0f}, {-14.0f, -6.0f});
  Ui::Picture(badge, "circle", {0.08f, 0.10f, 0.18f, 0.9f});
  SceneObject& shape = Ui::Element(badge, "Shape", {0.5f, 0.5f}, {50.0f, 50.0f});
  content.shapeBadge = &badge;
  content.shape = &Ui::Picture(shape, "circle", Ui::Palette::White);
  auto& element = tag.AddComponent<UI::UnitInfoUIElement>();
  // Comes last because the struct is moved from: every pointer has to be in it by now.
  element.SetContent(std::move(content));
  return element;
}

}  // namespace

void BuildNameTags(SceneObject& area, UI::UnitsInfoUIDisplay& display) {
  UI::UnitsInfoUIDisplay::Content content;
  content.data = LoadPools();
  for (std::size_t i = 0; i < UI::UnitsInfoUIDisplay::UNITS_COUNT; ++i) {
    content.elements.emplace_back(&BuildTag(area, static_cast<int>(i)));
  }
  content.distance = 45.0f;
  // Between these scales a 380 by 104 plate goes from 133 by about 36 to its full size.
  content.fromScale = {0.35f, 0.35f, 1.0f};
  content.toScale = {1.0f, 1.0f, 1.0f};
  content.offset = {0.0f, 2.3f, 0.0f};
  display.SetContent(std::move(content));
}

}  // namespace Tolvane::Content
