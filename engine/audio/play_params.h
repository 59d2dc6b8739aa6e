#pragma once
// How a sound is played, and the names a playing sound is known by.
#include <cstdint>

namespace Engine::Audio {

// Each group has a volume of its own: effects and music can be set apart.
enum class Group : std::uint8_t { Effects, Music };
inline constexpr int GroupCount = 2;

struct PlayParams {
  float volume = 1.0f;
  // Playback rate: 2 is an octave up and twice as fast.
  float pitch = 1.0f;
  bool loop = false;
  Group group = Group::Effects;
};

// A sound once started; 0 is none. Ids are never reused within a run.
using VoiceId = std::uint32_t;

}  // namespace Engine::Audio
