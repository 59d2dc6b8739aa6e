// Cost of reading JSON from files with the strict reader: a large save record and a large
// preference file, as a player with a long history (or a damaged, swollen file) would have.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/util/json_reader.h"

namespace {

constexpr std::size_t TargetBytes = 10u << 20;

// Many members and arrays of short strings, the shape of the save record's owned lists.
std::string ManySmallValues() {
  std::string text = R"({"Money":1500,"Level":12,"Username":"Runner","Lists":{)";
  for (int list = 0; text.size() < TargetBytes; ++list) {
    if (list > 0) text += ',';
    text += "\"List" + std::to_string(list) + "\":[";
    for (int i = 0; i < 100; ++i) {
      if (i > 0) text += ',';
      text += "\"Name" + std::to_string(i) + "\"";
    }
    text += ']';
  }
  text += "}}";
  return text;
}

// A few keys holding long strings, the shape of a preference file.
std::string FewLongStrings() {
  std::string text = "{";
  for (int key = 0; key < 10; ++key) {
    if (key > 0) text += ',';
    text += "\"Key" + std::to_string(key) + "\":\"" + std::string(TargetBytes / 10, 'x') + "\"";
  }
  text += "}";
  return text;
}

void Parse(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    auto parsed = Engine::ParseJson(text);
    if (!parsed) {
      state.SkipWithError(parsed.Error().c_str());
      return;
    }
    benchmark::DoNotOptimize(parsed);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ParseManySmallValues(benchmark::State& state) { Parse(state, ManySmallValues()); }
void BM_ParseFewLongStrings(benchmark::State& state) { Parse(state, FewLongStrings()); }

BENCHMARK(BM_ParseManySmallValues)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseFewLongStrings)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
