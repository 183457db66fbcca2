// What the argument probes cost: every SpellerCheck call makes six of them.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Probes.h"

namespace {

void ReadProbe(benchmark::State& state) {
  std::vector<char16_t> buffer(64);
  for (auto _ : state) benchmark::DoNotOptimize(ProbeReadable(buffer.data(), 2));
}
BENCHMARK(ReadProbe);

void WriteProbe(benchmark::State& state) {
  std::vector<char16_t> buffer(64);
  for (auto _ : state) benchmark::DoNotOptimize(ProbeWritable(buffer.data(), 2));
}
BENCHMARK(WriteProbe);

// The probes of one SpellerCheck call: three records read, one written, text
// read, buffer and entries written.
void CheckCallProbes(benchmark::State& state) {
  std::vector<char16_t> text(64), buffer(64);
  std::vector<uint32_t> input(8), output(16), entries(16);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ProbeReadable(input.data(), 28));
    benchmark::DoNotOptimize(ProbeWritable(output.data(), 44));
    benchmark::DoNotOptimize(ProbeReadable(entries.data(), 16));
    benchmark::DoNotOptimize(ProbeReadable(text.data(), 2));
    benchmark::DoNotOptimize(ProbeWritable(buffer.data(), 2));
    benchmark::DoNotOptimize(ProbeWritable(entries.data(), 16));
  }
}
BENCHMARK(CheckCallProbes);

// The same probes as SpellerCheck makes them: two batches of one call,
// the second taking what the first proved.
void CheckCallBatchedProbes(benchmark::State& state) {
  std::vector<char16_t> text(64), buffer(64);
  std::vector<uint32_t> input(8), output(16), entries(16);
  for (auto _ : state) {
    platform::CallProbes call;
    const platform::MemoryProbe records[] = {{input.data(), false}, {output.data(), true}};
    const platform::MemoryProbe buffers[] = {{entries.data(), true}, {text.data(), false}, {buffer.data(), true}};
    benchmark::DoNotOptimize(call.FirstInaccessible(records, 2));
    benchmark::DoNotOptimize(call.FirstInaccessible(buffers, 3));
  }
}
BENCHMARK(CheckCallBatchedProbes);

}  // namespace
