/*
 * Rebuilds a row of segments under a parent and drives a slider whose range is the number of
 * segments. SetSegmentsCount therefore has to run before SetValue.
 */
#include "game/ui/partial_slider.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/di/injector.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_rect.h"

namespace Tolvane::UI {

namespace {
// Canvas units left clear between two segments.
constexpr float SEGMENT_GAP = 10.0f;
}  // namespace

void PartialSlider::Inject(Engine::Injector& in) { in.Field(_container); }

void PartialSlider::SetSegmentsCount(int count) {
  for (const auto& segment : _segments) {
    if (!segment) continue;
    // Destruction waits for the end of the frame; the old bar must not show until then.
    segment->SetActive(false);
    GetWorld().Destroy(*segment);
  }
  _segments.clear();
  // Without a parent or a template the list stays empty, and SetValue then gives the slider a
  // maximum of 0.
  if (!_content.partsParent || !_content.partPrefab.build) return;
  for (int i = 0; i < count; ++i) {
    Engine::SceneObject& part = _container->Instantiate(_content.partPrefab, _content.partsParent.Get());
    auto* rect = part.GetComponent<Engine::UIRect>();
    if (!rect) rect = &part.AddComponent<Engine::UIRect>();
    // The anchors are fractions of the parent's width: of 4 segments, number 1 spans 0.25 to 0.5.
    const float from = static_cast<float>(i) / static_cast<float>(count);
    const float to = static_cast<float>(i + 1) / static_cast<float>(count);
    rect->SetAnchors({from, 0.0f}, {to, 1.0f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({});
    // The size is relative to the anchors: in a parent 400 wide that segment gets 100 - 10 = 90,
    // with 5 clear on either side.
    rect->SetSizeDelta({-SEGMENT_GAP, 0.0f});
    _segments.emplace_back(&part);
  }
}

void PartialSlider::SetValue(int value) {
  if (!_content.reference) return;
  _content.reference->SetMinValue(0.0f);
  _content.reference->SetMaxValue(static_cast<float>(_segments.size()));
  _content.reference->SetValue(static_cast<float>(value));
}

}  // namespace Tolvane::UI
