#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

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

// Adds one note at its start; with `wrap`, samples past the end go round to the start.
void AddNote(const Note& note, std::vector<float>& out, bool wrap, std::uint32_t seed) {
  const std::size_t size = out.size();
  if (size == 0) return;
  const auto first = static_cast<std::size_t>(std::max(0.0f, std::round(note.start * Rate)));
  const auto count = static_cast<std::size_t>(std::ceil(NoteSeconds(note) * Rate));
  const float length = std::max(note.length, 0.0f);
  const float heldSamples = length * Rate;
  const float glide = note.endFrequency > 0.0f && heldSamples >= 1.0f
                          ? std::pow(note.endFrequency / note.frequency, 1.0f / heldSamples)
                          : 1.0f;
  NoiseSource noise{seed | 1u};
  float frequency = note.frequency;
  float phase = 0.0f;
  float filtered = 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t at = first + i;
    if (at >= size) {
      if (!wrap) break;
      at %= size;
    }
    const float t = static_cast<float>(i) / Rate;
    float sample = 0.0f;
    switch (note.wave) {
      case Waveform::Sine:
        sample = FastSine(phase);
        break;
      case Waveform::Triangle:
        sample = Triangle(phase);
        break;
      case Waveform::Warm:
        sample = 0.8f * FastSine(phase) + 0.15f * FastSine(Wrap(phase * 2.0f)) +
                 0.05f * FastSine(Wrap(phase * 3.0f));
        break;
      case Waveform::Noise: {
        // A one-pole low-pass whose corner follows the note's pitch; the gain keeps a low corner
        // from making the noise all but silent.
        const float a = std::min(1.0f, 2.0f * std::numbers::pi_v<float> * frequency / Rate);
        filtered += a * (noise.Next() - filtered);
        sample = filtered * std::min(3.0f, 1.0f / std::sqrt(a));
        break;
      }
    }
    out[at] += sample * note.volume * EnvelopeLevel(note.envelope, length, t);
    phase = Wrap(phase + frequency / Rate);
    if (static_cast<float>(i) < heldSamples) frequency *= glide;
  }
}

SoundBuffer RenderInto(std::span<const Note> notes, std::size_t samples, bool wrap) {
  SoundBuffer buffer;
  buffer.samples.assign(samples, 0.0f);
  std::uint32_t seed = 0x9e3779b9u;
  for (const Note& note : notes) {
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

SoundBuffer Render(std::span<const Note> notes) {
  float end = 0.0f;
  for (const Note& note : notes) end = std::max(end, std::max(note.start, 0.0f) + NoteSeconds(note));
  return RenderInto(notes, static_cast<std::size_t>(std::ceil(end * Rate)) + 1, false);
}

SoundBuffer RenderLoop(std::span<const Note> notes, float seconds) {
  return RenderInto(notes, static_cast<std::size_t>(std::max(0.0f, std::round(seconds * Rate))), true);
}

float NoteFrequency(int midiNote) {
  return 440.0f * std::exp2(static_cast<float>(midiNote - 69) / 12.0f);
}

}  // namespace Engine::Audio
