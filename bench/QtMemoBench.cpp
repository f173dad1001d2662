// The control as the user sees it, beside QPlainTextEdit doing the same work in the same
// process: a capped chat flood with every line flushed to the X server, and with a frame
// every 16 ms; a frame of the unchanged window flushed, and one painted whole; the passes
// alone without a flush; one drag move over a long wrapped part; memory per line. Without
// a display the program starts its own Xvfb.
#include "IRCTags.h"
#include "OwnXvfb.h"
#include "QtPeerSide.h"
#include "TZarnMemo.h"
#include "Workload.h"
#include "ZarnLine.h"
#include "ZarnLines.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWindow>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Zarn;

int BenchWidth = 770;
int BenchHeight = 331;

using TWorkload = std::vector<std::string>;

TOwnXvfb OwnServer;
int LinesPerRun[2] = {10000, 30000}; // every line on screen, 60 Hz frames

// The control as a chat window: wrapped, sticking to the bottom, full to the cap.
struct TMemoSide {
    TZarnMemo Memo;
    const TWorkload& Lines;
    explicit TMemoSide(const TWorkload& L) : Lines(L) {
        Memo.resize(BenchWidth, BenchHeight);
        Memo.SetDrawFlags(TDrawFlags{dfWordWrap});
        Memo.SetStickText(stBottom);
        for (int I = 0; I < MaxLines; ++I) Add(std::size_t(I));
    }
    void Add(std::size_t I) { Memo.Lines().Add(Lines[I % Lines.size()]); }
    QWidget& Painted() { return Memo; }
    // A pass that keeps every layout, over a picture that shows none of them.
    void ForgetPicture() {
        Memo.View().ForgetPicture();
        Memo.View().Paint();
    }
};

// The same with QPlainTextEdit: the lines as HTML, capped alike, kept at the bottom.
struct TPlainTextEditSide {
    QPlainTextEdit Edit;
    std::vector<QString> Html;
    explicit TPlainTextEditSide(const TWorkload& Lines) {
        for (const std::string& Line : Lines) Html.push_back(ToHtml(Line));
        Edit.setReadOnly(true);
        Edit.setMaximumBlockCount(MaxLines);
        Edit.resize(BenchWidth, BenchHeight);
        for (int I = 0; I < MaxLines; ++I) Add(std::size_t(I));
    }
    void Add(std::size_t I) {
        Edit.appendHtml(Html[I % Html.size()]);
        Edit.verticalScrollBar()->setValue(Edit.verticalScrollBar()->maximum());
    }
    QWidget& Painted() { return *Edit.viewport(); }
    void ForgetPicture() {}
};

enum TFlush { flEveryLine, flFrames };

// The timed loop, apart so that a profiler can collect it alone.
template <class TSide>
[[gnu::noinline]] void FloodLoop(TSide& Side, int N, TFlush Flush) {
    using Clock = std::chrono::steady_clock;
    auto NextFrame = Clock::now() + std::chrono::milliseconds(16);
    for (int I = 0; I < N; ++I) {
        Side.Add(std::size_t(MaxLines + I));
        if (Flush == flEveryLine) {
            QApplication::processEvents();
        } else if (Clock::now() >= NextFrame) {
            QApplication::processEvents();
            NextFrame = Clock::now() + std::chrono::milliseconds(16);
        }
    }
    QApplication::processEvents();
}

// Appends the lines after the ones held, flushing after every line or every 16 ms, and
// reports wall time, CPU of the process and of the X server, and the frames painted.
template <class TSide>
void Flood(benchmark::State& State, const TWorkload& Lines, TFlush Flush) {
    using Clock = std::chrono::steady_clock;
    const int N = LinesPerRun[Flush];
    for (auto _ : State) {
        TSide Side(Lines);
        ShowAndExpose(*Side.Painted().window());
        TPaintCounter Counter;
        Side.Painted().installEventFilter(&Counter);
        const double Cpu = ProcessCpuSeconds();
        const double ServerCpu = OwnServer.CpuSeconds();
        const auto Start = Clock::now();
        FloodLoop(Side, N, Flush);
        const double Wall = std::chrono::duration<double>(Clock::now() - Start).count();
        State.SetIterationTime(Wall);
        const double PerLine = 1e6 / N;
        State.counters["lines/s"] = N / Wall;
        State.counters["CPU_us/line"] = (ProcessCpuSeconds() - Cpu) * PerLine;
        if (OwnServer.Running()) State.counters["X_us/line"] = (OwnServer.CpuSeconds() - ServerCpu) * PerLine;
        State.counters["frames"] = Counter.Paints;
        State.counters["lines"] = N;
    }
}

// Repaints the window full to the cap Frames times, each frame flushed to the X server,
// and reports process and X server CPU per frame. Whole: every line painted anew at each
// frame (the control's picture forgotten first; the peer paints whole anyway); otherwise
// the unchanged window, what any frame costs at the least.
template <class TSide>
void Repaint(benchmark::State& State, const TWorkload& Lines, bool Whole) {
    constexpr int Frames = 1000;
    for (auto _ : State) {
        TSide Side(Lines);
        ShowAndExpose(*Side.Painted().window());
        const double Cpu = ProcessCpuSeconds();
        const double ServerCpu = OwnServer.CpuSeconds();
        const auto Start = std::chrono::steady_clock::now();
        for (int I = 0; I < Frames; ++I) {
            if (Whole) Side.ForgetPicture();
            Side.Painted().repaint();
            QApplication::processEvents();
        }
        State.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count());
        State.counters["CPU_us/frame"] = (ProcessCpuSeconds() - Cpu) * 1e6 / Frames;
        if (OwnServer.Running()) State.counters["X_us/frame"] = (OwnServer.CpuSeconds() - ServerCpu) * 1e6 / Frames;
    }
}

// Appending with each pass painted into the control's image at once, but never flushed
// to a window: the cost of the passes alone.
void MemoAppendPaintedWithoutFlush(benchmark::State& State, const TWorkload& Lines) {
    TZarnMemo Memo;
    Memo.resize(BenchWidth, BenchHeight);
    Memo.SetStickText(stBottom);
    Memo.show();
    QApplication::processEvents();
    std::size_t I = 0;
    for (auto _ : State) {
        Memo.Lines().Add(Lines[I++ % Lines.size()]);
        benchmark::DoNotOptimize(Memo.Image().constBits());
    }
    State.counters["lines/s"] = benchmark::Counter(double(State.iterations()), benchmark::Counter::kIsRate);
}

// One move of a drag over a part of 10,000 characters wrapped over many rows: the hit
// test and the painting pass that shows the highlight, in the picture handed out (Image)
// or in the window's next frame, flushed.
void MemoDragMove(benchmark::State& State, bool Image) {
    TZarnMemo Memo;
    Memo.resize(BenchWidth, BenchHeight);
    Memo.SetDrawFlags(TDrawFlags{dfWordWrap});
    Memo.show();
    Memo.Lines().Clear();
    std::string Long;
    while (Long.size() < 10000) Long += "lorem ipsum dolor sit amet ";
    Long.resize(10000);
    Memo.Lines().Add(Long);
    QApplication::processEvents();
    const TRect Clip = Memo.Lines().Items(0).DrawClip();
    const QPoint Start(Clip.Left + 2, Clip.Top + 2);
    const QPoint Ends[2] = {QPoint(Clip.Right - 20, Clip.Bottom - 30), QPoint(Clip.Left + 300, Clip.Bottom - 60)};
    QMouseEvent Down(QEvent::MouseButtonPress, Start, Memo.mapToGlobal(Start), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&Memo, &Down);
    int K = 0;
    for (auto _ : State) {
        const QPoint P = Ends[K++ & 1];
        QMouseEvent Move(QEvent::MouseMove, P, Memo.mapToGlobal(P), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&Memo, &Move);
        if (Image)
            benchmark::DoNotOptimize(Memo.Image().constBits());
        else
            QApplication::processEvents();
    }
    if (!Memo.Selection().FSelecting) State.SkipWithError("the moves did not select");
}

// Loads what the process shares among its widgets (the font database and every font the
// workload needs, the first window's connection), so that neither side's figures count it.
void WarmUpOnce(const TWorkload& Lines) {
    static bool Done = false;
    if (std::exchange(Done, true)) return;
    TZarnMemo Memo;
    QPlainTextEdit Edit;
    for (QWidget* W : {static_cast<QWidget*>(&Memo), static_cast<QWidget*>(&Edit)}) {
        W->resize(BenchWidth, BenchHeight);
        ShowAndExpose(*W);
    }
    // Every line once, so that every font the workload needs is loaded.
    for (std::size_t I = 0; I < Lines.size(); ++I) {
        Memo.Lines().Add(Lines[I]);
        Edit.appendHtml(ToHtml(Lines[I]));
        if (I % 64 == 0) QApplication::processEvents();
    }
}

// Heap bytes per line with 9,999 lines of the workload held; Shown: in a window on the
// screen, painted after every line, its backing store and the painter's caches counted.
void MemoMemory(benchmark::State& State, const TWorkload& Lines, bool Shown) {
    WarmUpOnce(Lines);
    for (auto _ : State) {
        const std::size_t Before = HeapInUse();
        const std::size_t RssBefore = Resident();
        auto Memo = std::make_unique<TZarnMemo>();
        Memo->resize(BenchWidth, BenchHeight);
        Memo->SetStickText(stBottom);
        if (Shown) ShowAndExpose(*Memo);
        // What the control costs alone (with its first line), and what each line adds to it.
        std::size_t Alone = 0, AtTwoThousand = 0;
        for (int I = 0; I < MaxLines; ++I) {
            if (I == 1) Alone = HeapInUse();
            if (I == 2000) AtTwoThousand = HeapInUse();
            Memo->Lines().Add(Lines[std::size_t(I) % Lines.size()]);
            if (Shown) QApplication::processEvents();
        }
        const std::size_t After = HeapInUse();
        State.counters["alone_B"] = double(Alone - Before);
        State.counters["added_B/line"] = double(After - AtTwoThousand) / (Memo->Lines().Count() - 2000);
        State.counters["heap_B/line"] = double(After - Before) / Memo->Lines().Count();
        State.counters["RSS_B/line"] = double(Resident() - RssBefore) / Memo->Lines().Count();
    }
}

void PlainTextEditMemory(benchmark::State& State, const TWorkload& Lines, bool Shown) {
    std::vector<QString> Html;
    for (const std::string& Line : Lines) Html.push_back(ToHtml(Line));
    WarmUpOnce(Lines);
    for (auto _ : State) {
        const std::size_t Before = HeapInUse();
        const std::size_t RssBefore = Resident();
        auto Edit = std::make_unique<QPlainTextEdit>();
        Edit->setMaximumBlockCount(MaxLines);
        Edit->resize(BenchWidth, BenchHeight);
        if (Shown) ShowAndExpose(*Edit);
        for (int I = 0; I < MaxLines - 1; ++I) {
            Edit->appendHtml(Html[std::size_t(I) % Html.size()]);
            if (Shown) QApplication::processEvents();
        }
        const std::size_t After = HeapInUse();
        State.counters["heap_B/line"] = double(After - Before) / Edit->blockCount();
        State.counters["RSS_B/line"] = double(Resident() - RssBefore) / Edit->blockCount();
    }
}

} // namespace

int main(int argc, char** argv) {
    // --lines=N: lines appended per flood run in both modes, in place of the defaults.
    // --mixed: the workload with one line in five in another script or with emoji.
    // --size=WxH: the window's size in place of 770x331 (3840x2160 for a 4K window).
    const char* Workload = ZARN_BENCH_DATA;
    for (int I = 1; I < argc;) {
        if (std::strncmp(argv[I], "--lines=", 8) == 0)
            LinesPerRun[flEveryLine] = LinesPerRun[flFrames] = std::max(1, std::atoi(argv[I] + 8));
        else if (std::strncmp(argv[I], "--size=", 7) == 0 && std::sscanf(argv[I] + 7, "%dx%d", &BenchWidth, &BenchHeight) == 2)
            BenchWidth = std::max(BenchWidth, 1), BenchHeight = std::max(BenchHeight, 1);
        else if (std::strcmp(argv[I], "--mixed") == 0)
            Workload = ZARN_BENCH_MIXED_DATA;
        else {
            ++I;
            continue;
        }
        std::copy(argv + I + 1, argv + argc, argv + I);
        --argc;
    }
    OwnServer.StartIfNoDisplay();
    {
        QApplication App(argc, argv);
        benchmark::Initialize(&argc, argv);
        const TWorkload Lines = LoadWorkload(Workload);
        if (Lines.empty()) return 1;
        const auto Mode = [&](const char* Name, auto Fn, TFlush Flush) {
            benchmark::RegisterBenchmark(Name, Fn, Lines, Flush)
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        };
        Mode("EveryLineOnScreen/Memo", Flood<TMemoSide>, flEveryLine);
        Mode("EveryLineOnScreen/PlainTextEdit", Flood<TPlainTextEditSide>, flEveryLine);
        Mode("Frames60Hz/Memo", Flood<TMemoSide>, flFrames);
        Mode("Frames60Hz/PlainTextEdit", Flood<TPlainTextEditSide>, flFrames);
        const auto Frames = [&](const char* Name, auto Fn, bool Whole) {
            benchmark::RegisterBenchmark(Name, Fn, Lines, Whole)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
        };
        Frames("FlushedFrame/Memo", Repaint<TMemoSide>, false);
        Frames("FlushedFrame/PlainTextEdit", Repaint<TPlainTextEditSide>, false);
        Frames("WholeFrame/Memo", Repaint<TMemoSide>, true);
        benchmark::RegisterBenchmark("MemoAppendPaintedWithoutFlush", MemoAppendPaintedWithoutFlush, Lines)
            ->Iterations(100000)
            ->UseRealTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("MemoDragMove/image", MemoDragMove, true)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("MemoDragMove/frames", MemoDragMove, false)->Unit(benchmark::kMillisecond);
        for (const bool Shown : {false, true}) {
            const char* In = Shown ? "/shown" : "/hidden";
            benchmark::RegisterBenchmark((std::string("MemoMemory") + In).c_str(), MemoMemory, Lines, Shown)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((std::string("PlainTextEditMemory") + In).c_str(), PlainTextEditMemory, Lines,
                                         Shown)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    return 0;
}
