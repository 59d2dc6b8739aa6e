#pragma once
// Makes sounds out of notes: an oscillator with a pitch glide, shaped by an envelope that starts
// and ends at silence, so that no note clicks. Whole effects and music are lists of notes.
#include <span>

#include "engine/audio/sound_buffer.h"
#include "engine/audio/stop_signal.h"

namespace Engine::Audio {

enum class Waveform {
  Sine,
  Triangle,
  // A sine with a little of its second and third harmonics: warmer than a sine, far from harsh.
  Warm,
  // White noise through a one-pole low-pass at the note's frequency: thuds, whooshes, rustles.
  Noise,
};

// Seconds of each stage. The level rises from silence over `attack`, falls to `sustain` over
// `decay`, holds until the note's length is over and falls back to silence over `release`.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.08f;
};

struct Note {
  float start = 0.0f;   // seconds into the sound
  float length = 0.1f;  // seconds before the release begins
  float frequency = 440.0f;
  // Where the pitch has glided to when the release begins (exponentially); 0 keeps it steady.
  float endFrequency = 0.0f;
  float volume = 0.3f;
  Waveform wave = Waveform::Sine;
  Envelope envelope;
};

// No note's attack or release is shorter than this, whatever it asks: a faster edge clicks.
inline constexpr float MinEdgeSeconds = 0.002f;

// The level of `envelope` at `t` seconds into a note held for `length` seconds.
float EnvelopeLevel(const Envelope& envelope, float length, float t);
// Seconds a note sounds, its release included.
float NoteSeconds(const Note& note);

// The notes mixed into a buffer just long enough for the last release. Nothing is scaled:
// the caller chooses volumes that stay inside -1..1. A stop request is heeded between notes,
// leaving the rest silent (a long piece need not hold up a program that quits).
SoundBuffer Render(std::span<const Note> notes, StopSignal stop = {});
// The notes mixed into exactly `seconds` of sound, what rings past the end added onto the start,
// so the buffer played as a loop has no seam.
SoundBuffer RenderLoop(std::span<const Note> notes, float seconds, StopSignal stop = {});

// Equal-tempered pitch of a MIDI note number (69 is A at 440 Hz).
float NoteFrequency(int midiNote);

}  // namespace Engine::Audio
