/*
 * Renders short notes to sample buffers and checks them against bounds worked out from the note
 * itself: its volume, its frequency and the slope of its envelope. Render gives a buffer as long
 * as the note, while RenderLoop gives one of a fixed length and folds the overhang back to the
 * start. EnvelopeLevel is also tested on its own, as a function of time.
 */
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Engine::Audio {
namespace {

float Peak(const SoundBuffer& buffer) {
  float peak = 0.0f;
  for (const float s : buffer.samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

TEST(SynthTest, EveryWaveformSoundsWithinItsVolumeAndStartsAndEndsSilent) {
  for (const Waveform wave : {Waveform::Sine, Waveform::Triangle, Waveform::Warm, Waveform::Noise}) {
    const Note note{.length = 0.2f,
                    .frequency = 660.0f,
                    .endFrequency = 220.0f,
                    .volume = 0.5f,
                    .wave = wave,
                    .envelope = {}};
    const SoundBuffer sound = Render(std::span(&note, 1));
    SCOPED_TRACE(static_cast<int>(wave));
    ASSERT_FALSE(sound.Empty());
    EXPECT_NEAR(sound.Seconds(), NoteSeconds(note), 0.001f);
    EXPECT_GT(Peak(sound), 0.15f);
    EXPECT_LE(Peak(sound), 0.5f * 1.01f);
    // Exactly zero at both ends, so the sound neither starts nor stops with a click.
    EXPECT_EQ(sound.samples.front(), 0.0f);
    EXPECT_EQ(sound.samples.back(), 0.0f);
  }
}

TEST(SynthTest, ASineIsCloseToTheTrueOne) {
  const Note note{.length = 0.1f,
                  .frequency = 441.0f,
                  .volume = 1.0f,
                  .envelope = {.attack = 0.0f, .decay = 0.0f, .sustain = 1.0f}};
  const SoundBuffer sound = Render(std::span(&note, 1));
  // Past the shortest attack the envelope is 1: the samples are the oscillator's own.
  for (int i = 200; i < 4000; ++i) {
    const double expected = std::sin(2.0 * std::numbers::pi * 441.0 * i / SampleRate);
    ASSERT_NEAR(sound.samples[static_cast<std::size_t>(i)], expected, 0.003) << i;
  }
}

TEST(SynthTest, EnvelopeEdgesAreNeverSteeperThanTheShortestEdge) {
  const Envelope sharp{.attack = 0.0f, .decay = 0.0f, .sustain = 1.0f, .release = 0.0f};
  const float dt = 1.0f / SampleRate;
  // The most a level can move in one sample when it goes from 0 to 1 in MinEdgeSeconds, with 1%
  // for rounding. The envelope asks for edges of no length at all, so the minimum has to step in.
  const float steepest = dt / MinEdgeSeconds * 1.01f;
  float previous = 0.0f;
  for (float t = -0.01f; t < 0.1f; t += dt) {
    const float level = EnvelopeLevel(sharp, 0.05f, t);
    ASSERT_LE(std::fabs(level - previous), steepest) << t;
    previous = level;
  }
  EXPECT_EQ(EnvelopeLevel(sharp, 0.05f, 0.1f), 0.0f);
  // A release that begins mid-attack falls from where the attack had got to.
  const Envelope slow{.attack = 0.1f, .release = 0.05f};
  // After 0.02 s of a 0.1 s attack the level is 0.2. Halfway through the 0.05 s release, half of
  // that is left: 0.1.
  EXPECT_NEAR(EnvelopeLevel(slow, 0.02f, 0.02f + 0.025f), 0.1f, 1e-4f);
}

TEST(SynthTest, ALoopRingsOnIntoItsOwnStart) {
  // A note that begins near the end wraps round: the loop's end leads into its start.
  const Note late{.start = 0.9f, .length = 0.2f, .frequency = 300.0f, .volume = 0.4f, .envelope = {}};
  const SoundBuffer loop = RenderLoop(std::span(&late, 1), 1.0f);
  ASSERT_EQ(loop.samples.size(), static_cast<std::size_t>(SampleRate));
  // The note starts at 0.9 s, so sound this early can only be the part that ran past 1.0 s and
  // wrapped.
  EXPECT_GT(std::fabs(loop.samples[2000]), 0.0f);
  // Played twice over, consecutive samples never jump more than the note itself moves.
  const float step = 2.0f * std::numbers::pi_v<float> * 300.0f / SampleRate * 0.4f * 1.2f;
  // The bound is the steepest slope of a 300 Hz sine at volume 0.4, plus a fifth as slack. The
  // index runs over two lengths and is wrapped, so the pair of last and first sample is compared
  // like any other.
  for (std::size_t i = 1; i < 2 * loop.samples.size(); ++i) {
    const float a = loop.samples[(i - 1) % loop.samples.size()];
    const float b = loop.samples[i % loop.samples.size()];
    ASSERT_LE(std::fabs(b - a), step) << i;
  }
}

TEST(SynthTest, NoiseIsTheSameEveryTime) {
  const Note note{.length = 0.05f, .frequency = 2000.0f, .wave = Waveform::Noise, .envelope = {}};
  EXPECT_EQ(Render(std::span(&note, 1)).samples, Render(std::span(&note, 1)).samples);
}

TEST(SynthTest, PitchesFollowTheEqualTemperedScale) {
  EXPECT_FLOAT_EQ(NoteFrequency(69), 440.0f);
  // Nine semitones below 69: 440 * 2^(-9/12) is 261.63. Twelve above, at 81, doubles it to 880.
  EXPECT_NEAR(NoteFrequency(60), 261.63f, 0.01f);
  EXPECT_NEAR(NoteFrequency(81), 880.0f, 0.001f);
}

}  // namespace
}  // namespace Engine::Audio
