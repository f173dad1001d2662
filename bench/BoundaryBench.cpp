// Clusters, line breaks and bidirectional runs on long runs of Arabic and of emoji
// sequences: the time per character stays flat as the run grows (linear).
#include "BidiParagraph.h"
#include "GraphemeBreaks.h"
#include "LineBreaks.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace Zarn {
namespace {

// Arabic words with their spaces, N characters.
std::string ArabicRun(int N) {
    const std::string Words[] = {"\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", "\xD8\xA8\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA7\xD9\x84\xD9\x85",
                                 "\xD9\x83\xD9\x8A\xD9\x81", "\xD8\xAD\xD8\xA7\xD9\x84\xD9\x83\xD8\x9F"};
    std::string Out;
    int Chars = 0;
    for (int I = 0; Chars < N; ++I) {
        const std::string& W = Words[I % 4];
        Out += W;
        Out += ' ';
        Chars += static_cast<int>(W.size() / 2) + 1;
    }
    return Out;
}

// N emoji sequences: ZWJ families, skin tones, flags and keycaps in turn.
std::string EmojiRun(int N) {
    const std::string Sequences[] = {
        "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB",
        "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7\xE2\x80\x8D\xF0\x9F\x91\xA6",
        "\xF0\x9F\x91\x8B\xF0\x9F\x8F\xBD", "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", "1\xEF\xB8\x8F\xE2\x83\xA3"};
    std::string Out;
    for (int I = 0; I < N; ++I) Out += Sequences[I % 5];
    return Out;
}

std::string RunFor(const benchmark::State& State) {
    return State.range(0) == 0 ? ArabicRun(static_cast<int>(State.range(1))) : EmojiRun(static_cast<int>(State.range(1)));
}

void Sizes(benchmark::internal::Benchmark* B) {
    B->ArgNames({"emoji", "n"});
    for (int N : {25000, 50000, 100000}) B->Args({0, N});
    for (int N : {5000, 10000, 20000}) B->Args({1, N});
    B->Unit(benchmark::kMicrosecond);
}

void BM_GraphemeBreaks(benchmark::State& State) {
    const std::string Text = RunFor(State);
    TGraphemeBreaks Breaks;
    std::vector<int> Bounds;
    for (auto _ : State) {
        Breaks.Find(Text, Bounds);
        benchmark::DoNotOptimize(Bounds.data());
    }
    State.SetItemsProcessed(State.iterations() * State.range(1));
}
BENCHMARK(BM_GraphemeBreaks)->Apply(Sizes);

void BM_LineBreaks(benchmark::State& State) {
    const std::string Text = RunFor(State);
    TLineBreaks Breaks;
    std::vector<TLineBreak> Found;
    for (auto _ : State) {
        Breaks.Find(Text, Found);
        benchmark::DoNotOptimize(Found.data());
    }
    State.SetItemsProcessed(State.iterations() * State.range(1));
}
BENCHMARK(BM_LineBreaks)->Apply(Sizes);

// The paragraph's levels, then its runs row by row, rows of 80 characters.
void BM_BidiRows(benchmark::State& State) {
    const std::string Text = RunFor(State);
    TBidiParagraph Paragraph;
    std::vector<TBidiRun> Runs;
    for (auto _ : State) {
        Paragraph.Set(Text, TTextDirection::Auto);
        for (int From = 0; From < Paragraph.CharCount(); From += 80) {
            Paragraph.VisualRuns(From, std::min(From + 80, Paragraph.CharCount()), Runs);
            benchmark::DoNotOptimize(Runs.data());
        }
    }
    State.SetItemsProcessed(State.iterations() * State.range(1));
}
BENCHMARK(BM_BidiRows)->Apply(Sizes);

} // namespace
} // namespace Zarn

BENCHMARK_MAIN();
