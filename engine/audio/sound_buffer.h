#pragma once
// A sound made once and played many times: mono samples at the mixer's rate, each in -1..1.
#include <vector>

namespace Engine::Audio {

// Samples per second of every buffer and of the mixer's output.
inline constexpr int SampleRate = 44100;

struct SoundBuffer {
  std::vector<float> samples;

  bool Empty() const { return samples.empty(); }
  float Seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(SampleRate); }
};

}  // namespace Engine::Audio
