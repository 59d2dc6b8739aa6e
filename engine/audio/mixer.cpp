/*
 * Turns queued commands into limited mono sound, copied to every output channel. Mix drains the
 * queue through Apply, which changes voices and ramp targets, and then works in blocks: MixBlock
 * advances the group ramps, each busy voice adds itself to the shared mono buffer, and the sum
 * goes through Limit. A voice with id 0 is free; a stopping one becomes free, or passes to the
 * sound waiting in its next, once its gain reaches zero.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace Engine::Audio {
namespace {

constexpr float RampStep = 1.0f / static_cast<float>(Mixer::RampFrames);

// Volumes are levels in 0..1; anything else (a NaN from a bad calculation) is silence or full.
float Level(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

// The lower bound matters to MixVoice: its position has to move forward, and a negative step would
// lead to an invalid index.
float Rate(float pitch) { return std::isfinite(pitch) ? std::clamp(pitch, 0.05f, 8.0f) : 1.0f; }

// Moves at most one step and lands on the target exactly, which the test for a gain of 0 in
// MixVoice relies on. From 0.5 down to 0 takes 128 frames at 1/256 each.
float Toward(float value, float target) {
  const float difference = target - value;
  if (difference > RampStep) return value + RampStep;
  if (difference < -RampStep) return value - RampStep;
  return target;
}

}  // namespace

Mixer::Mixer() = default;

VoiceId Mixer::Play(const SoundBuffer& sound, const PlayParams& params) {
  // The buffer is not read here: it may still be in the making, so long as it is done before
  // the audio thread first mixes.
  const VoiceId id = _nextId++;
  // A result other than 0 means queued, not heard: StartVoice still drops an empty buffer.
  if (!_commands.Push({CommandType::Play, id, &sound, params})) return 0;
  return id;
}

void Mixer::Stop(VoiceId voice) {
  if (voice != 0) _commands.Push({CommandType::Stop, voice, nullptr, {}});
}

void Mixer::StopAll() { _commands.Push({CommandType::StopAll, 0, nullptr, {}}); }

void Mixer::SetVolume(VoiceId voice, float volume) {
  if (voice == 0) return;
  PlayParams params;
  params.volume = volume;
  _commands.Push({CommandType::SetVolume, voice, nullptr, params});
}

void Mixer::SetGroupVolume(Group group, float volume) {
  PlayParams params;
  params.volume = volume;
  params.group = group;
  _commands.Push({CommandType::SetGroupVolume, 0, nullptr, params});
}

Mixer::Voice* Mixer::Find(VoiceId id) {
  for (Voice& voice : _voices) {
    if (voice.id == id) return &voice;
  }
  return nullptr;
}

void Mixer::Apply(const Command& command) {
  switch (command.type) {
    case CommandType::Play:
      StartVoice({command.voice, command.sound, command.params});
      break;
    case CommandType::Stop:
      for (Voice& voice : _voices) {
        // The sound may still be waiting behind another one. Dropping it does not revive the voice
        // it was to replace, which goes on fading.
        if (voice.next.id == command.voice) voice.next = {};
        if (voice.id == command.voice && voice.id != 0) {
          voice.stopping = true;
          voice.target = 0.0f;
        }
      }
      break;
    case CommandType::StopAll:
      for (Voice& voice : _voices) {
        voice.next = {};
        voice.stopping = true;
        voice.target = 0.0f;
      }
      break;
    case CommandType::SetVolume:
      // A fading voice is left alone, since a new target above 0 would bring it back up.
      if (Voice* voice = Find(command.voice); voice && !voice->stopping)
        voice->target = Level(command.params.volume);
      break;
    case CommandType::SetGroupVolume:
      _groups[static_cast<std::size_t>(command.params.group)].target = Level(command.params.volume);
      break;
  }
}

void Mixer::Begin(Voice& voice, const Start& start, std::uint64_t order) {
  voice.id = start.id;
  voice.sound = start.sound;
  voice.params = start.params;
  voice.params.pitch = Rate(start.params.pitch);
  voice.position = 0.0;
  voice.gain = 0.0f;
  voice.target = Level(start.params.volume);
  voice.stopping = false;
  voice.started = order;
  voice.next = {};
}

Mixer::Voice& Mixer::ChooseVictim() {
  // The one heading for the lowest level (a fading voice first), the oldest of equals. One that
  // already waits to give way is taken again only before a loop: a dropped effect is missed
  // less than the music.
  auto score = [](const Voice& v) {
    // The weights are larger than the 0..1 range of target, so the classes never overlap: an
    // effect at 0.3 scores 0.3, one already giving way 5, a loop at 0.2 scores 10.2.
    return v.target + (v.next.id != 0 ? 5.0f : 0.0f) + (v.params.loop ? 10.0f : 0.0f);
  };
  Voice* victim = &_voices[0];
  for (Voice& voice : _voices) {
    const float a = score(voice);
    const float b = score(*victim);
    if (a < b || (a == b && voice.started < victim->started)) victim = &voice;
  }
  return *victim;
}

void Mixer::StartVoice(const Start& start) {
  // MixVoice reads a sample before it tests for the end, so a voice must never hold an empty
  // buffer.
  if (!start.sound || start.sound->Empty()) return;
  ++_order;
  if (Voice* free = Find(0)) {
    Begin(*free, start, _order);
    return;
  }
  Voice& victim = ChooseVictim();
  victim.next = start;
  victim.target = 0.0f;
  victim.stopping = true;
  // Counted as started now, so that a second steal picks an older voice.
  victim.started = _order;
}

void Mixer::Mix(std::span<float> out, int channels) {
  Command command;
  while (_commands.Pop(command)) Apply(command);
  // Tested after the queue is drained, so commands take effect even when there is nothing to
  // write.
  if (channels < 1) return;
  const std::size_t frames = out.size() / static_cast<std::size_t>(channels);
  std::size_t done = 0;
  while (done < frames) {
    const int block = static_cast<int>(std::min<std::size_t>(BlockFrames, frames - done));
    MixBlock(_mono.data(), block);
    float* write = out.data() + done * static_cast<std::size_t>(channels);
    for (int f = 0; f < block; ++f) {
      const float sample = Limit(_mono[static_cast<std::size_t>(f)]);
      for (int c = 0; c < channels; ++c) *write++ = sample;
    }
    done += static_cast<std::size_t>(block);
  }
}

void Mixer::MixBlock(float* mono, int frames) {
  // Group gains are worked out once per frame ahead of the voices, so a ramp runs at the same
  // speed however many voices share the group.
  for (std::size_t g = 0; g < _groups.size(); ++g) {
    Ramp& ramp = _groups[g];
    for (int f = 0; f < frames; ++f) {
      ramp.gain = Toward(ramp.gain, ramp.target);
      _groupGain[g][static_cast<std::size_t>(f)] = ramp.gain;
    }
  }
  std::fill(mono, mono + frames, 0.0f);
  for (Voice& voice : _voices) {
    if (voice.id != 0) MixVoice(voice, mono, frames);
  }
}

void Mixer::MixVoice(Voice& voice, float* mono, int frames) {
  const std::vector<float>& samples = voice.sound->samples;
  const float* data = samples.data();
  const std::size_t size = samples.size();
  const double end = static_cast<double>(size);
  const float* group = _groupGain[static_cast<std::size_t>(voice.params.group)].data();
  const double step = voice.params.pitch;
  const bool loop = voice.params.loop;
  for (int f = 0; f < frames; ++f) {
    voice.gain = Toward(voice.gain, voice.target);
    const auto index = static_cast<std::size_t>(voice.position);
    const float fraction = static_cast<float>(voice.position - static_cast<double>(index));
    const float a = data[index];
    const float b = index + 1 < size ? data[index + 1] : (loop ? data[0] : 0.0f);
    mono[f] += (a + (b - a) * fraction) * voice.gain * group[f];
    voice.position += step;
    bool ended = false;
    if (voice.position >= end) {
      if (loop) {
        // One step can exceed a short sound, so a single subtraction would not do: with 4 samples
        // and a pitch of 8, 3.5 moves to 11.5 and wraps to 3.5.
        voice.position = std::fmod(voice.position, end);
      } else {
        ended = true;
      }
    }
    // Silence alone does not end a voice: one at volume 0 that is not stopping keeps its place and
    // goes on advancing.
    if (voice.stopping && voice.gain == 0.0f) ended = true;
    if (!ended) continue;
    if (voice.next.id != 0) {
      const Start next = voice.next;
      // started keeps the order given when the sound claimed this voice, not when the fade ended.
      Begin(voice, next, voice.started);
      MixVoice(voice, mono + f + 1, frames - f - 1);
    } else {
      voice.id = 0;
      voice.sound = nullptr;
    }
    return;
  }
}

float Mixer::Limit(float sample) {
  if (!std::isfinite(sample)) return 0.0f;
  const float size = std::fabs(sample);
  if (size <= LimitKnee) return sample;
  // tanh leaves the knee with slope 1, so the bend has no corner, and comes to 1 only far above.
  const float room = 1.0f - LimitKnee;
  // With the knee at 0.75, a sum of 1.0 gives 0.75 + 0.25 * tanh(1), about 0.94.
  const float bent = LimitKnee + room * std::tanh((size - LimitKnee) / room);
  return std::copysign(bent, sample);
}

bool Mixer::Sounding(VoiceId voice) const {
  // Free voices carry id 0 and would match.
  if (voice == 0) return false;
  for (const Voice& v : _voices) {
    if (v.id == voice) return true;
  }
  return false;
}

int Mixer::SoundingCount() const {
  int count = 0;
  for (const Voice& v : _voices) count += v.id != 0 ? 1 : 0;
  return count;
}

}  // namespace Engine::Audio
