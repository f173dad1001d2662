// The line list alone at the cap: a million appends of the workload (see Soak.h).
#include "HeapBenchMain.h"
#include "Soak.h"
#include "StandInOwner.h"
#include "Workload.h"
#include "ZarnLines.h"

namespace Zarn {
namespace {

void BM_SoakModelAtCap(benchmark::State& State) {
    const std::vector<std::string> Work = LoadWorkload();
    for (auto _ : State) {
        TQuietOwner Owner;
        TZarnLines Lines(&Owner);
        std::size_t Next = 0;
        while (Lines.Count() < MaxLines - 1) Lines.Add(Work[Next++ % Work.size()]);
        Soak(State, [&] { Lines.Add(Work[Next++ % Work.size()]); });
    }
}
BENCHMARK(BM_SoakModelAtCap)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace Zarn

int main(int argc, char** argv) { return Zarn::RunHeapBenchmarks(argc, argv); }
