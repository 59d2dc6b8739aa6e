#include "engine/util/random.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr std::uint64_t Multiplier = 6364136223846793005ULL;
// PCG's stream selector; any value works, this one is the reference implementation's example.
constexpr std::uint64_t Stream = 54;
constexpr std::uint64_t DefaultSeed = 42;
// Floats are built from 24 bits, the width of a float's significand, so every step is exact.
constexpr std::uint32_t FloatSteps = (1u << 24) - 1;

}  // namespace

Random::Random() : Random(DefaultSeed) {}

Random::Random(std::uint64_t seed) { Seed(seed); }

void Random::Seed(std::uint64_t seed) {
  _state = 0;
  _increment = (Stream << 1u) | 1u;
  NextUInt32();
  _state += seed;
  NextUInt32();
}

std::uint32_t Random::NextUInt32() {
  const std::uint64_t old = _state;
  _state = old * Multiplier + _increment;
  const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<std::uint32_t>(old >> 59u);
  return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The span fits 32 unsigned bits even for the full int range. Lemire's multiply-and-reject keeps
  // every value equally likely without a division on the common path.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  std::uint64_t product = static_cast<std::uint64_t>(NextUInt32()) * span;
  auto low = static_cast<std::uint32_t>(product);
  if (low < span) {
    const std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      product = static_cast<std::uint64_t>(NextUInt32()) * span;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(product >> 32u));
}

float Random::Range(float min, float max) {
  const std::uint32_t step = NextUInt32() >> 8u;
  if (step == 0) return min;
  if (step == FloatSteps) return max;
  const double t = static_cast<double>(step) / FloatSteps;
  // In double so that a span wider than the float range cannot overflow.
  const double value = static_cast<double>(min) + (static_cast<double>(max) - min) * t;
  return std::clamp(static_cast<float>(value), std::min(min, max), std::max(min, max));
}

float Random::Value01() { return Range(0.0f, 1.0f); }

Vector3 Random::OnUnitSphere() {
  // Marsaglia's method: a point in the unit disc lifted onto the sphere. Only square roots, which
  // are exact to the last bit everywhere, unlike sine and cosine.
  while (true) {
    const double u = Range(-1.0f, 1.0f);
    const double v = Range(-1.0f, 1.0f);
    const double s = u * u + v * v;
    if (s > 1.0) continue;
    const double lift = 2.0 * std::sqrt(1.0 - s);
    return {static_cast<float>(u * lift), static_cast<float>(v * lift), static_cast<float>(1.0 - 2.0 * s)};
  }
}

Vector3 Random::InsideUnitSphere() {
  // Points of the cube outside the ball are drawn again; about half of all draws are kept.
  while (true) {
    const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}

}  // namespace Engine
