/*
 * Stores centre and half-size; corners are worked out on demand.
 */
#pragma once
// An axis-aligned box given by its centre and half-size.
#include <algorithm>

#include "engine/math/vector3.h"

namespace Engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  // Takes the full size, not the half-size: a size of 4 gives extents of 2.
  constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

  // For example, 1 to 5 on an axis gives centre 3 and extent 2.
  static Bounds FromMinMax(Vector3 min, Vector3 max) { return Bounds((min + max) * 0.5f, max - min); }

  Vector3 Min() const { return center - extents; }
  Vector3 Max() const { return center + extents; }
  Vector3 Size() const { return extents * 2.0f; }

  bool Contains(Vector3 p) const {
    const Vector3 lo = Min(), hi = Max();
    // Points exactly on a face count as inside.
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  // Grows the box just enough to hold p.
  void Encapsulate(Vector3 p) {
    // Growing 0..2 to hold 5 gives 0..5, so the centre moves from 1 to 2.5.
    const Vector3 lo = Min(), hi = Max();
    *this = FromMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                       {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
  }
  constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace Engine
