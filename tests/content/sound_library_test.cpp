/*
 * Checks the synthesized sounds as plain sample buffers, without playing them. One test makes the
 * full set and holds each buffer to limits on level, length and edge steps, reading a buffer's
 * index as its SoundType value. The other passes a stop flag that is already raised and expects
 * the full number of buffers back, with nothing in them.
 */
#include "content/sound_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

namespace Tolvane::Content {
namespace {

using Core::SoundType;

bool Loops(SoundType sound) { return sound == SoundType::MainMusic || sound == SoundType::BarricadeEffort; }

float LargestStep(const std::vector<float>& s) {
  float largest = 0.0f;
  for (std::size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
  return largest;
}

TEST(SoundLibraryTest, EverySoundIsHeardAtAModestLevelAndNeverClicksAtItsEdges) {
  const std::vector<Engine::Audio::SoundBuffer> sounds = SynthesizeSounds();
  ASSERT_EQ(sounds.size(), Core::SOUND_TYPE_COUNT);
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    const auto type = static_cast<SoundType>(i);
    const std::vector<float>& s = sounds[i].samples;
    SCOPED_TRACE(std::string(ToString(type)));
    ASSERT_FALSE(s.empty());
    float peak = 0.0f;
    for (const float sample : s) {
      ASSERT_TRUE(std::isfinite(sample));
      peak = std::max(peak, std::fabs(sample));
    }
    EXPECT_GT(peak, 0.05f) << "loud enough to hear";
    EXPECT_LT(peak, 0.7f) << "room left for several at once";
    // A loop runs from its last sample straight into its first, so that step is what could click.
    // A sound played once begins and ends against silence, so its edge samples must themselves be
    // close to zero.
    if (Loops(type)) {
      // The seam is no bigger a step than the sound makes anywhere inside itself.
      EXPECT_LE(std::fabs(s.front() - s.back()), LargestStep(s));
    } else {
      EXPECT_LT(std::fabs(s.front()), 0.01f);
      EXPECT_LT(std::fabs(s.back()), 0.001f);
      EXPECT_LT(sounds[i].Seconds(), 2.0f) << "effects are short";
    }
  }
  const float music = sounds[static_cast<std::size_t>(SoundType::MainMusic)].Seconds();
  EXPECT_GT(music, 8.0f) << "a few bars, not a stutter";
  EXPECT_LT(music, 20.0f);
}

TEST(SoundLibraryTest, AStopRequestEndsTheMakingEarly) {
  const std::atomic<bool> stop{true};
  const auto sounds = SynthesizeSounds(Engine::Audio::StopSignal(stop));
  ASSERT_EQ(sounds.size(), Core::SOUND_TYPE_COUNT);
  for (const auto& sound : sounds) EXPECT_TRUE(sound.Empty());
}

}  // namespace
}  // namespace Tolvane::Content
