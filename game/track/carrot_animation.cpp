/*
 * Keeps a flight as nothing but its elapsed time: every frame it moves the carrot by the
 * difference between two points of a fixed path, so overlapping flights add up. A flight that
 * reaches 4.5 seconds switches the carrot off and is dropped.
 */
#include "game/track/carrot_animation.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace Tolvane::Track {

Engine::Vector3 CarrotAnimation::OffsetAt(float seconds) {
  const float lift = std::clamp(seconds / LIFT_SECONDS, 0.0f, 1.0f);
  // Stays 0 during the lift. At 2.5 s, t is 0.5 and easeOut 0.75, so the offset is (0, 22, 21).
  const float t = std::clamp((seconds - LIFT_SECONDS) / THROW_SECONDS, 0.0f, 1.0f);
  const float easeOut = 1.0f - (1.0f - t) * (1.0f - t);  // fast at first, slowing down
  return LIFT * lift + THROW * easeOut;
}

void CarrotAnimation::Play() { _flights.push_back({}); }

bool CarrotAnimation::Advance(Flight& flight, float seconds) {
  const float before = flight.elapsed;
  flight.elapsed = std::min(flight.elapsed + seconds, LIFT_SECONDS + THROW_SECONDS);
  if (Engine::SceneObject* carrot = _content.transform.Get()) {
    carrot->GetTransform().Translate(OffsetAt(flight.elapsed) - OffsetAt(before), Engine::Space::World);
  }
  if (flight.elapsed < LIFT_SECONDS + THROW_SECONDS) return false;
  if (Engine::SceneObject* carrot = _content.transform.Get()) carrot->SetActive(false);
  return true;
}

void CarrotAnimation::OnFrame() {
  const float dt = GetWorld().GetTime().DeltaTime();
  std::erase_if(_flights, [&](Flight& flight) { return Advance(flight, dt); });
}

void CarrotAnimation::OnDestroy() {
  // Adding a whole path's duration is enough, since Advance caps the time at the end.
  for (Flight& flight : _flights) Advance(flight, LIFT_SECONDS + THROW_SECONDS);
  _flights.clear();
}

}  // namespace Tolvane::Track
