/*
 * Samples bone poses from keyed tracks. The constructor checks the tracks and sorts their keys
 * once, and the two static samplers rely on that order when Bracket binary-searches for the keys
 * around a time. Normalised cleans the time first, and Ease shapes the blend between the two keys
 * found.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {

// Slow at both ends: a quarter of the way between keys gives 0.0625 * 2.5, about 0.16 of the
// blend.
float Ease(float f) { return f * f * (3.0f - 2.0f * f); }

// The keys around t and how far between them t lies, eased; `a == b` outside the keys.
template <class Key>
void Bracket(const std::vector<Key>& keys, float t, const Key*& a, const Key*& b, float& f) {
  // upper_bound skips past keys at exactly t, so of several keys sharing the time t the last one
  // counts. With keys at 0, 0.5 and 1, t = 0.5 gives the pair 0.5 and 1 with f = 0.
  const auto next =
      std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
  if (next == keys.begin()) {
    a = b = &keys.front();
  } else if (next == keys.end()) {
    a = b = &keys.back();
  } else {
    b = &*next;
    a = &*(next - 1);
  }
  const float span = b->time - a->time;
  f = span > 0.0f ? Ease((t - a->time) / span) : 1.0f;
}

// NaN and infinities become 0; clamp alone would let NaN through to the search.
float Normalised(float t) { return std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f; }

}  // namespace

AnimationClip::AnimationClip(std::string name, std::vector<BoneTrack> tracks)
    : _name(std::move(name)), _tracks(std::move(tracks)) {
  for (std::size_t i = 0; i < _tracks.size(); ++i) {
    BoneTrack& track = _tracks[i];
    if (track.bone.empty()) {
      throw std::invalid_argument("animation clip '" + _name + "': track " + std::to_string(i) +
                                  " names no bone");
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (_tracks[j].bone == track.bone) {
        throw std::invalid_argument("animation clip '" + _name + "': two tracks for bone '" + track.bone +
                                    "'");
      }
    }
    std::stable_sort(track.rotations.begin(), track.rotations.end(),
                     [](const RotationKey& a, const RotationKey& b) { return a.time < b.time; });
    std::stable_sort(track.positions.begin(), track.positions.end(),
                     [](const PositionKey& a, const PositionKey& b) { return a.time < b.time; });
  }
}

Quaternion AnimationClip::SampleRotation(const BoneTrack& track, float t, Quaternion fallback) {
  if (track.rotations.empty()) return fallback;
  const RotationKey *a = nullptr, *b = nullptr;
  float f = 0.0f;
  Bracket(track.rotations, Normalised(t), a, b, f);
  return a == b ? a->rotation : Quaternion::Slerp(a->rotation, b->rotation, f);
}

Vector3 AnimationClip::SamplePosition(const BoneTrack& track, float t, Vector3 fallback) {
  if (track.positions.empty()) return fallback;
  const PositionKey *a = nullptr, *b = nullptr;
  float f = 0.0f;
  Bracket(track.positions, Normalised(t), a, b, f);
  return a->position + (b->position - a->position) * f;
}

}  // namespace Engine
