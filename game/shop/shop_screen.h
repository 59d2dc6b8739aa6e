#pragma once
// The shop scene's screen. Two tabs, skins and grow-item models, share one grid of slots: slot i
// shows product i of the current tab, in its owned or not-owned picture, framed when equipped.
// Tapping an owned product equips it; the buy button always offers the first product of the tab
// not yet owned, and buying it pays, equips and saves at once; while the money does not cover
// that price the button looks unavailable, and a tap on it says so. The skins tab shows the
// preview character in the equipped skin; the items tab shows the equipped grow-item model in its
// place. The return button loads the game scene under the blackout.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/sprite.h"

namespace Engine {
class Button;
class SceneObject;
class Text;
}  // namespace Engine
namespace Tolvane::Core {
class FeedbackService;
class GameDataRepository;
}  // namespace Tolvane::Core
namespace Tolvane::Units {
class UnitSkinChanger;
}  // namespace Tolvane::Units
namespace Tolvane::Track {
class ModelChanger;
}  // namespace Tolvane::Track
namespace Tolvane::UI {
class Notice;
class ScreenBlackout;
}  // namespace Tolvane::UI

namespace Tolvane::Core {
struct ProductsData;
}  // namespace Tolvane::Core

namespace Tolvane::Shop {

class ShopScreenSlot;

class ShopScreen : public Engine::Component {
 public:
  enum class Tab { Items = 0, Skins = 1 };

  struct Content {
    // The one picture of every skin not owned.
    Engine::Sprite skinDisabledIcon;
    Engine::Ref<Engine::Button> returnButton;
    Engine::Ref<Engine::Button> skinsTabButton;
    Engine::Ref<Engine::SceneObject> skinsTabButtonInactive;  // shown while another tab is open
    Engine::Ref<Engine::Button> itemsTabButton;
    Engine::Ref<Engine::SceneObject> itemsTabButtonInactive;
    Engine::Ref<Engine::Button> buyButton;
    Engine::Ref<Engine::Text> buyButtonText;
    // Shown over the buy button while the money does not cover the price.
    Engine::Ref<Engine::SceneObject> buyButtonUnavailable;
    Engine::Ref<Tolvane::Units::UnitSkinChanger> skinChanger;  // the preview character
    // The grow-item model shown instead of the character on the items tab.
    Engine::Ref<Tolvane::Track::ModelChanger> itemPreview;
    Engine::Ref<UI::Notice> notice;  // says why a purchase did not happen
    std::shared_ptr<const Core::ProductsData> products;
    std::vector<Engine::Ref<ShopScreenSlot>> slots;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  Tab CurrentTab() const { return _tab; }
  void SetTab(Tab tab);

  void OnReturnButtonClicked();
  // Equips the slot's product when it is owned; a slot with no product of this tab is ignored.
  void OnSlotClicked(ShopScreenSlot& slot);
  // Buys the tab's next product when the money covers its price, equips it and saves; when it
  // does not, only the notice says so.
  void OnBuyButtonClicked();

  // The price of the tab's next product not owned, if any is left.
  std::optional<int> NextPrice() const;

  void Inject(Engine::Injector& in) override;
  void OnCreate() override;

 private:
  struct Next {
    int index = 0;
    int price = 0;
  };
  void UpdateUI();
  void ShowSkins();
  void ShowItems();
  void ShowPreview();
  std::optional<Next> FindNext() const;
  int ProductsCount() const;

  Content _content;
  // Makes `action` the button's one click handler, heard as a tap.
  void ListenTo(const Engine::Ref<Engine::Button>& button, std::function<void()> action);

  Core::GameDataRepository* _repository = nullptr;
  UI::ScreenBlackout* _screenBlackout = nullptr;
  Core::FeedbackService* _feedback = nullptr;
  Tab _tab = Tab::Skins;
  std::vector<Engine::Connection> _slotClicks;
};

}  // namespace Tolvane::Shop
