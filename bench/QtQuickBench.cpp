// The Qt Quick item as a QML program's user sees it, beside a plain ListView of rich Text
// delegates holding the same lines as HTML, in the same process and on the same scene
// graph (software): a capped chat flood with a frame every 16 ms flushed to the X server,
// and memory per line, the widget's measured the same way beside; and an append at the
// cap with a screen reader's interface attached, on the item and on the widget. Without a
// display the program starts its own Xvfb.
#include "OwnXvfb.h"
#include "QtPeerSide.h"
#include "TZarnMemo.h"
#include "TZarnMemoItem.h"
#include "Workload.h"
#include "ZarnLines.h"

#include <QAccessible>
#include <QApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringListModel>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Zarn;

constexpr int BenchWidth = 770;
constexpr int BenchHeight = 331;
constexpr int FloodLines = 30000;

using TWorkload = std::vector<std::string>;

TOwnXvfb OwnServer;

// Counts the frames the window rendered.
struct TFrameCounter {
    int Frames = 0;
    QMetaObject::Connection Link;
    explicit TFrameCounter(QQuickWindow& W)
        : Link(QObject::connect(&W, &QQuickWindow::frameSwapped, [this] { ++Frames; })) {}
    ~TFrameCounter() { QObject::disconnect(Link); }
};

void ShowAndExpose(QQuickWindow& W) {
    W.resize(BenchWidth, BenchHeight);
    W.show();
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!W.isExposed() && std::chrono::steady_clock::now() < Deadline)
        QGuiApplication::processEvents(QEventLoop::AllEvents, 10);
    QGuiApplication::processEvents();
}

// The item as a chat window: wrapped, sticking to the bottom, full to the cap.
struct TItemSide {
    QQuickWindow Window;
    TZarnMemoItem* Item;
    const TWorkload& Lines;
    TItemSide(const TWorkload& L, int Prefill) : Item(new TZarnMemoItem(Window.contentItem())), Lines(L) {
        Item->setSize(QSizeF(BenchWidth, BenchHeight));
        Item->setDrawFlags(TZarnMemoItem::WordWrap);
        Item->setStickText(TZarnMemoItem::StickBottom);
        Item->clear();
        for (int I = 0; I < Prefill; ++I) Add(std::size_t(I));
    }
    void Add(std::size_t I) { Item->Lines().Add(Lines[I % Lines.size()]); }
    // The item follows the bottom by itself.
    void Frame() {}
};

// A ListView of rich Text delegates over a list model of the lines as HTML, capped
// alike, brought to its end once a frame (the least a chat view does to stay there).
struct TListViewSide {
    QQmlEngine Engine;
    QStringListModel Model;
    std::unique_ptr<QQuickWindow> Window;
    QQuickItem* View = nullptr;
    std::vector<QString> Html;
    TListViewSide(const TWorkload& Lines, int Prefill) {
        for (const std::string& Line : Lines) Html.push_back(ToHtml(Line));
        Engine.rootContext()->setContextProperty(QStringLiteral("chatModel"), &Model);
        QQmlComponent Component(&Engine);
        Component.setData(R"(
            import QtQuick
            Window {
                ListView {
                    objectName: "view"
                    anchors.fill: parent
                    model: chatModel
                    delegate: Text {
                        required property string display
                        width: ListView.view.width
                        wrapMode: Text.Wrap
                        textFormat: Text.RichText
                        text: display
                    }
                }
            })",
                          QUrl());
        Window.reset(qobject_cast<QQuickWindow*>(Component.create()));
        if (!Window) qFatal("%s", qPrintable(Component.errorString()));
        View = Window->findChild<QQuickItem*>(QStringLiteral("view"));
        for (int I = 0; I < Prefill; ++I) Add(std::size_t(I));
        Frame();
    }
    void Add(std::size_t I) {
        const int Row = Model.rowCount();
        Model.insertRows(Row, 1);
        // A string of its own, as a program that builds each line's HTML holds.
        const QString& Line = Html[I % Html.size()];
        Model.setData(Model.index(Row), QString(Line.constData(), Line.size()));
        if (Model.rowCount() > MaxLines) Model.removeRows(0, 1);
    }
    void Frame() { QMetaObject::invokeMethod(View, "positionViewAtEnd"); }
};

// The widget on the same lines, for its memory measured the same way.
struct TWidgetSide {
    TZarnMemo Memo;
    const TWorkload& Lines;
    TWidgetSide(const TWorkload& L, int Prefill) : Lines(L) {
        Memo.resize(BenchWidth, BenchHeight);
        Memo.SetDrawFlags(TDrawFlags{dfWordWrap});
        Memo.SetStickText(stBottom);
        Memo.Lines().Clear();
        for (int I = 0; I < Prefill; ++I) Add(std::size_t(I));
    }
    void Add(std::size_t I) { Memo.Lines().Add(Lines[I % Lines.size()]); }
    void Frame() {}
};

QQuickWindow& WindowOf(TItemSide& S) { return S.Window; }
QQuickWindow& WindowOf(TListViewSide& S) { return *S.Window; }

void Show(TItemSide& S) { ShowAndExpose(S.Window); }
void Show(TListViewSide& S) { ShowAndExpose(*S.Window); }
void Show(TWidgetSide& S) {
    S.Memo.show();
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while ((!S.Memo.windowHandle() || !S.Memo.windowHandle()->isExposed()) && std::chrono::steady_clock::now() < Deadline)
        QGuiApplication::processEvents(QEventLoop::AllEvents, 10);
    QGuiApplication::processEvents();
}

// The timed loop, apart so that a profiler can collect it alone.
template <class TSide>
[[gnu::noinline]] void FloodLoop(TSide& Side, int N) {
    using Clock = std::chrono::steady_clock;
    auto NextFrame = Clock::now() + std::chrono::milliseconds(16);
    for (int I = 0; I < N; ++I) {
        Side.Add(std::size_t(MaxLines + I));
        if (Clock::now() >= NextFrame) {
            Side.Frame();
            QGuiApplication::processEvents();
            NextFrame = Clock::now() + std::chrono::milliseconds(16);
        }
    }
    Side.Frame();
    QGuiApplication::processEvents();
}

// Appends the lines after the ones held with a frame every 16 ms, and reports wall time,
// CPU of the process and of the X server, and the frames rendered.
template <class TSide>
void Flood(benchmark::State& State, const TWorkload& Lines) {
    using Clock = std::chrono::steady_clock;
    for (auto _ : State) {
        TSide Side(Lines, MaxLines);
        ShowAndExpose(WindowOf(Side));
        TFrameCounter Counter(WindowOf(Side));
        const double Cpu = ProcessCpuSeconds();
        const double ServerCpu = OwnServer.CpuSeconds();
        const auto Start = Clock::now();
        FloodLoop(Side, FloodLines);
        const double Wall = std::chrono::duration<double>(Clock::now() - Start).count();
        State.SetIterationTime(Wall);
        const double PerLine = 1e6 / FloodLines;
        State.counters["lines/s"] = FloodLines / Wall;
        State.counters["CPU_us/line"] = (ProcessCpuSeconds() - Cpu) * PerLine;
        if (OwnServer.Running()) State.counters["X_us/line"] = (OwnServer.CpuSeconds() - ServerCpu) * PerLine;
        State.counters["frames"] = Counter.Frames;
    }
}

// Heap and resident bytes per line: what 9,999 lines of the workload, added to a window
// shown empty and then shown again, cost beyond the empty window.
template <class TSide>
void Memory(benchmark::State& State, const TWorkload& Lines) {
    for (auto _ : State) {
        auto Side = std::make_unique<TSide>(Lines, 0);
        Show(*Side);
        const std::size_t Before = HeapInUse();
        const std::size_t RssBefore = Resident();
        for (int I = 0; I < MaxLines; ++I) Side->Add(std::size_t(I));
        Side->Frame();
        QGuiApplication::processEvents();
        const std::size_t After = HeapInUse();
        State.counters["heap_B/line"] = double(After - Before) / MaxLines;
        State.counters["RSS_B/line"] = double(Resident() - RssBefore) / MaxLines;
    }
}

QObject& HostOf(TItemSide& S) { return *S.Item; }
QObject& HostOf(TWidgetSide& S) { return S.Memo; }

// An append at the cap with a screen reader's interface attached, which reads what the
// append brought as a reader told of it does: the length, and the new last line.
template <class TSide>
void AppendWithReader(benchmark::State& State, const TWorkload& Lines) {
    TSide Side(Lines, MaxLines);
    QAccessibleTextInterface* Text = QAccessible::queryAccessibleInterface(&HostOf(Side))->textInterface();
    benchmark::DoNotOptimize(Text->characterCount()); // the reader has read the text once
    std::size_t Next = MaxLines;
    int Start = 0, End = 0;
    for (auto _ : State) {
        Side.Add(Next++);
        benchmark::DoNotOptimize(Text->textAtOffset(Text->characterCount() - 1, QAccessible::LineBoundary, &Start, &End));
    }
}

} // namespace

int main(int argc, char** argv) {
    OwnServer.StartIfNoDisplay();
    // Both sides on the same scene graph, which renders on the CPU and flushes to X.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    {
        QApplication App(argc, argv);
        benchmark::Initialize(&argc, argv);
        const TWorkload Lines = LoadWorkload();
        if (Lines.empty()) return 1;
        const auto Speed = [&](const char* Name, auto Fn) {
            benchmark::RegisterBenchmark(Name, Fn, Lines)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
        };
        Speed("Frames60Hz/Item", Flood<TItemSide>);
        Speed("Frames60Hz/ListView", Flood<TListViewSide>);
        const auto Mem = [&](const char* Name, auto Fn) {
            benchmark::RegisterBenchmark(Name, Fn, Lines)->Iterations(1)->Unit(benchmark::kMillisecond);
        };
        Mem("ItemMemory", Memory<TItemSide>);
        Mem("ListViewMemory", Memory<TListViewSide>);
        Mem("WidgetMemory", Memory<TWidgetSide>);
        const auto Reader = [&](const char* Name, auto Fn) {
            benchmark::RegisterBenchmark(Name, Fn, Lines)->Unit(benchmark::kMicrosecond);
        };
        Reader("AppendWithReader/Item", AppendWithReader<TItemSide>);
        Reader("AppendWithReader/Widget", AppendWithReader<TWidgetSide>);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    return 0;
}
