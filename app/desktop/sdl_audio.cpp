/*
 * Queues play requests on a mixer while a second thread synthesises the sounds, then lets SDL's
 * audio thread pull mixed blocks. A valid Play also marks sound as wanted; AfterFrameShown, called
 * repeatedly, first starts the maker and on a later call opens the device. The `_made` flag hands
 * the finished buffers from the maker to the game thread.
 */
#include "app/desktop/sdl_audio.h"

#include <chrono>
#include <iostream>
#include <span>

#include "app/desktop/sdl_platform.h"
#include "content/sound_library.h"
#include "game/core/sound_type.h"

namespace Tolvane::App {

SdlAudio::SdlAudio(SdlPlatform& platform) : _platform(platform), _sounds(Core::SOUND_TYPE_COUNT) {}

SdlAudio::~SdlAudio() {
  // Closing first ends the callback's use of the mixer and buffers. The flag must be set before
  // `_maker`, destroyed after this body, joins its thread.
  if (_device != 0) SDL_CloseAudioDevice(_device);
  _stopMaking.store(true, std::memory_order_relaxed);
}

Engine::Audio::VoiceId SdlAudio::Play(int sound, const Engine::Audio::PlayParams& params) {
  if (sound < 0 || static_cast<std::size_t>(sound) >= _sounds.size()) return 0;
  _wanted = true;
  return _mixer.Play(_sounds[static_cast<std::size_t>(sound)], params);
}

void SdlAudio::Stop(Engine::Audio::VoiceId voice) { _mixer.Stop(voice); }

void SdlAudio::StopAll() { _mixer.StopAll(); }

void SdlAudio::SetGroupVolume(Engine::Audio::Group group, float volume) {
  _mixer.SetGroupVolume(group, volume);
}

void SdlAudio::SetPaused(bool paused) {
  _paused = paused;
  if (_device != 0) SDL_PauseAudioDevice(_device, paused ? 1 : 0);
}

void SdlAudio::AfterFrameShown() {
  if (!_wanted || _device != 0 || _unavailable) return;
  // A finished thread stays joinable until joined, so the maker starts only once.
  if (!_maker.joinable()) {
    _maker = std::jthread([this] { MakeSounds(Engine::Audio::StopSignal(_stopMaking)); });
    return;
  }
  if (_made.load(std::memory_order_acquire)) OpenDevice();
}

void SdlAudio::MakeSounds(Engine::Audio::StopSignal stop) {
  const auto start = std::chrono::steady_clock::now();
  std::vector<Engine::Audio::SoundBuffer> made = Content::SynthesizeSounds(stop);
  for (std::size_t i = 0; i < made.size() && i < _sounds.size(); ++i) _sounds[i] = std::move(made[i]);
  _synthesisMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // Written last: the release makes buffers and timing visible to whoever reads true with acquire.
  _made.store(true, std::memory_order_release);
}

void SdlAudio::OpenDevice() {
  if (!_platform.OpenAudio()) {
    _unavailable = true;
    return;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = Engine::Audio::SampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = Channels;
  wanted.samples = BlockFrames;
  wanted.callback = &SdlAudio::FillBlock;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts to whatever the hardware takes, so the mixer always
  // writes this one format.
  _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (_device == 0) {
    std::cerr << "tolvane: warning: no sound device (" << SDL_GetError() << ")\n";
    _unavailable = true;
    return;
  }
  // SDL opens devices paused, so this starts playback unless SetPaused(true) came earlier.
  SDL_PauseAudioDevice(_device, _paused ? 1 : 0);
}

void SdlAudio::FillBlock(void* self, Uint8* stream, int length) {
  auto* audio = static_cast<SdlAudio*>(self);
  // SDL gives the length in bytes: 512 stereo frames are 4096 bytes, hence 1024 floats.
  const std::span<float> out(reinterpret_cast<float*>(stream),
                             static_cast<std::size_t>(length) / sizeof(float));
  audio->_mixer.Mix(out, Channels);
}

}  // namespace Tolvane::App
