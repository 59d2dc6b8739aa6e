/*
 * Sells and equips products over a shared grid of slots. Button and slot clicks connected in
 * OnCreate change the current tab or the repository, and then UpdateUI redraws everything from
 * those two, so no handler has to patch single widgets. FindNext is the one source of what is for
 * sale: the button's price, its unavailable look and the purchase itself all come from it. Widgets
 * in the content may be unset and are skipped, but the repository and the blackout are used
 * without a check.
 */
#include "game/shop/shop_screen.h"

#include <algorithm>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/di/injector.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/core/feedback_service.h"
#include "game/core/game_data_repository.h"
#include "game/core/products_data.h"
#include "game/core/scenes_loader.h"
#include "game/shop/shop_screen_slot.h"
#include "game/track/model_changer.h"
#include "game/ui/notice.h"
#include "game/ui/screen_blackout.h"
#include "game/units/unit_skin_changer.h"

namespace Tolvane::Shop {

namespace {

template <class T>
bool Holds(const std::vector<T>& list, T value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// An unset button is left alone. Clearing the old listeners first means that a second call for the
// same button replaces its action instead of running both on one tap.
void ShopScreen::ListenTo(const Engine::Ref<Engine::Button>& button, std::function<void()> action) {
  if (!button) return;
  button->Clicked().RemoveAllListeners();
  button->Clicked().AddListener([this, action = std::move(action)] {
    if (_feedback) _feedback->Play(Core::SoundType::ButtonTap);
    action();
  });
}

void ShopScreen::Inject(Engine::Injector& in) {
  in.Field(_repository);
  in.Field(_screenBlackout);
  in.OptionalField(_feedback);
}

void ShopScreen::OnCreate() {
  ListenTo(_content.returnButton, [this] { OnReturnButtonClicked(); });
  ListenTo(_content.skinsTabButton, [this] { SetTab(Tab::Skins); });
  ListenTo(_content.itemsTabButton, [this] { SetTab(Tab::Items); });
  ListenTo(_content.buyButton, [this] { OnBuyButtonClicked(); });
  for (const auto& slot : _content.slots) {
    if (!slot) continue;
    // Slots announce clicks through their own event, not through ListenTo, so the tap sound is
    // played here. The connections are kept in _slotClicks.
    _slotClicks.push_back(slot->Clicked.Connect([this](ShopScreenSlot& s) {
      if (_feedback) _feedback->Play(Core::SoundType::ButtonTap);
      OnSlotClicked(s);
    }));
  }
  // Going through SetTab, although _tab already holds Skins, gives the slots, the preview and the
  // buy button their first contents.
  SetTab(Tab::Skins);
  // From the keyboard: the focus starts on BUY, and back is the way home.
  if (Engine::UISystem* ui = Engine::UISystem::Of(*this)) {
    ui->Select(_content.buyButton ? &_content.buyButton->GetSceneObject() : nullptr);
    ui->SetBackControl(_content.returnButton ? &_content.returnButton->GetSceneObject() : nullptr);
  }
}

void ShopScreen::SetTab(Tab tab) {
  _tab = tab;
  UpdateUI();
}

void ShopScreen::OnReturnButtonClicked() {
  Engine::World& world = GetWorld();
  // The callback captures the world and not this screen, so it uses no member of the screen when
  // the blackout runs it.
  _screenBlackout->Play([&world] { Core::ScenesLoader::OpenScene(world, Core::ScenesLoader::Scene::Game); });
}

// Without a product list the count is 0, which hides every slot in UpdateUI and makes
// OnSlotClicked return before it touches the list.
int ShopScreen::ProductsCount() const {
  if (!_content.products) return 0;
  return static_cast<int>(_tab == Tab::Skins ? _content.products->Skins.size()
                                             : _content.products->GrowItems.size());
}

void ShopScreen::UpdateUI() {
  if (_content.skinsTabButtonInactive) _content.skinsTabButtonInactive->SetActive(_tab != Tab::Skins);
  if (_content.itemsTabButtonInactive) _content.itemsTabButtonInactive->SetActive(_tab != Tab::Items);
  // A slot beyond the tab's last product has nothing to show and nothing to sell.
  const int count = ProductsCount();
  // With 9 slots and 6 products, slots 0 to 5 are shown and 6 to 8 hidden. Slots are also switched
  // back on here when the other tab has more products.
  for (std::size_t i = 0; i < _content.slots.size(); ++i) {
    if (_content.slots[i]) _content.slots[i]->GetSceneObject().SetActive(static_cast<int>(i) < count);
  }
  if (_tab == Tab::Skins) {
    ShowSkins();
  } else {
    ShowItems();
  }
  ShowPreview();
  const std::optional<Next> next = FindNext();
  // Once the whole tab is owned there is no next product, and both the button and its unavailable
  // overlay are hidden.
  if (_content.buyButton) _content.buyButton->GetSceneObject().SetActive(next.has_value());
  if (next && _content.buyButtonText) _content.buyButtonText->SetText(std::to_string(next->price));
  if (_content.buyButtonUnavailable) {
    // Money equal to the price is enough: at a price of 500 the overlay shows with 499 and goes
    // with 500. OnBuyButtonClicked makes the same comparison.
    _content.buyButtonUnavailable->SetActive(next && _repository->Money.Value() < next->price);
  }
}

void ShopScreen::ShowPreview() {
  // The character keeps its skin while hidden: only which of the two stands on the podium changes.
  if (_content.skinChanger) _content.skinChanger->GetSceneObject().SetActive(_tab == Tab::Skins);
  if (Tolvane::Track::ModelChanger* item = _content.itemPreview.Get()) {
    item->GetSceneObject().SetActive(_tab == Tab::Items);
    if (_tab == Tab::Items) item->SetType(_repository->GrowItemSkinType);
  }
}

void ShopScreen::ShowSkins() {
  // The character is dressed before the product check, so it wears the equipped skin even when
  // there is no list to fill the slots from.
  if (_content.skinChanger) _content.skinChanger->SetCurrentType(_repository->UnitSkinType);
  if (!_content.products) return;
  const auto& skins = _content.products->Skins;
  // The shorter of the two lists ends the loop: products beyond the last slot get no picture here,
  // though FindNext can still offer them.
  for (std::size_t i = 0; i < _content.slots.size() && i < skins.size(); ++i) {
    ShopScreenSlot* slot = _content.slots[i].Get();
    if (!slot) continue;
    slot->SetIsActive(skins[i].Type == _repository->UnitSkinType);
    slot->SetImage(Holds(_repository->SkinsOwned, skins[i].Type) ? skins[i].Icon : _content.skinDisabledIcon);
  }
}

void ShopScreen::ShowItems() {
  if (!_content.products) return;
  const auto& items = _content.products->GrowItems;
  for (std::size_t i = 0; i < _content.slots.size() && i < items.size(); ++i) {
    ShopScreenSlot* slot = _content.slots[i].Get();
    if (!slot) continue;
    slot->SetIsActive(items[i].Type == _repository->GrowItemSkinType);
    // Unlike skins, which share one picture while not owned, each grow item brings its own
    // disabled icon.
    slot->SetImage(Holds(_repository->GrowItemsOwned, items[i].Type) ? items[i].EnabledIcon
                                                                     : items[i].DisabledIcon);
  }
}

// Searches in list order, so a gap is offered first: with products 0 and 2 owned, the answer is
// product 1. The index refers to the current tab's list and is valid only for that tab.
std::optional<ShopScreen::Next> ShopScreen::FindNext() const {
  if (!_content.products) return std::nullopt;
  if (_tab == Tab::Skins) {
    const auto& skins = _content.products->Skins;
    for (std::size_t i = 0; i < skins.size(); ++i) {
      if (!Holds(_repository->SkinsOwned, skins[i].Type)) return Next{static_cast<int>(i), skins[i].Price};
    }
  } else {
    const auto& items = _content.products->GrowItems;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (!Holds(_repository->GrowItemsOwned, items[i].Type))
        return Next{static_cast<int>(i), items[i].Price};
    }
  }
  return std::nullopt;
}

std::optional<int> ShopScreen::NextPrice() const {
  const std::optional<Next> next = FindNext();
  return next ? std::optional<int>(next->price) : std::nullopt;
}

void ShopScreen::OnSlotClicked(ShopScreenSlot& slot) {
  // The slot is matched by address, and its place in the grid is the product's index. A slot not
  // in the grid yields the end of the list and is turned away below.
  const auto found = std::find_if(_content.slots.begin(), _content.slots.end(),
                                  [&](const Engine::Ref<ShopScreenSlot>& s) { return s.Get() == &slot; });
  const int i = static_cast<int>(found - _content.slots.begin());
  if (found == _content.slots.end() || i >= ProductsCount()) return;
  const auto index = static_cast<std::size_t>(i);
  if (_tab == Tab::Skins) {
    const Core::SkinType type = _content.products->Skins[index].Type;
    // A tap on a product not owned changes nothing in the repository; the redraw below then shows
    // the same state.
    if (Holds(_repository->SkinsOwned, type)) _repository->UnitSkinType = type;
  } else {
    const Core::GrowItemType type = _content.products->GrowItems[index].Type;
    if (Holds(_repository->GrowItemsOwned, type)) _repository->GrowItemSkinType = type;
  }
  UpdateUI();
}

void ShopScreen::OnBuyButtonClicked() {
  // The offer is worked out again at the tap, because the unavailable look is only an overlay and
  // does not stop a click. A result also guarantees that the product list exists and that the
  // index lies within it.
  const std::optional<Next> next = FindNext();
  if (!next) return;
  if (_repository->Money.Value() < next->price) {
    if (_content.notice) _content.notice->Show(UI::NOT_ENOUGH_MONEY_MESSAGE);
    return;
  }
  _repository->Money.SetValue(_repository->Money.Value() - next->price);
  const auto index = static_cast<std::size_t>(next->index);
  if (_tab == Tab::Skins) {
    const Core::SkinType type = _content.products->Skins[index].Type;
    // FindNext returns only types missing from the owned list, so this adds no duplicate.
    _repository->SkinsOwned.push_back(type);
    _repository->UnitSkinType = type;
  } else {
    const Core::GrowItemType type = _content.products->GrowItems[index].Type;
    _repository->GrowItemsOwned.push_back(type);
    _repository->GrowItemSkinType = type;
  }
  // A purchase is money spent: it must not be lost to a crash before the next save.
  _repository->SaveToPlayerPrefs();
  if (_feedback) _feedback->Play(Core::SoundType::Purchase);
  // With the product now owned, FindNext moves on, and the button shows the following price or
  // disappears.
  UpdateUI();
}

}  // namespace Tolvane::Shop
