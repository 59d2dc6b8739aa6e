#pragma once
// Where the game's sounds go: a device that plays the sounds it was given, known by their index.
// The game holds none when there is nothing to hear (headless runs, tests), and plays nothing.
#include "engine/audio/play_params.h"

namespace Engine::Audio {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // Starts sound number `sound`; 0 when it cannot be played (an unknown number, a full queue).
  virtual VoiceId Play(int sound, const PlayParams& params) = 0;
  // Fades the voice out; a voice that has ended already is left alone.
  virtual void Stop(VoiceId voice) = 0;
  virtual void StopAll() = 0;
  virtual void SetGroupVolume(Group group, float volume) = 0;
  // While paused nothing is heard and nothing advances.
  virtual void SetPaused(bool paused) = 0;
};

}  // namespace Engine::Audio
