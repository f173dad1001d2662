// What a part costs in the list: heap bytes per colour, style and empty part of one line,
// and the whole cost of a line of 10 MB of bare colour codes (one part per byte).
#include "HeapBenchMain.h"
#include "IRCTags.h"
#include "StandInOwner.h"
#include "ZarnLines.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

namespace Zarn {
namespace {

// Each code is a token of its own and so a part of its own.
struct TKind {
    const char* Name;
    char Code;
    TPartKind Kind;
};
constexpr TKind Kinds[] = {
    {"colour", ircColor, pkColor},
    {"style", ircBold, pkStyle},
    {"empty", ircLinkEnd, pkNone},
};

// Heap bytes the list holds after one line of Bytes codes, per part and in all.
void MeasureLine(benchmark::State& State, const TKind& Kind, std::size_t Bytes) {
    const std::string Text(Bytes, Kind.Code);
    for (auto _ : State) {
        TQuietOwner Owner;
        TZarnLines Lines(&Owner);
        const std::size_t Before = mallinfo2().uordblks;
        const TZarnLine& Line = Lines.Items(Lines.Add(Text));
        const std::size_t After = mallinfo2().uordblks;
        if (static_cast<std::size_t>(Line.PartCount()) != Bytes || Line.Parts(0).Kind() != Kind.Kind)
            State.SkipWithError("the codes did not give one part each of the kind");
        State.counters["bytes_per_part"] = static_cast<double>(After - Before) / Line.PartCount();
        State.counters["total_MB"] = static_cast<double>(After - Before) / (1 << 20);
    }
    State.counters["sizeof_part"] = sizeof(TZarnPart);
    State.SetLabel(Kind.Name);
}

void BM_PartCost(benchmark::State& State) {
    MeasureLine(State, Kinds[State.range(0)], 100000);
}
BENCHMARK(BM_PartCost)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TenMegabytesOfBareColourCodes(benchmark::State& State) {
    MeasureLine(State, Kinds[0], 10u << 20);
}
BENCHMARK(BM_TenMegabytesOfBareColourCodes)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace Zarn

int main(int argc, char** argv) { return Zarn::RunHeapBenchmarks(argc, argv); }
