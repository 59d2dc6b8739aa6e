// Setting text once its glyphs are in the atlas: what a frame pays for each label and name it
// draws, now that every line is shaped (joined, reordered, put in its direction) before it is
// drawn. A frame of the race draws about a dozen such texts.
//
//   build-bench/bench/bench_text
//
// The allocations counter is per text drawn, in the steady state (it should be 0).
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/render/glyph_cache.h"
#include "app/render/renderer.h"
#include "app/render/text_painter.h"
#include "bench/support/allocation_counter.h"

namespace {

using namespace Tolvane::App;

struct Sample {
  const char* name;
  const char* text;
};
const std::vector<Sample> Samples = {
    {"latin_label", "HOLD AND DRAG TO RUN"},
    {"latin_name", "Maximilian"},
    {"arabic_name", "مريم عبد الرحمن"},
    {"devanagari_name", "अक्षिता श्रीवास्तव"},
    {"thai_name", "สมศักดิ์ ศรีสุข"},
    {"chinese_name", "欧阳明月与张小龙"},
};

void BM_DrawText(benchmark::State& state, const char* text) {
  static GlyphCache glyphs{DefaultFontPath, DefaultBoldFontPath};
  TextPainter painter(glyphs);
  UiBatch batch;
  TextStyle style;
  style.size = 46.0f;
  style.face = FontFace::Bold;
  style.wrap = false;
  const PixelRect rect{0.0f, 0.0f, 600.0f, 64.0f};
  painter.Draw(batch, text, rect, style);  // the glyphs into the atlas, the buffers grown
  batch.Clear();
  painter.Draw(batch, text, rect, style);
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    batch.Clear();
    const Bench::AllocationScope scope;
    painter.Draw(batch, text, rect, style);
    allocations += scope.Count();
    benchmark::DoNotOptimize(batch);
  }
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

}  // namespace

int main(int argc, char** argv) {
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "bench_text: %s\n", TTF_GetError());
    return 1;
  }
  for (const Sample& s : Samples)
    benchmark::RegisterBenchmark(s.name, BM_DrawText, s.text)->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  TTF_Quit();
  return 0;
}
