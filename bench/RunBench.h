// One text run of n characters laid out and hit-tested on a canvas of the bench's choosing:
// the fixture and the benchmark bodies each bench program registers under its own names.
#pragma once

#include "IRCTags.h"
#include "Utf8.h"
#include "Workload.h"
#include "ZarnLine.h"
#include "ZarnLines.h"
#include "ZarnPart.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <string>

namespace Zarn {

// The first N characters of the workload's text with the codes taken out.
inline std::string RunOf(int N) {
    for (std::size_t Bytes = static_cast<std::size_t>(N) * 2;; Bytes *= 2) {
        const std::string Plain = StripCodes(WorkloadText(Bytes));
        if (CharCount(Plain) >= N) return std::string(CutChars(Plain, 1, N));
    }
}

// One line holding one text part of N characters, in a clip 800 pixels wide. SetUp
// readies the fresh canvas and gives the row height.
template <class TCanvasType, int (*SetUp)(TCanvasType&)>
class TRunFixture {
public:
    explicit TRunFixture(int N) : Part(Line.AddPart()) { Part.SetText(RunOf(N)); }

    void Draw(TDrawFlags Flags) {
        X = 0;
        Y = 0;
        Part.Draw(Canvas, X, Y, RowHeight, Clip, Flags);
    }

    TCanvasType Canvas;
    const int RowHeight = SetUp(Canvas);
    TZarnLines Lines{nullptr};
    TZarnLine& Line = Lines.AddLine();
    TZarnPart& Part;
    const TRect Clip{0, 0, 800, INT_MAX};
    int X = 0;
    int Y = 0;
};

// Run lengths of a thousand to a hundred thousand characters, fitted to a complexity.
inline void RunLengths(benchmark::internal::Benchmark* B) {
    B->RangeMultiplier(10)->Range(1000, 100000)->Complexity();
}

// A pass over the run handles each of its N characters.
inline void CountRun(benchmark::State& State, int N) {
    State.SetComplexityN(N);
    State.SetItemsProcessed(State.iterations() * N);
}

// Laying the run out in rows without painting it; Extra adds flags (dfWordBreak).
template <class TFixture>
void WrapRun(benchmark::State& State, TDrawFlags Extra = {}) {
    const int N = static_cast<int>(State.range(0));
    TFixture F(N);
    for (auto _ : State) {
        F.Draw(Extra + dfWordWrap + dfDontDraw);
        benchmark::DoNotOptimize(F.Y);
    }
    CountRun(State, N);
}

// A hit on the run's last character: the whole layout is repeated and every row's band
// is searched.
template <class TFixture>
void HitTestRun(benchmark::State& State, TDrawFlags Extra = {}) {
    const int N = static_cast<int>(State.range(0));
    TFixture F(N);
    F.Draw(Extra + dfWordWrap);
    const int HitX = F.X - 1;
    const int HitY = F.Y + 1;
    if (F.Part.HitTest(HitX, HitY) != N) State.SkipWithError("the hit missed the last character");
    for (auto _ : State) benchmark::DoNotOptimize(F.Part.HitTest(HitX, HitY));
    CountRun(State, N);
}

} // namespace Zarn
