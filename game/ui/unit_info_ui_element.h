#pragma once
// One name tag: the runner's name and, for a bot, a small flag of three stripes.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/units_info_data.h"

namespace Tolvane::UI::Systems::UnitsInfoDisplay {

class UnitInfoUIElement : public Engine::Component {
 public:
  struct Content {
    Engine::Ref<Engine::Text> usernameText;
    // The flag's frame object and its three stripes.
    Engine::Ref<Engine::Image> flagImage;
    std::array<Engine::Ref<Engine::Image>, 3> stripes;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  // Shows `username`; the flag shows exactly when one is given.
  void SetInfo(const std::string& username, const Data::FlagPicture* flag);
  bool ShowsFlag() const;

 private:
  Content _content;
};

}  // namespace Tolvane::UI::Systems::UnitsInfoDisplay
