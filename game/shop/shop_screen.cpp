#include "game/shop/shop_screen.h"

#include "engine/di/injector.h"
#include "engine/ui/button.h"
#include "game/core/scenes_loader.h"
#include "game/ui/screen_blackout.h"

namespace Tolvane::UI::Systems::Screens::Shop {

void ShopScreen::Inject(Engine::Injector& in) { in.Field(_screenBlackout); }

void ShopScreen::OnCreate() {
  if (!_content.returnButton) return;
  _content.returnButton->Clicked().RemoveAllListeners();
  _content.returnButton->Clicked().AddListener([this] { OnReturnButtonClicked(); });
}

void ShopScreen::OnReturnButtonClicked() {
  Engine::World& world = GetWorld();
  _screenBlackout->Play(
      [&world] { CoreLogic::ScenesLoader::OpenScene(world, CoreLogic::ScenesLoader::Scene::Game); });
}

}  // namespace Tolvane::UI::Systems::Screens::Shop
