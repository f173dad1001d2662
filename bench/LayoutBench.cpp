// Laying out and hit-testing one text run of n characters with the deterministic canvas:
// a pass must stay O(n log n) or better however the run is cut into rows.
#include "IRCTags.h"
#include "TestCanvas.h"
#include "Utf8.h"
#include "Workload.h"
#include "ZarnLine.h"
#include "ZarnLines.h"

#include <benchmark/benchmark.h>

#include <climits>

namespace Zarn {
namespace {

// The first N characters of the workload's text with the codes taken out.
std::string RunOf(int N) {
    for (std::size_t Bytes = static_cast<std::size_t>(N) * 2;; Bytes *= 2) {
        const std::string Plain = StripCodes(WorkloadText(Bytes));
        if (CharCount(Plain) >= N) return std::string(CutChars(Plain, 1, N));
    }
}

// One line holding one text part of N characters, rows of 100 characters.
class TRunFixture {
public:
    explicit TRunFixture(int N) : Part(Line.AddPart()) { Part.SetText(RunOf(N)); }

    void Draw(TDrawFlags Flags) {
        X = 0;
        Y = 0;
        Part.Draw(Canvas, X, Y, 16, Clip, Flags);
    }

    TTestCanvas Canvas;
    TZarnLines Lines{nullptr};
    TZarnLine& Line = Lines.AddLine();
    TZarnPart& Part;
    const TRect Clip{0, 0, 800, INT_MAX};
    int X = 0;
    int Y = 0;
};

void BM_WrapRun(benchmark::State& State) {
    const int N = static_cast<int>(State.range(0));
    TRunFixture F(N);
    for (auto _ : State) {
        F.Draw({dfWordWrap, dfDontDraw});
        benchmark::DoNotOptimize(F.Y);
    }
    State.SetComplexityN(N);
    State.SetItemsProcessed(State.iterations() * N);
}
BENCHMARK(BM_WrapRun)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

void BM_PaintWrappedRun(benchmark::State& State) {
    const int N = static_cast<int>(State.range(0));
    TRunFixture F(N);
    for (auto _ : State) {
        F.Canvas.Ops.clear();
        F.Draw({dfWordWrap});
        benchmark::DoNotOptimize(F.Canvas.Ops.data());
    }
    State.SetComplexityN(N);
    State.SetItemsProcessed(State.iterations() * N);
}
BENCHMARK(BM_PaintWrappedRun)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

// A hit on the run's last character: the whole layout is repeated and every row's band
// is searched.
void BM_HitTestRun(benchmark::State& State) {
    const int N = static_cast<int>(State.range(0));
    TRunFixture F(N);
    F.Draw({dfWordWrap});
    const int HitX = F.X - 1;
    const int HitY = F.Y + 1;
    if (F.Part.HitTest(HitX, HitY) != N) State.SkipWithError("the hit missed the last character");
    for (auto _ : State) benchmark::DoNotOptimize(F.Part.HitTest(HitX, HitY));
    State.SetComplexityN(N);
    State.SetItemsProcessed(State.iterations() * N);
}
BENCHMARK(BM_HitTestRun)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

// The same hit on one unwrapped row: a single binary search over the running widths.
void BM_HitTestUnwrappedRun(benchmark::State& State) {
    const int N = static_cast<int>(State.range(0));
    TRunFixture F(N);
    F.Draw({});
    const int HitX = F.X - 1;
    if (F.Part.HitTest(HitX, 1) != N) State.SkipWithError("the hit missed the last character");
    for (auto _ : State) benchmark::DoNotOptimize(F.Part.HitTest(HitX, 1));
    State.SetComplexityN(N);
    State.SetItemsProcessed(State.iterations() * N);
}
BENCHMARK(BM_HitTestUnwrappedRun)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

} // namespace
} // namespace Zarn

BENCHMARK_MAIN();
