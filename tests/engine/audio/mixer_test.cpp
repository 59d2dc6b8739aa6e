/*
 * Plays buffers of a constant level through a Mixer and checks the samples that come out. With a
 * steady input, a change in the output can only come from a gain, a voice starting or ending, or
 * the limiter. Play hands back an id, the setters and Stop ask for a change, and the change shows
 * up over the following calls to Mix. Mixing is therefore also how the tests let time pass, and
 * some of them throw the output away.
 */
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine::Audio {
namespace {

// A steady level makes every gain the mixer applies visible in its output.
SoundBuffer Constant(float level, std::size_t samples = SampleRate) {
  return SoundBuffer{std::vector<float>(samples, level)};
}

// With one channel a frame is one sample, so the size of the result is the number of frames the
// voices moved on.
std::vector<float> MixFrames(Mixer& mixer, int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames));
  mixer.Mix(out, 1);
  return out;
}

// Takes the last sample of the block before, so a jump at the seam between two Mix calls is seen
// too. With previous 0.7 and samples 0.7, 0.4 the result is 0.3.
float LargestStep(const std::vector<float>& samples, float previous) {
  float largest = 0.0f;
  for (const float sample : samples) {
    largest = std::max(largest, std::fabs(sample - previous));
    previous = sample;
  }
  return largest;
}

// The step of a ramp over the whole range, 0 to 1, in RampFrames frames. A smaller change spread
// over as many frames moves less per frame, so this bounds it as well.
constexpr float RampStep = 1.0f / Mixer::RampFrames;

TEST(MixerTest, EveryChangeOfLevelIsARampWithoutSteps) {
  const SoundBuffer full = Constant(1.0f);
  PlayParams loop;
  loop.loop = true;
  loop.volume = 0.7f;
  Mixer mixer;
  float last = 0.0f;
  auto expectSmooth = [&](const char* what, int frames) {
    const std::vector<float> out = MixFrames(mixer, frames);
    EXPECT_LE(LargestStep(out, last), RampStep * 1.001f) << what;
    last = out.back();
  };

  const VoiceId voice = mixer.Play(full, loop);
  expectSmooth("start", 400);
  EXPECT_NEAR(last, 0.7f, 1e-5f);
  mixer.SetVolume(voice, 0.1f);
  expectSmooth("voice volume", 400);
  EXPECT_NEAR(last, 0.1f, 1e-5f);
  mixer.SetGroupVolume(Group::Effects, 0.0f);
  expectSmooth("group volume", 400);
  // Compared exactly: a ramp has to land on its target and not merely come near it.
  EXPECT_EQ(last, 0.0f);
  mixer.SetGroupVolume(Group::Effects, 1.0f);
  expectSmooth("group back", 400);
  mixer.Stop(voice);
  expectSmooth("stop", 400);
  EXPECT_EQ(last, 0.0f);
  EXPECT_FALSE(mixer.Sounding(voice));
}

TEST(MixerTest, VoicesAddUpAndTheSumIsLimitedInsideTheRange) {
  const SoundBuffer quarter = Constant(0.25f);
  const SoundBuffer full = Constant(1.0f);
  Mixer mixer;
  mixer.Play(quarter, {});
  mixer.Play(quarter, {});
  EXPECT_NEAR(MixFrames(mixer, 600).back(), 0.5f, 1e-5f) << "below the knee the sum is exact";

  // Two voices are already playing, so this asks for two more than the mixer has. The sum is far
  // over full scale, and the limiter must hold it just under 1.
  for (int i = 0; i < Mixer::VoiceCount; ++i) mixer.Play(full, {});
  const std::vector<float> loud = MixFrames(mixer, 2000);
  for (const float sample : loud) {
    ASSERT_TRUE(std::isfinite(sample));
    ASSERT_LE(std::fabs(sample), 1.0f);
  }
  EXPECT_GT(loud.back(), 0.95f);
  // The bend is smooth: a sum rising through the knee never jumps.
  EXPECT_LE(LargestStep(loud, 0.5f), RampStep * Mixer::VoiceCount);
}

TEST(MixerTest, BadLevelsAndRatesAreHeldSafe) {
  const SoundBuffer full = Constant(1.0f);
  Mixer mixer;
  PlayParams params;
  params.volume = NAN;
  params.pitch = INFINITY;
  mixer.Play(full, params);
  params.volume = 5.0f;
  params.pitch = -3.0f;
  mixer.Play(full, params);
  for (const float sample : MixFrames(mixer, 1000))
    ASSERT_TRUE(std::isfinite(sample) && std::fabs(sample) <= 1.0f);
  const SoundBuffer empty;
  EXPECT_FALSE(mixer.Sounding(mixer.Play(empty, {})));
  MixFrames(mixer, 10);
  // The two odd voices are still sounding after 1010 frames, so the infinite pitch must have been
  // held to a rate that does not race through the one-second buffer.
  EXPECT_EQ(mixer.SoundingCount(), 2) << "an empty sound never takes a voice";
}

TEST(MixerTest, AOneShotEndsAndALoopGoesRound) {
  const SoundBuffer shortOne = Constant(0.5f, 100);
  PlayParams loop;
  loop.loop = true;
  Mixer mixer;
  const VoiceId once = mixer.Play(shortOne, {});
  const VoiceId looping = mixer.Play(shortOne, loop);
  PlayParams faster;
  faster.pitch = 2.0f;
  const VoiceId fast = mixer.Play(shortOne, faster);
  // At double pitch the 100 samples last 50 frames, so 60 frames end that voice and leave the
  // plain one 40 short of its end. The 1000 after that take the loop round about ten times.
  MixFrames(mixer, 60);
  EXPECT_FALSE(mixer.Sounding(fast)) << "twice the rate, half the length";
  EXPECT_TRUE(mixer.Sounding(once));
  MixFrames(mixer, 1000);
  EXPECT_FALSE(mixer.Sounding(once));
  EXPECT_TRUE(mixer.Sounding(looping));
  EXPECT_EQ(mixer.SoundingCount(), 1);
}

TEST(MixerTest, WhenEveryVoiceIsBusyTheQuietestFadesOutForTheNewSound) {
  const SoundBuffer full = Constant(1.0f);
  Mixer mixer;
  mixer.SetGroupVolume(Group::Effects, 0.01f);  // stays under the limiter's knee
  std::vector<VoiceId> voices;
  for (int i = 0; i < Mixer::VoiceCount; ++i) {
    PlayParams params;
    params.volume = i == 5 ? 0.2f : 0.6f;
    voices.push_back(mixer.Play(full, params));
  }
  MixFrames(mixer, 300);
  ASSERT_EQ(mixer.SoundingCount(), Mixer::VoiceCount);

  // Both sounds come before any mixing, so each must pick a different voice: first number 5 at
  // 0.2, then number 0, the oldest of those at 0.6.
  const VoiceId newest = mixer.Play(full, {});
  const VoiceId second = mixer.Play(full, {});
  float last = MixFrames(mixer, 1).back();
  EXPECT_TRUE(mixer.Sounding(voices[5])) << "the quietest fades out before it gives way";
  const std::vector<float> out = MixFrames(mixer, 2 * Mixer::RampFrames);
  // Two voices change at once, each by at most 0.01 * RampStep per frame because of the group
  // volume. Two ramps' worth of frames covers the old sound going out and the new one coming in.
  EXPECT_LE(LargestStep(out, last), 0.01f * RampStep * 2.001f);
  EXPECT_FALSE(mixer.Sounding(voices[5]));
  EXPECT_TRUE(mixer.Sounding(newest));
  EXPECT_FALSE(mixer.Sounding(voices[0])) << "then the oldest of the equally loud";
  EXPECT_TRUE(mixer.Sounding(second));
  EXPECT_TRUE(mixer.Sounding(voices[1]));
  EXPECT_EQ(mixer.SoundingCount(), Mixer::VoiceCount);
}

TEST(MixerTest, LoopsAreTakenOnlyWhenNothingElseIs) {
  const SoundBuffer full = Constant(1.0f);
  Mixer mixer;
  PlayParams music;
  music.loop = true;
  music.volume = 0.1f;
  music.group = Group::Music;
  const VoiceId loop = mixer.Play(full, music);
  // With the loop this makes VoiceCount + 3 sounds, so three have to displace something. The loop
  // is both the oldest and the quietest, and must be spared all the same.
  for (int i = 1; i < Mixer::VoiceCount + 3; ++i) mixer.Play(full, {});
  MixFrames(mixer, 4 * Mixer::RampFrames);
  EXPECT_TRUE(mixer.Sounding(loop));
}

TEST(MixerTest, StopAllSilencesEveryVoiceAndWhatWaitsForOne) {
  const SoundBuffer full = Constant(1.0f);
  Mixer mixer;
  mixer.SetGroupVolume(Group::Effects, 0.01f);
  for (int i = 0; i < Mixer::VoiceCount + 2; ++i) mixer.Play(full, {});
  MixFrames(mixer, 10);
  mixer.StopAll();
  const std::vector<float> out = MixFrames(mixer, 2 * Mixer::RampFrames);
  EXPECT_EQ(out.back(), 0.0f);
  // A sound still waiting for a voice would start once the fade-out freed one, and would be
  // counted here.
  EXPECT_EQ(mixer.SoundingCount(), 0);
}

TEST(MixerTest, EveryChannelOfAFrameGetsTheSameSample) {
  const SoundBuffer full = Constant(0.5f);
  Mixer mixer;
  mixer.Play(full, {});
  std::vector<float> stereo(2 * 500);
  mixer.Mix(stereo, 2);
  for (std::size_t i = 0; i < stereo.size(); i += 2) ASSERT_EQ(stereo[i], stereo[i + 1]);
  EXPECT_NEAR(stereo.back(), 0.5f, 1e-5f);
}

}  // namespace
}  // namespace Engine::Audio
