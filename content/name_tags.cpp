#include "content/name_tags.h"

#include <memory>
#include <string>

#include "content/content_folder.h"
#include "content/ui_kit.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/unit_info_ui_element.h"
#include "game/ui/units_info_data.h"

namespace Tolvane::Content {
namespace {

namespace Display = UI::Systems::UnitsInfoDisplay;
using Engine::SceneObject;
using Engine::Vector2;

constexpr Vector2 TAG_SIZE{380.0f, 84.0f};
constexpr Vector2 FLAG_SIZE{72.0f, 48.0f};

std::shared_ptr<const Display::Data::UnitsInfoData> LoadPools() {
  static const auto data = std::make_shared<const Display::Data::UnitsInfoData>(
      Display::Data::UnitsInfoData::LoadFromFile(DataFile("units_info.json")));
  return data;
}

Display::UnitInfoUIElement& BuildTag(SceneObject& area, int index) {
  SceneObject& tag = Ui::Element(area, "NameTag" + std::to_string(index), {0.0f, 0.0f}, TAG_SIZE);
  Ui::Picture(tag, "rounded", Ui::Palette::Pill);
  Display::UnitInfoUIElement::Content content;
  content.usernameText =
      &Ui::Label(tag, "Name", "", 46.0f, Ui::Palette::White, {0.5f, 0.5f},
                 {TAG_SIZE.x - FLAG_SIZE.x - 40.0f, TAG_SIZE.y}, {FLAG_SIZE.x * 0.5f, 0.0f});
  content.usernameText->SetBold(true);
  SceneObject& flag = Ui::Element(tag, "Flag", {0.0f, 0.5f}, FLAG_SIZE, {FLAG_SIZE.x * 0.5f + 18.0f, 0.0f});
  content.flagImage = &Ui::Picture(flag, "", Ui::Palette::White);
  for (std::size_t s = 0; s < content.stripes.size(); ++s) {
    SceneObject& stripe = Ui::FullArea(flag, "Stripe" + std::to_string(s));
    content.stripes[s] = &Ui::Picture(stripe, "", Ui::Palette::White);
  }
  auto& element = tag.AddComponent<Display::UnitInfoUIElement>();
  element.SetContent(std::move(content));
  return element;
}

}  // namespace

void BuildNameTags(SceneObject& area, Display::UnitsInfoUIDisplay& display) {
  Display::UnitsInfoUIDisplay::Content content;
  content.data = LoadPools();
  for (std::size_t i = 0; i < Display::UnitsInfoUIDisplay::UNITS_COUNT; ++i) {
    content.elements.emplace_back(&BuildTag(area, static_cast<int>(i)));
  }
  content.distance = 45.0f;
  content.fromScale = {0.35f, 0.35f, 1.0f};
  content.toScale = {1.0f, 1.0f, 1.0f};
  content.offset = {0.0f, 2.3f, 0.0f};
  display.SetContent(std::move(content));
}

}  // namespace Tolvane::Content
