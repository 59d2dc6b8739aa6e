// One frame of the loop with 1,000 active components, of which 100 take the physics-step hook
// and 100 the frame hook: the cost the engine itself adds to every frame.
#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace {

class Idle : public Engine::Component {};
class Stepper : public Engine::Component {
 public:
  float sum = 0;
  void OnPhysicsStep() override { sum += 1.0f; }
};
class Framer : public Engine::Component {
 public:
  float sum = 0;
  void OnFrame() override { sum += 1.0f; }
};

void BM_FrameWith1000Components(benchmark::State& state) {
  Engine::World world;
  Engine::Scene& scene = world.ActiveScene();
  for (int i = 0; i < 100; ++i) {
    // Small trees, like a level's objects.
    Engine::SceneObject& root = scene.CreateObject("group");
    for (int j = 0; j < 10; ++j) {
      Engine::SceneObject& o = scene.CreateObject("item", &root);
      if (j == 0) {
        o.AddComponent<Stepper>();
      } else if (j == 1) {
        o.AddComponent<Framer>();
      } else {
        o.AddComponent<Idle>();
      }
    }
  }
  // Settle: first frames run, hook lists shrink to the components that use them.
  for (int i = 0; i < 3; ++i) world.RunFrame(0.02f);

  Bench::AllocationScope allocations;
  std::uint64_t frames = 0;
  for (auto _ : state) {
    world.RunFrame(0.02f);  // one physics step per frame, as at 50 frames per second
    ++frames;
  }
  const std::uint64_t allocated = allocations.Count();
  state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
  if (allocated != 0) state.SkipWithError("the steady-state frame allocated memory");
}
BENCHMARK(BM_FrameWith1000Components)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
