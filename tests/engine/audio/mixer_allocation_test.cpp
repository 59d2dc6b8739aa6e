// Built as a program of its own: it counts every heap allocation the process makes.
#include <gtest/gtest.h>

#include <vector>

#include "bench/support/allocation_counter.h"
#include "engine/audio/mixer.h"

namespace Engine::Audio {
namespace {

TEST(MixerAllocationTest, PlayingStoppingAndMixingAllocateNothing) {
  const SoundBuffer sound{std::vector<float>(2000, 0.1f)};
  std::vector<float> out(2 * 512);
  Mixer mixer;
  mixer.Mix(out, 2);  // warm-up

  const Bench::AllocationScope scope;
  for (int round = 0; round < 50; ++round) {
    for (int i = 0; i < Mixer::VoiceCount + 4; ++i) {
      PlayParams params;
      params.pitch = 1.0f + 0.01f * static_cast<float>(i);
      params.loop = i == 0;
      const VoiceId voice = mixer.Play(sound, params);
      if (i % 3 == 0) mixer.SetVolume(voice, 0.5f);
      if (i % 5 == 0) mixer.Stop(voice);
    }
    mixer.SetGroupVolume(Group::Music, 0.5f);
    mixer.Mix(out, 2);
    if (round % 10 == 0) mixer.StopAll();
  }
  EXPECT_EQ(scope.Count(), 0u);
}

}  // namespace
}  // namespace Engine::Audio
