#pragma once
// The project scope: what lives for the whole run of the application and survives every scene
// load. The game data is made by the container over the preference store the program binds
// beneath it, so the record is read once per run, when the first component asks for it.
#include "engine/core/ref.h"
#include "game/flow/installer.h"

namespace Tolvane::UI {
class ScreenBlackout;
}

namespace Tolvane::Flow {

class ProjectInstaller : public Installer {
 public:
  struct Content {
    Engine::Ref<UI::ScreenBlackout> screenBlackout;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

 protected:
  void InstallBindings() override;

 private:
  Content _content;
};

}  // namespace Tolvane::Flow
