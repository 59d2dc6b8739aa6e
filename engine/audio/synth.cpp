#include "engine/audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <type_traits>

namespace Engine::Audio {
namespace {

constexpr float Rate = static_cast<float>(SampleRate);

// sin(2π·phase) for a phase in [0, 1), within about 0.1 %: a parabola refined once. Music and
// effects are mostly sines, and std::sin would make start-up's synthesis several times slower.
float FastSine(float phase) {
  const float x = phase * 2.0f - 1.0f;
  float y = 4.0f * x * (1.0f - std::fabs(x));
  y = 0.225f * (y * std::fabs(y) - y) + y;
  return -y;
}

float Wrap(float phase) { return phase - std::floor(phase); }

float Triangle(float phase) { return 1.0f - 4.0f * std::fabs(phase - 0.5f); }

// A small generator of our own: the same notes make the same samples on every machine.
struct NoiseSource {
  std::uint32_t state;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

float HeldLevel(const Envelope& e, float t) {
  const float attack = std::max(e.attack, MinEdgeSeconds);
  if (t < attack) return t / attack;
  const float sustain = std::clamp(e.sustain, 0.0f, 1.0f);
  if (t < attack + e.decay) return 1.0f - (1.0f - sustain) * (t - attack) / e.decay;
  return sustain;
}

// One straight piece of a note's envelope: `count` samples from `level`, changing by `step`.
struct Segment {
  float level;
  float step;
  std::size_t count;
};

// The note's envelope as straight pieces at the sample rate: the attack and decay (cut short
// where the note is), the hold, and the release from wherever the level got to.
std::array<Segment, 4> Segments(const Envelope& e, float length) {
  const float attack = std::max(e.attack, MinEdgeSeconds) * Rate;
  const float decay = std::max(e.decay, 0.0f) * Rate;
  const float held = std::max(length, 0.0f) * Rate;
  const float release = std::max(e.release, MinEdgeSeconds) * Rate;
  const float sustain = std::clamp(e.sustain, 0.0f, 1.0f);
  auto samples = [](float from, float to) {
    return static_cast<std::size_t>(std::max(0.0f, std::round(to) - std::round(from)));
  };
  const float attackEnd = std::min(attack, held);
  const float decayEnd = std::min(attack + decay, held);
  const float top = HeldLevel(e, std::max(length, 0.0f));
  return {{
      {0.0f, 1.0f / attack, samples(0.0f, attackEnd)},
      {1.0f, decay > 0.0f ? (sustain - 1.0f) / decay : 0.0f, samples(attackEnd, decayEnd)},
      {sustain, 0.0f, samples(decayEnd, held)},
      {top, -top / release, static_cast<std::size_t>(std::ceil(release))},
  }};
}

// The oscillators, each a phase in [0, 1) and what it makes of it.
struct SineWave {
  float Next(float phase) { return FastSine(phase); }
};
struct TriangleWave {
  float Next(float phase) { return Triangle(phase); }
};
struct WarmWave {
  float Next(float phase) {
    // The harmonics from the fundamental's sine and cosine, with no more oscillators.
    const float s = FastSine(phase);
    const float c = FastSine(Wrap(phase + 0.25f));
    return 0.8f * s + 0.15f * (2.0f * s * c) + 0.05f * (3.0f * s - 4.0f * s * s * s);
  }
};
struct NoiseWave {
  NoiseSource noise;
  float filtered = 0.0f;
  float a = 1.0f;
  float gain = 1.0f;
  void Tune(float frequency) {
    // A one-pole low-pass whose corner follows the note's pitch; the gain keeps a low corner
    // from making the noise all but silent.
    a = std::min(1.0f, 2.0f * std::numbers::pi_v<float> * frequency / Rate);
    gain = std::min(3.0f, 1.0f / std::sqrt(a));
  }
  float Next(float /*phase*/) {
    filtered += a * (noise.Next() - filtered);
    return filtered * gain;
  }
};

// Adds one note at its start; with `wrap`, samples past the end go round to the start.
template <class Wave>
void AddNote(const Note& note, std::vector<float>& out, bool wrap, Wave wave) {
  const std::size_t size = out.size();
  if (size == 0) return;
  const float heldSamples = std::max(note.length, 0.0f) * Rate;
  const float glide = note.endFrequency > 0.0f && heldSamples >= 1.0f
                          ? std::pow(note.endFrequency / note.frequency, 1.0f / heldSamples)
                          : 1.0f;
  const auto glideSamples = static_cast<std::size_t>(heldSamples);
  std::size_t at = static_cast<std::size_t>(std::max(0.0f, std::round(note.start * Rate)));
  if (at >= size && !wrap) return;
  at %= size;
  float frequency = note.frequency;
  float increment = frequency / Rate;
  float phase = 0.0f;
  std::size_t done = 0;
  bool wrapped = false;
  if constexpr (std::is_same_v<Wave, NoiseWave>) wave.Tune(frequency);
  for (const Segment& segment : Segments(note.envelope, note.length)) {
    float level = segment.level;
    for (std::size_t i = 0; i < segment.count; ++i, ++done) {
      out[at] += wave.Next(phase) * note.volume * level;
      level += segment.step;
      phase += increment;
      if (phase >= 1.0f) phase -= 1.0f;
      if (done < glideSamples && glide != 1.0f) {
        frequency *= glide;
        increment = frequency / Rate;
        if constexpr (std::is_same_v<Wave, NoiseWave>) wave.Tune(frequency);
      }
      if (++at == size) {
        if (!wrap || wrapped) return;
        at = 0;
        wrapped = true;
      }
    }
  }
}

void AddNote(const Note& note, std::vector<float>& out, bool wrap, std::uint32_t seed) {
  switch (note.wave) {
    case Waveform::Sine:
      return AddNote(note, out, wrap, SineWave{});
    case Waveform::Triangle:
      return AddNote(note, out, wrap, TriangleWave{});
    case Waveform::Warm:
      return AddNote(note, out, wrap, WarmWave{});
    case Waveform::Noise:
      return AddNote(note, out, wrap, NoiseWave{NoiseSource{seed | 1u}});
  }
}

SoundBuffer RenderInto(std::span<const Note> notes, std::size_t samples, bool wrap,
                       StopSignal stop) {
  SoundBuffer buffer;
  buffer.samples.assign(samples, 0.0f);
  std::uint32_t seed = 0x9e3779b9u;
  for (const Note& note : notes) {
    if (stop.StopRequested()) break;
    AddNote(note, buffer.samples, wrap, seed);
    seed = seed * 1664525u + 1013904223u;
  }
  return buffer;
}

}  // namespace

float EnvelopeLevel(const Envelope& envelope, float length, float t) {
  if (t < 0.0f) return 0.0f;
  if (t < length) return HeldLevel(envelope, t);
  const float release = std::max(envelope.release, MinEdgeSeconds);
  const float r = t - length;
  if (r >= release) return 0.0f;
  return HeldLevel(envelope, std::max(length, 0.0f)) * (1.0f - r / release);
}

float NoteSeconds(const Note& note) {
  return std::max(note.length, 0.0f) + std::max(note.envelope.release, MinEdgeSeconds);
}

SoundBuffer Render(std::span<const Note> notes, StopSignal stop) {
  float end = 0.0f;
  for (const Note& note : notes) end = std::max(end, std::max(note.start, 0.0f) + NoteSeconds(note));
  return RenderInto(notes, static_cast<std::size_t>(std::ceil(end * Rate)) + 1, false, stop);
}

SoundBuffer RenderLoop(std::span<const Note> notes, float seconds, StopSignal stop) {
  return RenderInto(notes, static_cast<std::size_t>(std::max(0.0f, std::round(seconds * Rate))), true, stop);
}

float NoteFrequency(int midiNote) { return 440.0f * std::exp2(static_cast<float>(midiNote - 69) / 12.0f); }

}  // namespace Engine::Audio
