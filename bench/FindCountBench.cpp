// Appending to a full view while a search is on: the count of matches kept up to date by
// counting the new line alone, beside no search and beside counting the whole list again.
#include "FakeViewHost.h"
#include "TestCanvas.h"
#include "Workload.h"
#include "ZarnFindCount.h"
#include "ZarnLines.h"
#include "ZarnView.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace Zarn {
namespace {

// A word the workload holds now and then, so that lines with and without matches come.
constexpr std::string_view Needle = "the";

enum TSearch { NoSearch = 0, CountKept = 1, CountedAgain = 2 };

// Each iteration appends one line at the cap (so one line also goes) to a view of 9,999
// lines sticking to the bottom, on the deterministic canvas.
void BM_AppendWithFindActive(benchmark::State& State) {
    const std::vector<std::string> Work = LoadWorkload();
    TFakeViewHost Host;
    TTestCanvas Canvas(8, 13);
    TZarnView View(Host, Canvas);
    Host.View = &View;
    Host.Height = 412;
    View.SetStickText(stBottom);
    std::size_t I = 0;
    while (View.Lines().Count() < MaxLines - 1) View.Lines().Add(Work[I++ % Work.size()]);
    const auto Search = static_cast<TSearch>(State.range(0));
    if (Search == CountKept) View.Find(Needle, TPartPos{});
    TFindCount Again;
    for (auto _ : State) {
        View.Lines().Add(Work[I++ % Work.size()]);
        Canvas.Ops.clear();
        // What a count without upkeep costs: the whole list searched after each line.
        if (Search == CountedAgain) Again.Start(View.Lines(), Needle, {});
        benchmark::DoNotOptimize(View.MatchCount() + Again.Total());
    }
    State.counters["matches"] = Search == CountedAgain ? Again.Total() : View.MatchCount();
    State.SetItemsProcessed(static_cast<int64_t>(State.iterations()));
}
BENCHMARK(BM_AppendWithFindActive)->ArgName("search")->Arg(NoSearch)->Arg(CountKept)->Arg(CountedAgain)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Zarn

BENCHMARK_MAIN();
