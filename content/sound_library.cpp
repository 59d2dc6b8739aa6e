/*
 * Synthesizes the game's sounds in code instead of loading recordings. Each sound has a small
 * function that lists notes with a start, length, pitch, volume and envelope, and the audio engine
 * renders the list into a buffer, either once through or as a loop. One entry point picks the
 * function for a sound type; the other runs through all the types and fills a table indexed by
 * type. A stop signal can cut the work short: it is checked between sounds and passed on to the
 * rendering of the music.
 */
#include "content/sound_library.h"

#include <array>
#include <initializer_list>

#include "engine/audio/synth.h"

namespace Tolvane::Content {
namespace {

using Core::SoundType;
using Engine::Audio::Envelope;
using Engine::Audio::Note;
using Engine::Audio::NoteFrequency;
using Engine::Audio::SoundBuffer;
using Engine::Audio::Waveform;

// The parameter type is what lets callers write bare braces with named fields: each brace becomes
// a Note, and fields left out take the Note's defaults.
SoundBuffer Notes(std::initializer_list<Note> notes) { return Engine::Audio::Render(notes); }

// A short struck note that dies away: the building block of chimes and jingles.
Note Chime(float start, int midi, float volume, float ring = 0.3f, Waveform wave = Waveform::Sine) {
  // The held part is a fixed 0.04 s, so `ring`, the release, sets how long the note is heard: with
  // the default it lasts about 0.34 s from its start.
  return {.start = start,
          .length = 0.04f,
          .frequency = NoteFrequency(midi),
          .volume = volume,
          .wave = wave,
          .envelope = {.attack = 0.004f, .decay = 0.04f, .sustain = 0.6f, .release = ring}};
}

// The second note runs an octave above the first (960 is twice 480, 1520 twice 760) at a fifth of
// its volume, which brightens the bloop without being heard as a separate tone.
SoundBuffer Eaten() {
  // A soft bloop upwards; the mixer plays it higher as the runner grows.
  return Notes({
      {.length = 0.05f,
       .frequency = 480.0f,
       .endFrequency = 760.0f,
       .volume = 0.3f,
       .envelope = {.attack = 0.004f, .decay = 0.03f, .sustain = 0.7f, .release = 0.07f}},
      {.length = 0.05f,
       .frequency = 960.0f,
       .endFrequency = 1520.0f,
       .volume = 0.06f,
       .envelope = {.attack = 0.004f, .decay = 0.03f, .sustain = 0.5f, .release = 0.05f}},
  });
}

// Notes enter every 0.07 s while the earlier ones still ring, so they pile up into a chord; the
// last is slightly louder and rings longer to close the run.
SoundBuffer FullWeight() {
  // C major climbing to the octave.
  return Notes({Chime(0.0f, 72, 0.2f, 0.25f, Waveform::Warm), Chime(0.07f, 76, 0.2f, 0.25f, Waveform::Warm),
                Chime(0.14f, 79, 0.2f, 0.25f, Waveform::Warm),
                Chime(0.21f, 84, 0.22f, 0.45f, Waveform::Warm)});
}

// The fast drop from 170 to 55 Hz gives the thump its body, and the 15 ms burst of noise on top
// gives the moment of contact.
SoundBuffer Kick() {
  return Notes({
      {.length = 0.06f,
       .frequency = 170.0f,
       .endFrequency = 55.0f,
       .volume = 0.55f,
       .envelope = {.attack = 0.002f, .decay = 0.05f, .sustain = 0.6f, .release = 0.12f}},
      {.length = 0.015f,
       .frequency = 1400.0f,
       .volume = 0.18f,
       .wave = Waveform::Noise,
       .envelope = {.attack = 0.002f, .decay = 0.01f, .sustain = 0.5f, .release = 0.05f}},
  });
}

// The whine enters 0.05 s late so the impact is heard first, and it outlasts the thud: it ends at
// 0.05 + 0.25 + 0.15 = 0.45 s, the thud at 0.34 s.
SoundBuffer KnockDown() {
  // A heavier thud and a sliding-down whine: this one is bad news.
  return Notes({
      {.length = 0.12f,
       .frequency = 130.0f,
       .endFrequency = 42.0f,
       .volume = 0.5f,
       .envelope = {.attack = 0.003f, .decay = 0.08f, .sustain = 0.6f, .release = 0.22f}},
      {.length = 0.08f,
       .frequency = 700.0f,
       .volume = 0.2f,
       .wave = Waveform::Noise,
       .envelope = {.attack = 0.002f, .decay = 0.05f, .sustain = 0.4f, .release = 0.18f}},
      {.start = 0.05f,
       .length = 0.25f,
       .frequency = 520.0f,
       .endFrequency = 220.0f,
       .volume = 0.1f,
       .wave = Waveform::Triangle,
       .envelope = {.attack = 0.02f, .decay = 0.1f, .sustain = 0.7f, .release = 0.15f}},
  });
}

SoundBuffer BarricadeEffort() {
  // Two strains a loop, over a low rustle: heaving, in time with a push.
  constexpr float loop = 0.8f;
  // Shared by both strains, so they differ in pitch and volume alone: the second is about a
  // semitone lower and a little softer, which keeps the loop from sounding like one repeated
  // grunt.
  const Envelope strain{.attack = 0.03f, .decay = 0.08f, .sustain = 0.6f, .release = 0.15f};
  const std::array<Note, 4> notes{{
      {.start = 0.0f,
       .length = 0.15f,
       .frequency = 110.0f,
       .endFrequency = 82.0f,
       .volume = 0.22f,
       .wave = Waveform::Warm,
       .envelope = strain},
      {.start = 0.4f,
       .length = 0.15f,
       .frequency = 104.0f,
       .endFrequency = 78.0f,
       .volume = 0.2f,
       .wave = Waveform::Warm,
       .envelope = strain},
      {.start = 0.0f,
       .length = 0.25f,
       .frequency = 500.0f,
       .volume = 0.06f,
       .wave = Waveform::Noise,
       .envelope = {.attack = 0.05f, .decay = 0.1f, .sustain = 0.6f, .release = 0.15f}},
      {.start = 0.4f,
       .length = 0.25f,
       .frequency = 450.0f,
       .volume = 0.06f,
       .wave = Waveform::Noise,
       .envelope = {.attack = 0.05f, .decay = 0.1f, .sustain = 0.6f, .release = 0.15f}},
  }};
  // The strains start at 0 and 0.4 s, half a loop apart, so the rhythm stays even across the
  // repeat. The last rustle fades out at 0.4 + 0.25 + 0.15 = 0.8 s, exactly the loop's end; a
  // change of loop length has to move the second pair too.
  return Engine::Audio::RenderLoop(notes, loop);
}

// A falling sweep of noise for the rush past, then two rising chimes, which are the same two
// pitches that end the full-weight climb.
SoundBuffer BarricadePassed() {
  return Notes({
      {.length = 0.12f,
       .frequency = 2600.0f,
       .endFrequency = 600.0f,
       .volume = 0.12f,
       .wave = Waveform::Noise,
       .envelope = {.attack = 0.02f, .decay = 0.05f, .sustain = 0.7f, .release = 0.1f}},
      Chime(0.06f, 79, 0.18f, 0.3f, Waveform::Warm),
      Chime(0.13f, 84, 0.18f, 0.4f, Waveform::Warm),
  });
}

// The first note rings only 0.08 s, so it is gone by 0.12 s and the higher one, a fourth above, is
// left to sound alone.
SoundBuffer Coin() { return Notes({Chime(0.0f, 83, 0.18f, 0.08f), Chime(0.06f, 88, 0.2f, 0.3f)}); }

SoundBuffer Key() {
  return Notes({Chime(0.0f, 88, 0.13f, 0.3f), Chime(0.05f, 93, 0.13f, 0.3f), Chime(0.1f, 97, 0.12f, 0.4f)});
}

// Over in about 0.03 s, so quick ticks stay apart. With no decay and full sustain the level holds
// until the release, since a note of 3 or 4 ms leaves no room for more shaping.
SoundBuffer WheelTick() {
  return Notes({
      {.length = 0.003f,
       .frequency = 3500.0f,
       .volume = 0.2f,
       .wave = Waveform::Noise,
       .envelope = {.attack = 0.002f, .decay = 0.0f, .sustain = 1.0f, .release = 0.02f}},
      {.length = 0.004f,
       .frequency = 1900.0f,
       .volume = 0.1f,
       .envelope = {.attack = 0.002f, .decay = 0.0f, .sustain = 1.0f, .release = 0.025f}},
  });
}

// Both notes start together, two Es an octave apart; the quiet upper one adds a bell-like edge to
// the lower.
SoundBuffer WheelStop() {
  return Notes({Chime(0.0f, 76, 0.28f, 0.6f, Waveform::Warm), Chime(0.0f, 88, 0.08f, 0.4f)});
}

SoundBuffer Victory() {
  // Up the major chord, then the octave held over the whole chord.
  const Envelope held{.attack = 0.01f, .decay = 0.1f, .sustain = 0.7f, .release = 0.5f};
  // Each lead note lasts 0.04 + 0.12 = 0.16 s against a spacing of 0.12 s, so it runs slightly
  // into the next.
  auto lead = [](float start, int midi) { return Chime(start, midi, 0.22f, 0.12f, Waveform::Warm); };
  // Starts with the top note at 0.36 s and has the same length and envelope, so the chord swells
  // and fades as one. At 0.08 each, the three pad notes stay under the melody's 0.22.
  auto pad = [&](int midi) {
    return Note{.start = 0.36f,
                .length = 0.35f,
                .frequency = NoteFrequency(midi),
                .volume = 0.08f,
                .wave = Waveform::Warm,
                .envelope = held};
  };
  return Notes({lead(0.0f, 72), lead(0.12f, 76), lead(0.24f, 79),
                Note{.start = 0.36f,
                     .length = 0.35f,
                     .frequency = NoteFrequency(84),
                     .volume = 0.22f,
                     .wave = Waveform::Warm,
                     .envelope = held},
                pad(60), pad(64), pad(67)});
}

SoundBuffer Failure() {
  // Down by semitones, the last note drooping.
  const Envelope soft{.attack = 0.015f, .decay = 0.05f, .sustain = 0.8f, .release = 0.08f};
  // `droop` multiplies the start pitch to give the end pitch: 1.0 holds the note steady, 0.94 lets
  // it sink by about a semitone, from roughly 330 to 310 Hz for the last one.
  auto step = [&](float start, int midi, float length, float droop) {
    return Note{.start = start,
                .length = length,
                .frequency = NoteFrequency(midi),
                .endFrequency = NoteFrequency(midi) * droop,
                .volume = 0.22f,
                .wave = Waveform::Triangle,
                .envelope = soft};
  };
  // The first three notes take 0.16 s plus a release of 0.08 s, which is just the 0.24 s spacing,
  // so each fades out as the next begins.
  return Notes({step(0.0f, 67, 0.16f, 1.0f), step(0.24f, 66, 0.16f, 1.0f), step(0.48f, 65, 0.16f, 1.0f),
                step(0.72f, 64, 0.5f, 0.94f)});
}

SoundBuffer ButtonTap() {
  return Notes({{.length = 0.012f,
                 .frequency = 1100.0f,
                 .endFrequency = 750.0f,
                 .volume = 0.22f,
                 .envelope = {.attack = 0.002f, .decay = 0.0f, .sustain = 1.0f, .release = 0.04f}}});
}

// The sweep climbs an octave to 880 Hz in 0.1 s, and the chime enters at that moment an octave
// higher still (note 93 is 1760 Hz), so it lands as the top of the rise.
SoundBuffer LootSlotOpened() {
  return Notes({
      {.length = 0.02f,
       .frequency = 1800.0f,
       .volume = 0.12f,
       .wave = Waveform::Noise,
       .envelope = {.attack = 0.002f, .decay = 0.01f, .sustain = 0.5f, .release = 0.06f}},
      {.length = 0.1f,
       .frequency = 440.0f,
       .endFrequency = 880.0f,
       .volume = 0.2f,
       .wave = Waveform::Warm,
       .envelope = {.attack = 0.005f, .decay = 0.05f, .sustain = 0.7f, .release = 0.15f}},
      Chime(0.1f, 93, 0.12f, 0.35f),
  });
}

// A click of noise, then a rising fourth; the faint third chime doubles the first note an octave
// up, together with the second, for sparkle.
SoundBuffer Purchase() {
  return Notes({
      {.length = 0.01f,
       .frequency = 5000.0f,
       .volume = 0.12f,
       .wave = Waveform::Noise,
       .envelope = {.attack = 0.002f, .decay = 0.0f, .sustain = 1.0f, .release = 0.05f}},
      Chime(0.0f, 88, 0.18f, 0.1f),
      Chime(0.08f, 93, 0.2f, 0.4f),
      Chime(0.08f, 100, 0.06f, 0.3f),
  });
}

SoundBuffer MainMusic(Engine::Audio::StopSignal stop) {
  // Four bars of C, A minor, F and G at 80 beats a minute: soft chords held over each bar, a bass
  // on the first and third beats and a quiet plucked arpeggio in eighths. The last chord's
  // release rings into the first bar, so the loop has no seam.
  constexpr float beat = 60.0f / 80.0f;
  // Three seconds, so the four chords make a loop of 12 s.
  constexpr float bar = 4.0f * beat;
  struct Chord {
    int root;  // MIDI note of the bass
    std::array<int, 3> tones;
  };
  // The tones are inverted so that no voice moves more than four semitones between chords, also
  // from the last back to the first; that keeps the held chords smooth. The bass alone carries the
  // root.
  constexpr std::array<Chord, 4> chords{{
      {48, {60, 64, 67}},  // C
      {45, {57, 60, 64}},  // A minor
      {41, {57, 60, 65}},  // F
      {43, {59, 62, 67}},  // G
  }};
  constexpr std::array<int, 8> arpeggio{0, 1, 2, 1, 0, 1, 2, 1};
  const Envelope pad{.attack = 0.6f, .decay = 0.8f, .sustain = 0.8f, .release = 1.2f};
  const Envelope bass{.attack = 0.02f, .decay = 0.4f, .sustain = 0.6f, .release = 0.4f};
  const Envelope pluck{.attack = 0.005f, .decay = 0.3f, .sustain = 0.0f, .release = 0.15f};
  std::vector<Note> notes;
  // Three chord tones, two bass notes and eight plucks per bar: 52 notes for the four bars.
  notes.reserve(chords.size() * (3 + 2 + arpeggio.size()));
  for (std::size_t b = 0; b < chords.size(); ++b) {
    const float start = static_cast<float>(b) * bar;
    const Chord& chord = chords[b];
    for (const int tone : chord.tones) {
      // Held for 2.7 s and released over 1.2 s, a chord sounds 0.9 s into the next bar, under the
      // slow attack of the chord that follows. For the last bar this is the part that wraps to the
      // start.
      notes.push_back({.start = start,
                       .length = bar - 0.3f,
                       .frequency = NoteFrequency(tone),
                       .volume = 0.055f,
                       .wave = Waveform::Warm,
                       .envelope = pad});
    }
    for (const float at : {0.0f, 2.0f * beat}) {
      notes.push_back({.start = start + at,
                       .length = 1.2f,
                       .frequency = NoteFrequency(chord.root),
                       .volume = 0.14f,
                       .envelope = bass});
    }
    for (std::size_t i = 0; i < arpeggio.size(); ++i) {
      // The arpeggio holds indices into the chord, not pitches, so one pattern serves all four
      // chords; adding 12 puts it an octave above the pad. Over C it plays 72, 76, 79, 76 and
      // repeats.
      notes.push_back({.start = start + static_cast<float>(i) * beat / 2.0f,
                       .length = 0.3f,
                       .frequency = NoteFrequency(chord.tones[static_cast<std::size_t>(arpeggio[i])] + 12),
                       .volume = 0.05f,
                       .wave = Waveform::Triangle,
                       .envelope = pluck});
    }
  }
  return Engine::Audio::RenderLoop(notes, bar * static_cast<float>(chords.size()), stop);
}

}  // namespace

// Only the music takes the stop signal; the other sounds are short and run to their end once
// begun.
SoundBuffer SynthesizeSound(SoundType sound, Engine::Audio::StopSignal stop) {
  switch (sound) {
    case SoundType::GrowItemEaten:
      return Eaten();
    case SoundType::FullWeight:
      return FullWeight();
    case SoundType::Kick:
      return Kick();
    case SoundType::KnockDown:
      return KnockDown();
    case SoundType::BarricadeEffort:
      return BarricadeEffort();
    case SoundType::BarricadePassed:
      return BarricadePassed();
    case SoundType::Coin:
      return Coin();
    case SoundType::Key:
      return Key();
    case SoundType::WheelTick:
      return WheelTick();
    case SoundType::WheelStop:
      return WheelStop();
    case SoundType::Victory:
      return Victory();
    case SoundType::Failure:
      return Failure();
    case SoundType::ButtonTap:
      return ButtonTap();
    case SoundType::LootSlotOpened:
      return LootSlotOpened();
    case SoundType::Purchase:
      return Purchase();
    case SoundType::MainMusic:
      return MainMusic(stop);
  }
  // The switch has no default, so a compiler that checks enum switches can point out a new sound
  // type without a case. A value outside the enum ends here with an empty buffer.
  return {};
}

// The result has one entry per sound type, whatever happens. After a stop, the entries not yet
// reached are empty buffers, so the caller must not take a full-sized table for a finished one.
std::vector<SoundBuffer> SynthesizeSounds(Engine::Audio::StopSignal stop) {
  std::vector<SoundBuffer> sounds(Core::SOUND_TYPE_COUNT);
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    if (stop.StopRequested()) break;
    // The index is cast straight to the type, which relies on the enum's values running from 0 to
    // the count without gaps.
    sounds[i] = SynthesizeSound(static_cast<SoundType>(i), stop);
  }
  return sounds;
}

}  // namespace Tolvane::Content
