#pragma once
// The game's sounds in a browser: the engine's mixer runs on the page's thread (the browser build
// has no threads of its own) and its blocks are handed to the page's Web Audio output, which
// plays them a little ahead of time. Browsers let a page make sound only after the player has
// touched it, so the page makes its audio context on the first touch (web/page.js); until then,
// and while the page is hidden, nothing is mixed. The sounds themselves are made once something
// is first to be played and the output is there, never before the first frame.
#include <array>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_buffer.h"

namespace Tolvane::App::Web {

class WebAudio : public Engine::Audio::AudioOutput {
 public:
  static constexpr int Channels = 2;
  // Frames mixed and handed over at a time.
  static constexpr int BlockFrames = 512;

  WebAudio();
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;

  Engine::Audio::VoiceId Play(int sound, const Engine::Audio::PlayParams& params) override;
  void Stop(Engine::Audio::VoiceId voice) override;
  void StopAll() override;
  void SetGroupVolume(Engine::Audio::Group group, float volume) override;
  void SetPaused(bool paused) override;

  // After each frame: makes the sounds once they are wanted and the page can play them, then
  // mixes as much as the page's output asks for to stay ahead.
  void AfterFrame();
  bool SoundsMade() const { return _made; }
  double SynthesisMilliseconds() const { return _synthesisMs; }

 private:
  Engine::Audio::Mixer _mixer;
  std::vector<Engine::Audio::SoundBuffer> _sounds;
  std::array<float, BlockFrames * Channels> _block{};
  bool _wanted = false;
  bool _made = false;
  bool _paused = false;
  double _synthesisMs = 0.0;
};

}  // namespace Tolvane::App::Web
