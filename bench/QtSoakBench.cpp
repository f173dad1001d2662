// The control at the cap, offscreen with the Qt canvas: a million appends of the workload,
// each repainting as a host's Add does (see Soak.h); plain, and with a screen reader's
// interface attached, which must keep memory as flat and cost at most twice as much.
#include "QtBenchMain.h"
#include "Soak.h"
#include "TZarnMemo.h"
#include "Workload.h"

#include <QAccessible>

namespace Zarn {
namespace {

void BM_SoakControlAtCap(benchmark::State& State) {
    const std::vector<std::string> Work = LoadWorkload();
    for (auto _ : State) {
        TZarnMemo Memo;
        Memo.resize(640, 480);
        Memo.SetStickText(stBottom);
        // Kept for the whole run, as a screen reader keeps it; it reads the text once.
        if (State.range(0)) {
            QAccessibleInterface* Reader = QAccessible::queryAccessibleInterface(&Memo);
            benchmark::DoNotOptimize(Reader->textInterface()->characterCount());
        }
        std::size_t Next = 0;
        while (Memo.Lines().Count() < MaxLines - 1) Memo.Lines().Add(Work[Next++ % Work.size()]);
        Soak(State, [&] { Memo.Lines().Add(Work[Next++ % Work.size()]); });
    }
}
BENCHMARK(BM_SoakControlAtCap)->Arg(0)->Arg(1)->ArgName("reader")->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace Zarn

int main(int argc, char** argv) {
    // Large blocks on the heap too, so that the heap figure counts every block.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    return Zarn::RunQtBenchmarks(argc, argv);
}
