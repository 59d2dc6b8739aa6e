#pragma once
// The game's sounds through SDL: the sounds are made on a thread of their own once something is
// first to be played (never before the first frame has been shown, so start-up does not wait for
// them), and the device is opened as soon as they are ready. SDL's audio thread asks the mixer for
// each block; the game thread only queues commands. Without a sound device the game runs silent.
#include <SDL.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_buffer.h"
#include "engine/audio/stop_signal.h"

namespace Tolvane::App {

class SdlPlatform;

class SdlAudio : public Engine::Audio::AudioOutput {
 public:
  static constexpr int Channels = 2;
  // Frames SDL asks for at a time: about 12 ms, short enough that a tap is heard with it.
  static constexpr int BlockFrames = 512;

  explicit SdlAudio(SdlPlatform& platform);
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  // Closes the device and stops the making of sounds, before SDL itself goes.
  ~SdlAudio() override;

  Engine::Audio::VoiceId Play(int sound, const Engine::Audio::PlayParams& params) override;
  void Stop(Engine::Audio::VoiceId voice) override;
  void StopAll() override;
  void SetGroupVolume(Engine::Audio::Group group, float volume) override;
  void SetPaused(bool paused) override;

  // Called once a frame has been shown: starts the sounds' making once anything was asked for,
  // then opens the device when they are made.
  void AfterFrameShown();
  bool DeviceOpen() const { return _device != 0; }
  // Open and not paused.
  bool DevicePlaying() const {
    return _device != 0 && SDL_GetAudioDeviceStatus(_device) == SDL_AUDIO_PLAYING;
  }
  // How long the sounds took to make, once they are made; for the stats line.
  double SynthesisMilliseconds() const { return _made.load(std::memory_order_acquire) ? _synthesisMs : 0.0; }

 private:
  static void FillBlock(void* self, Uint8* stream, int length);
  void MakeSounds(Engine::Audio::StopSignal stop);
  void OpenDevice();

  SdlPlatform& _platform;
  Engine::Audio::Mixer _mixer;
  // Sized once, so each buffer's address is fixed from the start; filled by the maker thread
  // and read by SDL's audio thread only after `_made`.
  std::vector<Engine::Audio::SoundBuffer> _sounds;
  std::atomic<bool> _made{false};
  std::atomic<bool> _stopMaking{false};
  double _synthesisMs = 0.0;
  bool _wanted = false;
  bool _paused = false;
  bool _unavailable = false;
  SDL_AudioDeviceID _device = 0;
  std::jthread _maker;  // last: stopped and joined first
};

}  // namespace Tolvane::App
