#pragma once
// Spills a knocked-down runner's weight as neutral items flying out around it, and keeps the
// neutral items the runner has taken so that they are the ones it spills next. Items are pooled:
// a spill reuses the cached items that are switched off and creates only the shortfall.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/di/template.h"
#include "engine/math/vector3.h"
#include "game/track/neutral_grow_item.h"
#include "game/units/weight_spill.h"

namespace Engine {
class Container;
}
namespace Tolvane::Units {
class Level;
}  // namespace Tolvane::Units

namespace Tolvane::Track {

class UnitGrowItemsPusher : public Engine::Component, public Units::WeightSpill {
 public:
  using NeutralGrowItem = Track::NeutralGrowItem;

  // Items leave pitched this far below the horizontal.
  static constexpr float PITCH_DEGREES = 30.0f;

  struct Content {
    // The neutral item, instantiated through the level's container under the level's root.
    Engine::Template prefab;
    // Where spilled items start, from the unit's position in world axes.
    Engine::Vector3 offset;
    // The impulse given to each item.
    float force = 0.0f;
    // Items made at the start of the race, so that knock-downs spill from the pool instead of
    // building items in play.
    int warmItems = 0;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  // Spills `count` items, each worth `weight`, spread evenly around the full circle.
  void Push(int count, float weight) override;
  void AddToCache(NeutralGrowItem& item);
  std::size_t CachedCount() const { return _cached.size(); }
  // The direction of item `index` of `count`: forward turned `index` × 360 / `count` degrees about
  // the vertical, pitched down.
  static Engine::Vector3 PushDirection(int index, int count);

  void Inject(Engine::Injector& in) override;
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  // Moves up to `count` distinct cached items that are switched off (not lying, not flying) into
  // _pushing, and drops them and every dead entry from the cache.
  void TakeFreeItems(int count);
  NeutralGrowItem& CreateItem();

  Content _content;
  Engine::Container* _container = nullptr;
  Units::Level* _level = nullptr;
  std::vector<Engine::Ref<NeutralGrowItem>> _cached;
  std::vector<NeutralGrowItem*> _pushing;  // scratch, kept so a spill allocates nothing
};

}  // namespace Tolvane::Track
