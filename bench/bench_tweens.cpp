// Per-frame cost of running tweens and of waiting timed sequences, and proof
// that a steady frame (things running, nothing created) makes no heap
// allocation.
#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/time/sequence.h"
#include "engine/time/sequence_scheduler.h"
#include "engine/tween/tween.h"

namespace {

using namespace Engine;

constexpr int Count = 1000;
constexpr float FrameTime = 1.0f / 60.0f;

// Runs the measured loop with allocations counted, reports them and the cost
// per item, and fails the benchmark if the steady state allocated.
template <class Body>
void MeasureSteadyState(benchmark::State& state, int items, Body body) {
  Bench::AllocationScope allocations;
  for (auto _ : state) body();
  const auto allocated = allocations.Count();
  state.counters["allocs"] = static_cast<double>(allocated);
  state.counters["per_item"] = benchmark::Counter(static_cast<double>(state.iterations()) * items,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  if (allocated != 0) state.SkipWithError("the steady state allocated on the heap");
}

enum class TweenKind { MoveTo, MoveBy, RotateBy, ScaleTo, Float };

void StartTween(World& world, Transform& t, TweenKind kind, float& sink) {
  switch (kind) {
    case TweenKind::MoveTo:
      Tween::MoveTo(t, {3, 1, 2}, 2.0f).SetLoops(-1, LoopType::Yoyo);
      break;
    case TweenKind::MoveBy:
      Tween::MoveBy(t, {0, 1, 0}, 2.0f).SetLoops(-1, LoopType::Yoyo);
      break;
    case TweenKind::RotateBy:
      Tween::RotateBy(t, {0, 360, 0}, 2.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
      break;
    case TweenKind::ScaleTo:
      Tween::ScaleTo(t, 2.0f, 2.0f).SetLoops(-1, LoopType::Yoyo);
      break;
    case TweenKind::Float:
      Tween::Float(world, 0.0f, 1.0f, 2.0f, [&sink](float v) { sink += v; }).SetLoops(-1, LoopType::Yoyo);
      break;
  }
}

// One tween pass over 1,000 running tweens of one kind.
void BM_TweenUpdate(benchmark::State& state) {
  const auto kind = static_cast<TweenKind>(state.range(0));
  static const char* const names[] = {"MoveTo", "MoveBy", "RotateBy", "ScaleTo", "Float"};
  state.SetLabel(names[state.range(0)]);
  World world;
  float sink = 0.0f;
  for (int i = 0; i < Count; ++i) {
    Transform& t = world.ActiveScene().CreateObject("tweened").GetTransform();
    StartTween(world, t, kind, sink);
  }
  world.RunFrame(FrameTime);  // past the frame they were made in
  TweenSystem& tweens = world.Get<TweenSystem>();
  MeasureSteadyState(state, Count, [&] { tweens.Frame(FrameTime); });
  benchmark::DoNotOptimize(sink);
  if (tweens.ActiveCount() != Count) state.SkipWithError("tweens ended during the benchmark");
}
BENCHMARK(BM_TweenUpdate)->DenseRange(0, 4);

Sequence WaitLong() { co_await Wait::Seconds(1e6f); }

class Waiter : public Component {
 public:
  // Sequences start once the component is enabled.
  void OnEnable() override { StartSequence(WaitLong()); }
};

// One scheduler pass over 1,000 sequences waiting on a timed wait.
void BM_WaitingSequences(benchmark::State& state) {
  World world;
  for (int i = 0; i < Count; ++i) world.ActiveScene().CreateObject("waiter").AddComponent<Waiter>();
  world.RunFrame(FrameTime);
  SequenceScheduler& scheduler = world.Get<SequenceScheduler>();
  MeasureSteadyState(state, Count, [&] { scheduler.Frame(FrameTime); });
  if (scheduler.RunningCount() != Count) state.SkipWithError("sequences ended during the benchmark");
}
BENCHMARK(BM_WaitingSequences);

// Whole frames with 1,000 moving objects and 1,000 waiting sequences: nothing
// allocates.
void BM_SteadyFrame(benchmark::State& state) {
  World world;
  float sink = 0.0f;
  for (int i = 0; i < Count; ++i) {
    SceneObject& o = world.ActiveScene().CreateObject("mover");
    o.AddComponent<Waiter>();
    StartTween(world, o.GetTransform(), TweenKind::MoveBy, sink);
  }
  world.RunFrame(FrameTime);
  MeasureSteadyState(state, Count, [&] { world.RunFrame(FrameTime); });
  if (world.Get<TweenSystem>().ActiveCount() != Count ||
      world.Get<SequenceScheduler>().RunningCount() != Count) {
    state.SkipWithError("tweens or sequences ended during the benchmark");
  }
}
BENCHMARK(BM_SteadyFrame);

}  // namespace

BENCHMARK_MAIN();
