// Reading a save record that carries a large member this version does not know (a later
// version's, or a swollen one): the reader must pass over it, not build it. Reports the time and
// the heap allocations of one read; `allocations` stays in the tens however large the member.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "game/core/game_save_data.h"

namespace {

// About 10 MB: an array of two-number arrays, the most nodes per byte a JSON array holds.
std::string RecordWithAHugeUnknownMember() {
  std::string text = R"({"Money":1500,"Level":12,"FromALaterVersion":[)";
  while (text.size() < (10u << 20)) text += "[1,2],";
  text += R"(0],"Username":"Runner"})";
  return text;
}

void BM_ReadRecordWithAHugeUnknownMember(benchmark::State& state) {
  const std::string text = RecordWithAHugeUnknownMember();
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    Tolvane::Core::GameSaveData record;
    std::vector<std::string> problems;
    const Bench::AllocationScope scope;
    const auto read = Tolvane::Core::ReadGameSaveData(text, record, &problems);
    allocations = scope.Count();
    if (!read || record.Level != 12) {
      state.SkipWithError("the record was not read");
      return;
    }
    benchmark::DoNotOptimize(record);
  }
  state.counters["allocations"] = static_cast<double>(allocations);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_ReadRecordWithAHugeUnknownMember)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
