// Laying out and hit-testing one text run of n characters with the deterministic canvas:
// a pass must stay O(n log n) or better however the run is cut into rows.
#include "RunBench.h"
#include "TestCanvas.h"

#include <benchmark/benchmark.h>

namespace Zarn {
namespace {

// The deterministic canvas as it starts, in rows of 16 pixels.
int TestRows(TTestCanvas&) { return 16; }
using TRun = TRunFixture<TTestCanvas, TestRows>;

void BM_WrapRun(benchmark::State& State) { WrapRun<TRun>(State); }
BENCHMARK(BM_WrapRun)->Apply(RunLengths);

void BM_PaintWrappedRun(benchmark::State& State) {
    const int N = static_cast<int>(State.range(0));
    TRun F(N);
    for (auto _ : State) {
        F.Canvas.Ops.clear();
        F.Draw({dfWordWrap});
        benchmark::DoNotOptimize(F.Canvas.Ops.data());
    }
    CountRun(State, N);
}
BENCHMARK(BM_PaintWrappedRun)->Apply(RunLengths);

void BM_HitTestRun(benchmark::State& State) { HitTestRun<TRun>(State); }
BENCHMARK(BM_HitTestRun)->Apply(RunLengths);

// The same hit on one unwrapped row: a single binary search over the running widths.
void BM_HitTestUnwrappedRun(benchmark::State& State) {
    const int N = static_cast<int>(State.range(0));
    TRun F(N);
    F.Draw({});
    const int HitX = F.X - 1;
    if (F.Part.HitTest(HitX, 1) != N) State.SkipWithError("the hit missed the last character");
    for (auto _ : State) benchmark::DoNotOptimize(F.Part.HitTest(HitX, 1));
    CountRun(State, N);
}
BENCHMARK(BM_HitTestUnwrappedRun)->Apply(RunLengths);

} // namespace
} // namespace Zarn

BENCHMARK_MAIN();
