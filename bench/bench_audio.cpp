// The sound's two costs: making every sound of the game (once, on a thread of its own, after
// the first frame), and mixing a block on the audio thread with many voices at once, which must
// stay far below the block's own duration and allocate nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/allocation_counter.h"
#include "content/sound_library.h"
#include "engine/audio/mixer.h"
#include "game/core/sound_type.h"

namespace {

using namespace Engine::Audio;
using Tolvane::Core::SoundType;

void BM_SynthesizeAllSounds(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Tolvane::Content::SynthesizeSounds());
}
BENCHMARK(BM_SynthesizeAllSounds)->Unit(benchmark::kMillisecond);

void BM_SynthesizeSound(benchmark::State& state) {
  const auto sound = static_cast<SoundType>(state.range(0));
  state.SetLabel(std::string(ToString(sound)));
  for (auto _ : state) benchmark::DoNotOptimize(Tolvane::Content::SynthesizeSound(sound));
}
BENCHMARK(BM_SynthesizeSound)
    ->Arg(static_cast<int>(SoundType::MainMusic))
    ->Arg(static_cast<int>(SoundType::Victory))
    ->Arg(static_cast<int>(SoundType::GrowItemEaten))
    ->Unit(benchmark::kMicrosecond);

// One 512-frame stereo block (11.6 ms of sound) with the music and N effects looping at
// different rates, each voice restarted now and then; the real-time share is the block's cost
// over its duration.
void BM_MixBlock(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  const std::vector<SoundBuffer> sounds = Tolvane::Content::SynthesizeSounds();
  Mixer mixer;
  PlayParams music;
  music.loop = true;
  music.group = Group::Music;
  mixer.Play(sounds[static_cast<std::size_t>(SoundType::MainMusic)], music);
  for (int i = 1; i < voices; ++i) {
    PlayParams effect;
    effect.loop = true;
    effect.pitch = 0.8f + 0.03f * static_cast<float>(i);
    mixer.Play(sounds[static_cast<std::size_t>(i) % (sounds.size() - 1)], effect);
  }
  constexpr int Frames = 512;
  std::vector<float> out(2 * Frames);
  mixer.Mix(out, 2);
  Bench::AllocationScope allocations;
  int block = 0;
  for (auto _ : state) {
    if (++block % 8 == 0) mixer.Play(sounds[static_cast<std::size_t>(SoundType::Coin)], {});
    mixer.Mix(out, 2);
    benchmark::DoNotOptimize(out.data());
  }
  const auto allocated = allocations.Count();
  state.counters["allocs"] = static_cast<double>(allocated);
  state.counters["voices"] = mixer.SoundingCount();
  state.counters["realtime_share"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * Frames / SampleRate,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  if (allocated != 0) state.SkipWithError("mixing allocated on the heap");
}
BENCHMARK(BM_MixBlock)->Arg(1)->Arg(8)->Arg(Mixer::VoiceCount)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
