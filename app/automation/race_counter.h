#pragma once
// Counts the races that end, for `--races N`: a level counts once, in the frame it is completed,
// won or lost.
#include <cstdint>

#include "engine/core/ref.h"
#include "game/core/game_controller.h"

namespace Engine {
class World;
}

namespace Tolvane::App {

class RaceCounter {
 public:
  explicit RaceCounter(std::uint64_t limit) : _limit(limit) {}

  // Called before every frame; false once `limit` races have ended.
  bool BeforeFrame(Engine::World& world);

 private:
  std::uint64_t _limit = 0;
  std::uint64_t _ended = 0;
  bool _wasCompleted = false;
  Engine::Ref<CoreLogic::GameController> _controller;
};

}  // namespace Tolvane::App
