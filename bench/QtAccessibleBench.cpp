// The control with a screen reader's interface attached, beside the same work without:
// an Add at the cap, Clear() of a full list, the text pieces a reader steps through on a
// full list, and the box of one character of a long wrapped line.
#include "QtBenchMain.h"
#include "TZarnMemo.h"
#include "Workload.h"
#include "ZarnLines.h"

#include <QAccessible>

#include <chrono>
#include <cstdint>
#include <memory>
#include <random>

namespace Zarn {
namespace {

// A control at the cap; with Reader, its interface is asked for and kept, as a screen
// reader does.
struct TFullControl {
    explicit TFullControl(bool Reader, const std::vector<std::string>& Work) {
        Memo.resize(640, 480);
        Memo.SetStickText(stBottom);
        if (Reader) Interface = QAccessible::queryAccessibleInterface(&Memo);
        while (Memo.Lines().Count() < MaxLines - 1) Memo.Lines().Add(Work[Next++ % Work.size()]);
        // The reader has read the text once.
        if (Interface) benchmark::DoNotOptimize(Interface->textInterface()->characterCount());
    }
    TZarnMemo Memo;
    QAccessibleInterface* Interface = nullptr;
    std::size_t Next = 0;
};

void BM_AddAtCap(benchmark::State& State) {
    const std::vector<std::string> Work = LoadWorkload();
    TFullControl Full(State.range(0) != 0, Work);
    for (auto _ : State) Full.Memo.Lines().Add(Work[Full.Next++ % Work.size()]);
    State.SetLabel(State.range(0) ? "reader" : "plain");
}
BENCHMARK(BM_AddAtCap)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ClearFullList(benchmark::State& State) {
    const std::vector<std::string> Work = LoadWorkload();
    for (auto _ : State) {
        State.PauseTiming();
        auto Full = std::make_unique<TFullControl>(State.range(0) != 0, Work);
        State.ResumeTiming();
        Full->Memo.Lines().Clear();
        State.PauseTiming();
        Full.reset();
        State.ResumeTiming();
    }
    State.SetLabel(State.range(0) ? "reader" : "plain");
}
BENCHMARK(BM_ClearFullList)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

// One call of textAtOffset, textBeforeOffset and textAfterOffset each at a random offset
// of a full list, with the boundary kind given.
void BM_TextPiecesOnAFullList(benchmark::State& State) {
    const std::vector<std::string> Work = LoadWorkload();
    TFullControl Full(true, Work);
    QAccessibleTextInterface* Text = Full.Interface->textInterface();
    const auto Type = static_cast<QAccessible::TextBoundaryType>(State.range(0));
    std::mt19937 Random(7);
    std::uniform_int_distribution<int> Offset(-1, Text->characterCount());
    int Start = 0;
    int End = 0;
    for (auto _ : State) {
        const int At = Offset(Random);
        benchmark::DoNotOptimize(Text->textAtOffset(At, Type, &Start, &End));
        benchmark::DoNotOptimize(Text->textBeforeOffset(At, Type, &Start, &End));
        benchmark::DoNotOptimize(Text->textAfterOffset(At, Type, &Start, &End));
    }
    const char* Names[] = {"char", "word", "sentence", "paragraph", "line", "none"};
    State.SetLabel(Names[State.range(0)]);
}
BENCHMARK(BM_TextPiecesOnAFullList)
    ->DenseRange(QAccessible::CharBoundary, QAccessible::NoBoundary)
    ->Unit(benchmark::kMicrosecond);

// The box of a character in the middle of the rows shown of a wrapped line, by the
// line's length.
void BM_CharacterRectOfALongWrappedLine(benchmark::State& State) {
    TZarnMemo Memo;
    Memo.resize(640, 480);
    Memo.SetDrawFlags(TDrawFlags{dfWordWrap});
    Memo.Lines().Clear();
    std::string Long;
    while (Long.size() < static_cast<std::size_t>(State.range(0))) Long += "lorem ipsum dolor sit amet ";
    Long.resize(static_cast<std::size_t>(State.range(0)));
    Memo.Lines().Add(Long);
    QAccessibleTextInterface* Text = QAccessible::queryAccessibleInterface(&Memo)->textInterface();
    const int Offset = 600; // on a row in view
    if (Text->characterRect(Offset).isEmpty()) State.SkipWithError("the character has no box");
    for (auto _ : State) benchmark::DoNotOptimize(Text->characterRect(Offset));
    State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_CharacterRectOfALongWrappedLine)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMicrosecond);

// The same for a character on the last row of a wrapped Arabic line, whose rows are put
// in the order they read, the control at the bottom, by the line's length in characters.
void BM_CharacterRectAtTheEndOfALongArabicLine(benchmark::State& State) {
    TZarnMemo Memo;
    Memo.resize(640, 480);
    Memo.SetDrawFlags(TDrawFlags{dfWordWrap});
    Memo.SetStickText(stBottom);
    Memo.Lines().Clear();
    std::string Long;
    for (std::int64_t I = 0; I < State.range(0); I += 6) Long += "\u0645\u0631\u062D\u0628\u0627 "; // a word of five letters and a space
    Memo.Lines().Add(Long);
    QAccessibleTextInterface* Text = QAccessible::queryAccessibleInterface(&Memo)->textInterface();
    const int Offset = Text->characterCount() - 3; // on the last row
    if (Text->characterRect(Offset).isEmpty()) State.SkipWithError("the character has no box");
    for (auto _ : State) benchmark::DoNotOptimize(Text->characterRect(Offset));
    State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_CharacterRectAtTheEndOfALongArabicLine)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Zarn

int main(int argc, char** argv) { return Zarn::RunQtBenchmarks(argc, argv); }
