// Cost of routing pointer events through a canvas full of elements: each event is hit-tested
// against every raycast target, bubbled to its handler and, for drags, kept with the handler the
// drag began on.
#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace Engine;

constexpr int Elements = 200;
constexpr int EventsPerPass = 1000;

class DragCounter : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  void OnBeginDrag(const PointerEventData&) override { ++events; }
  void OnDrag(const PointerEventData&) override { ++events; }
  void OnEndDrag(const PointerEventData&) override { ++events; }
  long long events = 0;
};

class ClickCounter : public Component, public IPointerClickHandler {
 public:
  void OnPointerClick(const PointerEventData&) override { ++clicks; }
  long long clicks = 0;
};

SceneObject& AddBox(World& world, SceneObject& parent, Rect area) {
  SceneObject& o = world.ActiveScene().CreateObject("element", &parent);
  UIRect& rect = o.AddComponent<UIRect>();
  rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rect.SetPivot({0.0f, 0.0f});
  rect.SetAnchoredPosition(area.Min());
  rect.SetSizeDelta(area.Size());
  o.AddComponent<Image>();
  return o;
}

// A full-canvas drag area under a 10 x 10 grid of panels, each holding a button-like child: 200
// raycast targets in all, with a handler on every button.
struct Ui {
  World world;
  UISystem& ui = world.Get<UISystem>();
  DragCounter* drag = nullptr;

  Ui() {
    ui.SetScreenSize(1080.0f, 1920.0f);
    SceneObject& canvas = world.ActiveScene().CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& area = AddBox(world, canvas, {0, 0, 1080, 1920});
    drag = &area.AddComponent<DragCounter>();
    for (int i = 0; i < (Elements - 1) / 2; ++i) {
      const float x = 20.0f + static_cast<float>(i % 10) * 105.0f;
      const float y = 400.0f + static_cast<float>(i / 10) * 140.0f;
      SceneObject& panel = AddBox(world, area, {x, y, 90, 120});
      AddBox(world, panel, {10, 10, 70, 40}).AddComponent<ClickCounter>();
    }
    world.RunFrame(1.0f / 60.0f);  // lay out
  }

  // Presses on the free space below the grid and drags across the grid and back: a down, 998
  // moves and an up.
  void QueueDragPass() {
    InputQueue& queue = ui.GetInputQueue();
    queue.Push(PointerDown{0, {540.0f, 200.0f}});
    for (int i = 1; i < EventsPerPass - 1; ++i) {
      const float t = static_cast<float>(i % 200) / 200.0f;
      queue.Push(PointerMove{0, {40.0f + 1000.0f * t, 200.0f + 1600.0f * t}});
    }
    queue.Push(PointerUp{0, {540.0f, 200.0f}});
  }
  // Taps all over the grid: 500 down and up pairs.
  void QueueTapPass() {
    InputQueue& queue = ui.GetInputQueue();
    for (int i = 0; i < EventsPerPass / 2; ++i) {
      const Vector2 p{60.0f + static_cast<float>(i % 10) * 105.0f,
                      430.0f + static_cast<float>((i / 10) % 10) * 140.0f};
      queue.Push(PointerDown{0, p});
      queue.Push(PointerUp{0, p});
    }
  }
};

template <class Queue>
void RouteEvents(benchmark::State& state, Queue queue, bool expectDrags) {
  Ui scene;
  // One pass before measuring, so the queue and the routing buffers have grown.
  (scene.*queue)();
  scene.ui.RouteInput();
  Bench::AllocationScope allocations;
  for (auto _ : state) {
    state.PauseTiming();
    (scene.*queue)();
    state.ResumeTiming();
    scene.ui.RouteInput();
  }
  state.counters["allocs"] = static_cast<double>(allocations.Count());
  state.counters["per_event"] = benchmark::Counter(static_cast<double>(state.iterations()) * EventsPerPass,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  if (expectDrags && scene.drag->events == 0) state.SkipWithError("the drags never reached their handler");
  if (!expectDrags && scene.drag->events != 0) state.SkipWithError("taps were taken for drags");
}

void BM_RouteDrag(benchmark::State& state) { RouteEvents(state, &Ui::QueueDragPass, true); }
BENCHMARK(BM_RouteDrag)->Unit(benchmark::kMicrosecond);

void BM_RouteTaps(benchmark::State& state) { RouteEvents(state, &Ui::QueueTapPass, false); }
BENCHMARK(BM_RouteTaps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
