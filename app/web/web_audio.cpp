/*
 * Play requests reach the mixer at once, but samples are produced only in AfterFrame, which pulls
 * as many frames as the page asks for through one reused block. The first Play sets the flag that
 * lets AfterFrame synthesize the sounds; pausing stops both that and the mixing.
 */
#include "app/web/web_audio.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <span>

#include "content/sound_library.h"
#include "game/core/sound_type.h"

namespace Tolvane::App::Web {

namespace {

EM_JS(void, tolvane_audio_configure, (int rate, int channels), {
  if (Module.pageAudio) Module.pageAudio.configure(rate, channels);
});
// Frames the page's output wants now to stay ahead; 0 until the player has touched the page, or
// while it is suspended.
EM_JS(int, tolvane_audio_frames_wanted, (), { return Module.pageAudio ? Module.pageAudio.framesWanted() : 0; });
// The byte address shifted by 2 becomes a float index, and the 2 per frame must match Channels.
// The subarray is a view of _block, which the next block overwrites. No pageAudio check is needed,
// since without it framesWanted gives 0.
EM_JS(void, tolvane_audio_push, (const float* samples, int frames), {
  Module.pageAudio.push(HEAPF32.subarray(samples >> 2, (samples >> 2) + frames * 2), frames);
});
EM_JS(void, tolvane_audio_set_paused, (int paused), {
  if (Module.pageAudio) Module.pageAudio.setPaused(paused != 0);
});

}  // namespace

// Sized once and never resized, so buffer addresses handed to the mixer stay valid.
WebAudio::WebAudio() : _sounds(Core::SOUND_TYPE_COUNT) {
  tolvane_audio_configure(Engine::Audio::SampleRate, Channels);
}

Engine::Audio::VoiceId WebAudio::Play(int sound, const Engine::Audio::PlayParams& params) {
  if (sound < 0 || static_cast<std::size_t>(sound) >= _sounds.size()) return 0;
  _wanted = true;
  return _mixer.Play(_sounds[static_cast<std::size_t>(sound)], params);
}

void WebAudio::Stop(Engine::Audio::VoiceId voice) { _mixer.Stop(voice); }

void WebAudio::StopAll() { _mixer.StopAll(); }

void WebAudio::SetGroupVolume(Engine::Audio::Group group, float volume) { _mixer.SetGroupVolume(group, volume); }

void WebAudio::SetPaused(bool paused) {
  _paused = paused;
  tolvane_audio_set_paused(paused ? 1 : 0);
}

void WebAudio::AfterFrame() {
  if (!_wanted || _paused) return;
  int wanted = tolvane_audio_frames_wanted();
  if (wanted <= 0) return;
  if (!_made) {
    // Voices queued before this hold the (then empty) buffers' addresses, which stay put: the
    // buffers are filled in place.
    const double started = emscripten_get_now();
    std::vector<Engine::Audio::SoundBuffer> made = Content::SynthesizeSounds();
    for (std::size_t i = 0; i < made.size() && i < _sounds.size(); ++i) _sounds[i] = std::move(made[i]);
    _synthesisMs = emscripten_get_now() - started;
    _made = true;
  }
  // The last block may be short: 1200 wanted frames go out as 512, 512 and 176.
  while (wanted > 0) {
    const int frames = std::min(wanted, BlockFrames);
    const std::span<float> out(_block.data(), static_cast<std::size_t>(frames * Channels));
    _mixer.Mix(out, Channels);
    tolvane_audio_push(_block.data(), frames);
    wanted -= frames;
  }
}

}  // namespace Tolvane::App::Web
