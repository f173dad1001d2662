// A hover and a drag over a line of 10 MB wrapped over many rows, offscreen with the Qt
// canvas and a frame after every event: the CPU time of the whole gesture.
#include "QtBenchMain.h"
#include "TZarnMemo.h"
#include "ZarnLines.h"

#include <QMouseEvent>

#include <string>

namespace Zarn {
namespace {

void Send(TZarnMemo& Memo, QEvent::Type Type, QPoint P, Qt::MouseButton Button, Qt::MouseButtons Buttons) {
    QMouseEvent Event(Type, P, Memo.mapToGlobal(P), Button, Buttons, {});
    QApplication::sendEvent(&Memo, &Event);
    // The frame that shows it.
    benchmark::DoNotOptimize(Memo.Image().constBits());
}

void BM_HoverAndDragOverA10MBWrappedLine(benchmark::State& State) {
    TZarnMemo Memo;
    Memo.setAttribute(Qt::WA_DontShowOnScreen);
    Memo.resize(770, 331);
    Memo.SetDrawFlags(TDrawFlags{dfWordWrap});
    Memo.show();
    Memo.Lines().Clear();
    std::string Long;
    while (Long.size() < 10'000'000) Long += "lorem ipsum dolor sit amet ";
    Memo.Lines().Add(Long);
    benchmark::DoNotOptimize(Memo.Image().constBits());
    const TRect Clip = Memo.Lines().Items(0).DrawClip();
    const QPoint Start(Clip.Left + 2, Clip.Top + 2);
    for (auto _ : State) {
        for (int I = 1; I <= 3; ++I) Send(Memo, QEvent::MouseMove, Start + QPoint(40 * I, 10 * I), Qt::NoButton, {});
        Send(Memo, QEvent::MouseButtonPress, Start, Qt::LeftButton, Qt::LeftButton);
        for (int I = 1; I <= 4; ++I)
            Send(Memo, QEvent::MouseMove, QPoint(Clip.Left + 150 * I, Clip.Top + 60 * I), Qt::NoButton, Qt::LeftButton);
        Send(Memo, QEvent::MouseButtonRelease, QPoint(Clip.Left + 600, Clip.Top + 240), Qt::LeftButton, {});
    }
}
BENCHMARK(BM_HoverAndDragOverA10MBWrappedLine)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Zarn

int main(int argc, char** argv) { return Zarn::RunQtBenchmarks(argc, argv); }
