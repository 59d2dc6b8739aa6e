#pragma once
// One name tag: the runner's name and, for a bot, a small flag of three stripes; under the name
// a small bar of the runner's weight, and over the tag a short cue after the runner has knocked
// another down. A long name is drawn smaller so that it stays on its plate.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/core/colour_palette.h"
#include "game/core/unit_color.h"
#include "game/ui/units_info_data.h"

namespace Tolvane::UI {

class UnitInfoUIElement : public Engine::Component {
 public:
  struct Content {
    Engine::Ref<Engine::Text> usernameText;
    // The flag's frame object and its three stripes.
    Engine::Ref<Engine::Image> flagImage;
    std::array<Engine::Ref<Engine::Image>, 3> stripes;
    // The weight bar's fill, which grows from the left across `weightBarWidth` units.
    Engine::Ref<Engine::UIRect> weightFill;
    float weightBarWidth = 0.0f;
    // Shown for KNOCK_CUE_SECONDS after a knock-down by this runner.
    Engine::Ref<Engine::SceneObject> knockCue;
    // The widest the name may run, in canvas units, and its size when it fits.
    float nameWidth = 0.0f;
    float nameFontSize = 46.0f;
    // The runner's shape in its colour, on a badge at the plate's corner.
    Engine::Ref<Engine::SceneObject> shapeBadge;
    Engine::Ref<Engine::Image> shape;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  // Shows `username`; the flag shows exactly when one is given.
  static constexpr float KNOCK_CUE_SECONDS = 1.2f;
  // The average advance of a bold character, as a share of the font size: what the fit of a
  // name is reckoned with, since the game layer does not lay text out itself.
  static constexpr float CHARACTER_ADVANCE = 0.62f;
  // Never drawn smaller than this share of its size.
  static constexpr float SMALLEST_NAME = 0.5f;

  void SetInfo(const std::string& username, const FlagPicture* flag);
  // Shows the shape and paint of the runner's colour; a Common runner shows none.
  void SetRunner(Core::UnitColor color, Core::ColourPalette palette);
  bool ShowsFlag() const;
  // The font size a name gets on this tag.
  float NameFontSizeFor(const std::string& username) const;

  // Weight 0..1.
  void SetWeight(float weight);
  float ShownWeight() const { return _weight; }
  void ShowKnockCue();
  bool ShowsKnockCue() const { return _knockCueLeft > 0.0f; }
  // Counts the cue down by the frame's time.
  void Advance(float deltaTime);

 private:
  Content _content;
  float _weight = 0.0f;
  float _knockCueLeft = 0.0f;
};

}  // namespace Tolvane::UI
