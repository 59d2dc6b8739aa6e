#pragma once
// Opens when a race ends with three keys held, before the result screen. A grid of covered
// slots: each one opened costs a key and pays a random money amount, or, after the reward button
// has refilled the keys, the one skin this box can give. With no keys a tap on a closed slot
// pulses the reward button. Closing the screen lets the game controller show the result.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/ui/sprite.h"
#include "game/core/skin_product_data.h"
#include "game/ui/base_screen.h"

namespace Engine {
class Button;
class SceneObject;
}  // namespace Engine
namespace Tolvane::Core {
class GameTexts;
class GameDataRepository;
}  // namespace Tolvane::Core

namespace Tolvane::UI {

class LootBoxSlot;
struct LootData;

class LootBoxScreen : public BaseScreen {
 public:
  // The reward button's pulse: up to this scale and back, each half this long.
  static constexpr float PULSE_SCALE = 1.5f;
  static constexpr float PULSE_HALF_SECONDS = 0.15f;

  struct Content {
    Engine::Ref<Engine::Button> rvButton;
    Engine::Ref<Engine::Button> continueButton;
    Engine::Sprite moneySprite;
    Engine::Ref<Engine::SceneObject> keysContainer;
    std::vector<Engine::Ref<LootBoxSlot>> slots;
    std::shared_ptr<const LootData> data;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  ScreenType Type() const override { return ScreenType::LootBox; }
  Engine::Button* MainButton() const override { return _content.continueButton.Get(); }
  Engine::Button* BackButton() const override { return _content.continueButton.Get(); }
  // Covers every slot, shows the keys or the reward button, and draws the skin this box can give.
  void Show() override;

  // Closes the screen.
  void OnContinueButtonClicked();
  // Refills the keys; from now on the next slot opened gives the drawn skin, if there is one.
  void OnRVButtonClicked();
  void OnSlotClicked(LootBoxSlot& slot);

  const std::optional<Core::SkinProductData>& SkinToDrop() const { return _skinToDrop; }

  void Inject(Engine::Injector& in) override;
  void OnCreate() override;

 private:
  void UpdateKeysAndRvButton();
  std::optional<Core::SkinProductData> GetSkinToDrop();
  void GiveSkin(LootBoxSlot& slot);
  void GiveMoney(LootBoxSlot& slot);
  bool AnySlotClosed() const;
  void PlayRVButtonAnimation();

  Content _content;
  Core::GameDataRepository* _gameData = nullptr;
  const Core::GameTexts* _texts = nullptr;
  std::optional<Core::SkinProductData> _skinToDrop;
  // Kept for the life of the screen: a later box in the same stay gives its skin first.
  bool _isRVWatched = false;
  Engine::TweenSequence _rvButtonAnimation;
  std::vector<Engine::Connection> _slotClicks;
};

}  // namespace Tolvane::UI
