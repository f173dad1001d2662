// The text model: scanning, parsing and appending at the line cap, memory per line, and
// finding text in a full list.
#include "HeapBenchMain.h"
#include "IRCTags.h"
#include "ProcessMemory.h"
#include "SelectUnit.h"
#include "StandInOwner.h"
#include "Workload.h"
#include "ZarnCopy.h"
#include "ZarnFind.h"
#include "ZarnLines.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string_view>

namespace Zarn {
namespace {

void BM_StripCodes(benchmark::State& State) {
    const std::string Text = WorkloadText(static_cast<std::size_t>(State.range(0)) << 20);
    std::string Plain;
    for (auto _ : State) {
        StripCodes(Text, Plain);
        benchmark::DoNotOptimize(Plain.data());
    }
    State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Text.size()));
}
BENCHMARK(BM_StripCodes)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_Tokenizer(benchmark::State& State) {
    const std::string Text = WorkloadText(static_cast<std::size_t>(State.range(0)) << 20);
    for (auto _ : State) {
        TTokenizer Tokens(Text);
        std::size_t N = 0;
        while (!Tokens.Next().empty()) ++N;
        benchmark::DoNotOptimize(N);
    }
    State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Text.size()));
}
BENCHMARK(BM_Tokenizer)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The modern scan over the workload with modern codes between every 64 bytes of it,
// whole and cut-short hex colours among them: bytes per second stay flat from 1 to 10 MB.
void BM_ModernTokenizer(benchmark::State& State) {
    const std::string Work = WorkloadText(static_cast<std::size_t>(State.range(0)) << 20);
    const std::string Codes = "\x1D" "it\x1D \x04" "FF8000,102030hex\x04 \x04" "12345 \x11" "mono\x11 \x1E" "x\x1E ";
    std::string Text;
    for (std::size_t I = 0; I < Work.size(); I += 64) Text.append(Work, I, 64).append(Codes);
    std::string Plain;
    for (auto _ : State) {
        TTokenizer Tokens(Text, TCodeSet::Modern);
        std::size_t N = 0;
        while (!Tokens.Next().empty()) ++N;
        StripCodes(Text, Plain, TCodeSet::Modern);
        benchmark::DoNotOptimize(N);
        benchmark::DoNotOptimize(Plain.data());
    }
    State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Text.size()));
}
BENCHMARK(BM_ModernTokenizer)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// Add with a stand-in owner on a list already at the cap, so every Add also drops a line.
void BM_AddAtCap(benchmark::State& State) {
    const std::vector<std::string> Work = LoadWorkload();
    TQuietOwner Owner;
    TZarnLines Lines(&Owner);
    std::size_t I = 0;
    while (Lines.Count() < MaxLines - 1) Lines.Add(Work[I++ % Work.size()]);
    for (auto _ : State) Lines.Add(Work[I++ % Work.size()]);
    State.SetItemsProcessed(static_cast<int64_t>(State.iterations()));
}
BENCHMARK(BM_AddAtCap);

// Heap bytes held per line with 9,999 lines of the workload: the chat one (0) or the
// one with a line in five in another script or with emoji (1).
void BM_MemoryPerLine(benchmark::State& State) {
    const std::vector<std::string> Work = LoadWorkload(State.range(0) ? ZARN_BENCH_MIXED_DATA : ZARN_BENCH_DATA);
    for (auto _ : State) {
        const std::size_t Before = HeapInUse();
        const std::size_t RssBefore = Resident();
        TQuietOwner Owner;
        TZarnLines Lines(&Owner);
        int Parts = 0;
        for (std::size_t I = 0; Lines.Count() < MaxLines - 1; ++I)
            Parts += Lines.Items(Lines.Add(Work[I % Work.size()])).PartCount();
        const std::size_t After = HeapInUse();
        State.counters["bytes_per_line"] = static_cast<double>(After - Before) / Lines.Count();
        State.counters["RSS_bytes_per_line"] = static_cast<double>(Resident() - RssBefore) / Lines.Count();
        State.counters["parts_per_line"] = static_cast<double>(Parts) / Lines.Count();
        State.counters["sizeof_part"] = sizeof(TZarnPart);
        State.counters["sizeof_line"] = sizeof(TZarnLine);
        std::size_t Bytes = 0;
        for (int L = 0; L < Lines.Count(); ++L) Bytes += Work[static_cast<std::size_t>(L) % Work.size()].size();
        State.counters["text_bytes_per_line"] = static_cast<double>(Bytes) / Lines.Count();
        // What the parts hold of it once the codes are gone.
        std::size_t Held = 0;
        for (int L = 0; L < Lines.Count(); ++L)
            for (int P = 0; P < Lines.Items(L).PartCount(); ++P) Held += Lines.Items(L).Parts(P).TextView().size();
        State.counters["part_text_bytes_per_line"] = static_cast<double>(Held) / Lines.Count();
    }
}
BENCHMARK(BM_MemoryPerLine)->ArgName("mixed")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The heap a list holds once a line of 10 MB of bare colour codes (a part per byte) is
// gone, by Clear() or by the cap as later lines come, against an empty list's: the pools
// give their blocks back. Heap figures in bytes, each less what was in use before the list.
void BM_HeapAfterALongLineGoes(benchmark::State& State) {
    const bool ByCap = State.range(0) != 0;
    const std::string Codes(10u << 20, ircColor);
    for (auto _ : State) {
        const std::size_t Before = mallinfo2().uordblks;
        TQuietOwner Owner;
        TZarnLines Lines(&Owner, ByCap ? 3 : MaxLines);
        if (ByCap) Lines.Add("a short line before it");
        const std::size_t Empty = mallinfo2().uordblks - Before;
        Lines.Add(Codes);
        const std::size_t Full = mallinfo2().uordblks - Before;
        if (ByCap) {
            // Two more lines bring the list to the cap, which removes the first two.
            Lines.Add("a short line after it");
            Lines.Add("and another");
            Lines.Delete(0);
        } else {
            Lines.Clear();
        }
        const std::size_t Gone = mallinfo2().uordblks - Before;
        State.counters["heap_empty"] = static_cast<double>(Empty);
        State.counters["heap_full"] = static_cast<double>(Full);
        State.counters["heap_gone"] = static_cast<double>(Gone);
        State.counters["heap_left_over_empty"] = static_cast<double>(Gone) - static_cast<double>(Empty);
    }
    State.SetLabel(ByCap ? "removed by the cap" : "Clear()");
}
BENCHMARK(BM_HeapAfterALongLineGoes)->ArgNames({"by_cap"})->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// A full list of 9,999 lines of the workload: as added, holding their text alone, or with
// every part made and kept, as a host's reads of every part leave it.
void FillList(TZarnLines& Lines, bool Made) {
    const std::vector<std::string> Work = LoadWorkload();
    for (std::size_t I = 0; Lines.Count() < MaxLines - 1; ++I) Lines.Add(Work[I % Work.size()]);
    if (Made)
        for (int L = 0; L < Lines.Count(); ++L) (void)Lines.Items(L).Parts(0);
}

// The bytes of the parts' texts of the whole list.
std::int64_t TextBytes(const TZarnLines& Lines) {
    std::int64_t Bytes = 0;
    std::vector<std::string_view> Texts;
    for (int L = 0; L < Lines.Count(); ++L) {
        Lines.Items(L).ReadPartTexts(Texts);
        for (const std::string_view T : Texts) Bytes += static_cast<std::int64_t>(T.size());
    }
    return Bytes;
}

// One search through the full list that finds nothing, so every character is read:
// forward from the start, or backward from the end; case folded, or not.
void BM_FindThroughFullList(benchmark::State& State) {
    TQuietOwner Owner;
    TZarnLines Lines(&Owner);
    FillList(Lines, State.range(2) != 0);
    TFindFlags Flags;
    if (State.range(0) != 0) Flags += ffBackward;
    if (State.range(1) != 0) Flags += ffCaseSensitive;
    const TPartPos From = Flags.Contains(ffBackward) ? TPartPos{Lines.Count(), 0, 0} : TPartPos{};
    const std::int64_t Bytes = TextBytes(Lines);
    for (auto _ : State) benchmark::DoNotOptimize(FindText(Lines, "Quux frobnicates", From, Flags));
    State.SetBytesProcessed(State.iterations() * Bytes);
}
BENCHMARK(BM_FindThroughFullList)->ArgNames({"backward", "case", "made"})->Args({0, 0, 0})->Args({1, 0, 0})
    ->Args({0, 1, 0})->Args({0, 0, 1})->Unit(benchmark::kMillisecond);

// The plain text of the whole list, as a copy after select-all takes it.
void BM_CopyFullList(benchmark::State& State) {
    TQuietOwner Owner;
    TZarnLines Lines(&Owner);
    FillList(Lines, State.range(0) != 0);
    const std::int64_t Bytes = TextBytes(Lines);
    const TPosRange All = *AllRange(Lines);
    for (auto _ : State) benchmark::DoNotOptimize(CopyRangeText(Lines, All.First, All.Last));
    State.SetBytesProcessed(State.iterations() * Bytes);
}
BENCHMARK(BM_CopyFullList)->ArgName("made")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Zarn

int main(int argc, char** argv) { return Zarn::RunHeapBenchmarks(argc, argv); }
