#pragma once
// A bone pose over time: per bone, rotation keys (and position keys where the bone moves) at
// normalised times, 0 the start of the state and 1 its end. A state's clip is sampled at the
// state's normalised time, so one clip fits however long the state is made to last.
//
// Between two keys the pose eases in and out (smoothstep), so a clip made of its extremes alone
// (a leg forward, a leg back, forward again) swings smoothly. A bone without position keys keeps
// the position it was bound at; so does the rotation of a bone without rotation keys. A looping
// clip should end on the pose it starts with.
//
//   AnimationClip wave("Wave", {{.bone = "UpperArmR",
//                                .rotations = {RotationKey::Euler(0.0f, {0, 0, 150}),
//                                              RotationKey::Euler(0.5f, {0, 0, 110}),
//                                              RotationKey::Euler(1.0f, {0, 0, 150})}}});
#include <string>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Engine {

struct RotationKey {
  float time = 0.0f;                             // normalised, in [0, 1]
  Quaternion rotation = Quaternion::Identity();  // the bone's local rotation

  static RotationKey Euler(float time, Vector3 degrees) { return {time, Quaternion::Euler(degrees)}; }
};

struct PositionKey {
  float time = 0.0f;  // normalised, in [0, 1]
  Vector3 position;   // the bone's local position
};

struct BoneTrack {
  std::string bone{};  // the name of a scene object under the animator's object
  std::vector<RotationKey> rotations{};
  std::vector<PositionKey> positions{};
};

class AnimationClip {
 public:
  // Keys are sorted by time; a track naming no bone or two tracks for one bone throw
  // std::invalid_argument naming the clip.
  AnimationClip(std::string name, std::vector<BoneTrack> tracks);

  const std::string& Name() const { return _name; }
  const std::vector<BoneTrack>& Tracks() const { return _tracks; }

  // The track's rotation and position at normalised time t (clamped to [0, 1]); `fallback`
  // where the track has no keys of that kind.
  static Quaternion SampleRotation(const BoneTrack& track, float t, Quaternion fallback);
  static Vector3 SamplePosition(const BoneTrack& track, float t, Vector3 fallback);

 private:
  std::string _name;
  std::vector<BoneTrack> _tracks;
};

}  // namespace Engine
