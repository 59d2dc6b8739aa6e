#pragma once
// Offers the player one skin when the free-skin bar fills, over the victory screen: the reward
// button takes it (granted at once, not equipped), continue declines it. Either closes the screen.
#include <optional>

#include "engine/core/ref.h"
#include "game/core/skin_product_data.h"
#include "game/ui/base_screen.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine
namespace Tolvane::Core {
class GameDataRepository;
}  // namespace Tolvane::Core

namespace Tolvane::UI {

class SkinGiftScreen : public BaseScreen {
 public:
  struct Content {
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::Button> rvButton;
    Engine::Ref<Engine::Button> continueButton;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  ScreenType Type() const override { return ScreenType::SkinGift; }
  Engine::Button* MainButton() const override { return _content.rvButton.Get(); }
  Engine::Button* BackButton() const override { return _content.continueButton.Get(); }

  // The skin on offer; its picture is shown at once.
  void SetSkin(const Core::SkinProductData& skin);
  const std::optional<Core::SkinProductData>& Skin() const { return _skin; }

  // Gives the skin on offer (once, however often it is asked), then closes the screen.
  void OnRVButtonClicked();
  // Closes the screen without the skin.
  void OnContinueButtonClicked();

  void Inject(Engine::Injector& in) override;
  void OnCreate() override;

 private:
  Content _content;
  Core::GameDataRepository* _gameData = nullptr;
  std::optional<Core::SkinProductData> _skin;
};

}  // namespace Tolvane::UI
