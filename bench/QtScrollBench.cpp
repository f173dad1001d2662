// Reading history: from the top of 9,999 wrapped chat lines to the bottom, a page at a
// time (the Page Down key) and three lines at a time (wheel notches), every step's frame
// flushed to the X server, beside QPlainTextEdit doing the same in the same process.
// Reports CPU of the process and of the X server per step. Without a display the
// program starts its own Xvfb.
#include "OwnXvfb.h"
#include "QtPeerSide.h"
#include "TZarnMemo.h"
#include "Workload.h"
#include "ZarnLines.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Zarn;

constexpr int BenchWidth = 770;
constexpr int BenchHeight = 331;
// Far more than either side needs to reach the bottom; a side that never gets there stops.
constexpr int MaxSteps = 20000;

using TWorkload = std::vector<std::string>;

TOwnXvfb OwnServer;

enum class TStep { Page, Wheel };

void Send(QWidget& To, TStep Step) {
    if (Step == TStep::Page) {
        QKeyEvent Key(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QApplication::sendEvent(&To, &Key);
        return;
    }
    const QPointF At(To.width() / 2.0, To.height() / 2.0);
    QWheelEvent Wheel(At, To.mapToGlobal(At), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&To, &Wheel);
}

// The control as a chat window scrolled back to its first line.
struct TMemoSide {
    TZarnMemo Memo;
    explicit TMemoSide(const TWorkload& Lines) {
        Memo.resize(BenchWidth, BenchHeight);
        Memo.SetDrawFlags(TDrawFlags{dfWordWrap});
        for (int I = 0; I < MaxLines; ++I) Memo.Lines().Add(Lines[std::size_t(I) % Lines.size()]);
    }
    void ToTop() { Memo.VertScrollBar()->setValue(0); }
    QWidget& Window() { return Memo; }
    QWidget& Target() { return Memo; }
    QWidget& Painted() { return Memo; }
    bool AtBottom() const { return Memo.VertScrollBar()->value() == Memo.VertScrollBar()->maximum(); }
};

// The same lines in QPlainTextEdit as HTML, wrapped at the widget's width, at its top.
struct TPlainTextEditSide {
    QPlainTextEdit Edit;
    explicit TPlainTextEditSide(const TWorkload& Lines) {
        Edit.setReadOnly(true);
        Edit.setMaximumBlockCount(MaxLines);
        Edit.resize(BenchWidth, BenchHeight);
        for (int I = 0; I < MaxLines; ++I) Edit.appendHtml(ToHtml(Lines[std::size_t(I) % Lines.size()]));
    }
    // The cursor too, or the edit would scroll back to it at the end.
    void ToTop() {
        Edit.moveCursor(QTextCursor::Start);
        Edit.verticalScrollBar()->setValue(0);
    }
    QWidget& Window() { return Edit; }
    QWidget& Target() { return Edit; }
    QWidget& Painted() { return *Edit.viewport(); }
    bool AtBottom() const { return Edit.verticalScrollBar()->value() == Edit.verticalScrollBar()->maximum(); }
};

template <class TSide>
[[gnu::noinline]] int ScrollLoop(TSide& Side, TStep Step) {
    int Steps = 0;
    while (!Side.AtBottom() && Steps < MaxSteps) {
        Send(Step == TStep::Page ? Side.Target() : Side.Painted(), Step);
        QApplication::processEvents();
        ++Steps;
    }
    return Steps;
}

template <class TSide>
void Scroll(benchmark::State& State, const TWorkload& Lines, TStep Step) {
    for (auto _ : State) {
        TSide Side(Lines);
        ShowAndExpose(Side.Window());
        Side.Window().setFocus();
        // Shown first: the edit's range is known only once it is laid out at its size.
        Side.ToTop();
        QApplication::processEvents();
        if (Side.AtBottom()) State.SkipWithError("the view did not start at its top");
        TPaintCounter Counter;
        Side.Painted().installEventFilter(&Counter);
        const double Cpu = ProcessCpuSeconds();
        const double ServerCpu = OwnServer.CpuSeconds();
        const auto Start = std::chrono::steady_clock::now();
        const int Steps = ScrollLoop(Side, Step);
        State.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count());
        if (!Side.AtBottom()) State.SkipWithError("the bottom was not reached");
        const double PerStep = 1e6 / std::max(Steps, 1);
        State.counters["steps"] = Steps;
        State.counters["CPU_us/step"] = (ProcessCpuSeconds() - Cpu) * PerStep;
        if (OwnServer.Running()) State.counters["X_us/step"] = (OwnServer.CpuSeconds() - ServerCpu) * PerStep;
        State.counters["frames"] = Counter.Paints;
    }
}

} // namespace

int main(int argc, char** argv) {
    OwnServer.StartIfNoDisplay();
    {
        QApplication App(argc, argv);
        benchmark::Initialize(&argc, argv);
        const TWorkload Lines = LoadWorkload();
        if (Lines.empty()) return 1;
        const auto Mode = [&](const char* Name, auto Fn, TStep Step) {
            benchmark::RegisterBenchmark(Name, Fn, Lines, Step)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
        };
        Mode("PageDown/Memo", Scroll<TMemoSide>, TStep::Page);
        Mode("PageDown/PlainTextEdit", Scroll<TPlainTextEditSide>, TStep::Page);
        Mode("Wheel/Memo", Scroll<TMemoSide>, TStep::Wheel);
        Mode("Wheel/PlainTextEdit", Scroll<TPlainTextEditSide>, TStep::Wheel);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    return 0;
}
