// A coin that rises, spins twice and shrinks away, driven by a tween sequence and watched by a
// timed sequence that reports where it is every quarter second.
#include <cstdio>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/time/sequence.h"
#include "engine/tween/tween.h"

namespace {

class Reporter : public Engine::Component {
 public:
  void OnEnable() override { StartSequence(Report()); }

 private:
  Engine::Sequence Report() {
    for (int i = 0; i < 8; ++i) {
      const Engine::Transform& t = GetTransform();
      std::printf("t=%.2f s  height=%.2f  turn=%5.1f  scale=%.2f\n", 0.25f * static_cast<float>(i),
                  t.Position().y, t.EulerAngles().y, t.LocalScale().x);
      co_await Engine::Wait::Seconds(0.25f);
    }
  }
};

}  // namespace

int main() {
  Engine::World world;
  Engine::SceneObject& coin = world.ActiveScene().CreateObject("coin");
  coin.AddComponent<Reporter>();

  Engine::TweenSequence show = Engine::Tween::NewSequence(coin);
  show.Append(Engine::Tween::MoveBy(coin.GetTransform(), {0, 1, 0}, 0.5f));
  show.Append(Engine::Tween::RotateBy(coin.GetTransform(), {0, 720, 0}, 1.0f).SetEase(Engine::Ease::Linear));
  show.Append(Engine::Tween::ScaleTo(coin.GetTransform(), 0.0f, 0.25f).SetEase(Engine::Ease::InBack));
  show.OnComplete([] { std::printf("the coin is gone\n"); });

  for (int frame = 0; frame < 120; ++frame) world.RunFrame(1.0f / 60.0f);
  return 0;
}
