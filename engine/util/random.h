#pragma once
// The game's random numbers. One seedable generator (PCG32) whose mapping onto ranges is written
// here rather than taken from the standard library, so a seed gives the same run on every platform.
#include <cstdint>

#include "engine/math/vector3.h"

namespace Engine {

class Random {
 public:
  // Seeded with a fixed value: a run is repeatable unless someone seeds it.
  Random();
  explicit Random(std::uint64_t seed);

  // Restarts the sequence; the same seed always gives the same sequence.
  void Seed(std::uint64_t seed);

  // 32 uniformly distributed bits.
  std::uint32_t NextUInt32();

  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // A float in the closed range between min and max; both ends can come up. Order does not matter.
  float Range(float min, float max);
  // A float in [0, 1], both ends included.
  float Value01();

  // A point on the sphere of radius 1 (a uniformly distributed direction).
  Vector3 OnUnitSphere();
  // A point inside or on the sphere of radius 1, uniformly distributed over its volume.
  Vector3 InsideUnitSphere();

 private:
  std::uint64_t _state = 0;
  std::uint64_t _increment = 0;
};

}  // namespace Engine
