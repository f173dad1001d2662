// Laying out and hit-testing one text run of n characters with the deterministic canvas:
// a pass must stay O(n log n) or better however the run is cut into rows.
#include "LaidOutLine.h"
#include "RunBench.h"
#include "TestCanvas.h"
#include "Utf8.h"

#include <benchmark/benchmark.h>

#include <string>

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

// A run with a TAB every 40 characters, tab stops every 8 characters and its rows starting
// where the first TAB ends: each row aligns the TABs ahead of it again, only as far as the
// row reaches, so the pass stays linear.
void BM_WrapTabbedRun(benchmark::State& State) {
    const int N = static_cast<int>(State.range(0));
    TRun F(N);
    std::string Text = RunOf(N);
    for (std::size_t I = 39; I < Text.size(); I += 40)
        if (static_cast<unsigned char>(Text[I]) < 0x80) Text[I] = '\t';
    F.Part.SetText(Text);
    const TLayoutContext Ctx{F.Canvas, F.RowHeight, F.Clip, {dfWordWrap, dfDontDraw}, {}, {}, 0, 0, {},
                             TIndent{-1, 8 * F.Canvas.Advance(), F.Canvas.Advance()}, nullptr};
    for (auto _ : State) {
        TPoint Pen{0, 0};
        F.Line.Draw(Ctx, Pen);
        benchmark::DoNotOptimize(Pen.Y);
    }
    CountRun(State, N);
}
BENCHMARK(BM_WrapTabbedRun)->Apply(RunLengths);

void BM_HitTestRun(benchmark::State& State) { HitTestRun<TRun>(State); }
BENCHMARK(BM_HitTestRun)->Apply(RunLengths);

// Rows that end between words: each row adds a search of the break positions.
void BM_WordWrapRun(benchmark::State& State) { WrapRun<TRun>(State, {dfWordBreak}); }
BENCHMARK(BM_WordWrapRun)->Apply(RunLengths);

void BM_WordHitTestRun(benchmark::State& State) { HitTestRun<TRun>(State, {dfWordBreak}); }
BENCHMARK(BM_WordHitTestRun)->Apply(RunLengths);

// One word as long as the run: no break fits, every row falls back to any character.
void BM_WordWrapOneWordRun(benchmark::State& State) {
    const int N = static_cast<int>(State.range(0));
    TRun F(N);
    F.Part.SetText(std::string(static_cast<std::size_t>(N), 'w'));
    for (auto _ : State) {
        F.Draw({dfWordWrap, dfWordBreak, dfDontDraw});
        benchmark::DoNotOptimize(F.Y);
    }
    CountRun(State, N);
}
BENCHMARK(BM_WordWrapOneWordRun)->Apply(RunLengths);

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

// A wrapped line's layout moved to other rows, as a pass does for a line that only
// changed place: the rows it reads move, its pieces stay as they are, at any length.
void BM_MoveWrappedLine(benchmark::State& State) {
    const int N = static_cast<int>(State.range(0));
    TRun F(N);
    TPoint Pen{0, 0};
    const TLayoutContext Ctx{F.Canvas, F.RowHeight, F.Clip, {dfWordWrap}, {}, {}, 0, 0, {}, {}, nullptr, false, {}};
    F.Line.Draw(Ctx, Pen);
    int Top = 0;
    for (auto _ : State) {
        Top = Top == 0 ? 160 : 0;
        Pen = TPoint{0, Top};
        if (!TLaidOutLine::Move(F.Line, Ctx, Pen)) State.SkipWithError("the layout did not move");
        benchmark::DoNotOptimize(Pen);
    }
    CountRun(State, N);
}
BENCHMARK(BM_MoveWrappedLine)->Apply(RunLengths);

// A run of N characters in another script: Arabic words, or emoji sequences (a woman
// technologist, three characters, and a space), measured as clusters and painted in
// ordered, shaped runs.
std::string ScriptRun(int N, bool Emoji) {
    const std::string Unit = Emoji ? "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB "
                                   : "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 ";
    std::string Text;
    while (CharCount(Text) < N) Text += Unit;
    return std::string(CutChars(Text, 1, N));
}

// Laying the run out, painting it, and a hit on its last row, each a whole pass.
void BM_ScriptRun(benchmark::State& State) {
    const int N = static_cast<int>(State.range(0));
    const bool Emoji = State.range(1) != 0;
    TRun F(1);
    F.Part.SetText(ScriptRun(N, Emoji));
    for (auto _ : State) {
        F.Canvas.Ops.clear();
        F.Draw({dfWordWrap, dfWordBreak});
        benchmark::DoNotOptimize(F.Part.HitTest(F.X - 1, F.Y + 1));
    }
    CountRun(State, N);
}
BENCHMARK(BM_ScriptRun)->ArgNames({"n", "emoji"})->ArgsProduct({{1000, 10000, 100000}, {0, 1}});

// A line of about N characters of Arabic that colour codes cut into parts, each part
// holding a Latin phrase that the next code cuts in two: every row of the wrapped line
// is put in order across its parts. Laid out and painted, then a hit on its last row.
void BM_CodedArabicLine(benchmark::State& State) {
    const int N = static_cast<int>(State.range(0));
    const std::string Word = "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 ";
    std::string Text;
    for (int Chars = 0; Chars < N; Chars += 8 * 6 + 8) {
        for (int I = 0; I < 8; ++I) Text += Word;
        Text += "abc \x03" "4def\x03 ";
    }
    TRun F(1);
    TZarnLine& Line = F.Lines.Items(F.Lines.Add(Text));
    for (auto _ : State) {
        F.Canvas.Ops.clear();
        int X = 0;
        int Y = 0;
        Line.Draw(F.Canvas, X, Y, F.RowHeight, F.Clip, {dfWordWrap, dfWordBreak});
        const int HitY = Y - F.RowHeight / 2;
        TZarnPart* Hit = Line.PartAt(1, HitY);
        benchmark::DoNotOptimize(Hit ? Hit->HitTest(1, HitY) : 0);
    }
    CountRun(State, N);
}
BENCHMARK(BM_CodedArabicLine)->Apply(RunLengths);

} // namespace
} // namespace Zarn

BENCHMARK_MAIN();
