// The control at work: a chat flood appended with every repaint done at once, beside a
// QPlainTextEdit doing the same; one drag move over a long wrapped part; memory per line.
#include "IRCTags.h"
#include "TZarnMemo.h"
#include "Workload.h"
#include "ZarnLine.h"
#include "ZarnLines.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Zarn;

constexpr int BenchWidth = 770;
constexpr int BenchHeight = 331;

using TWorkload = std::vector<std::string>;

QString HtmlColor(TColor C) { return QColor(C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF).name(); }

// The same line as HTML: every text run in a span carrying the formatting in force.
QString ToHtml(const std::string& Line) {
    bool Bold = false, Underline = false;
    TColor Fore = clNone, Back = clNone;
    std::string Link;
    QString Html;
    std::string Rest = Line, Token;
    for (NextToken(Rest, Token); !Token.empty(); NextToken(Rest, Token)) {
        if (!StartsWithCode(Token)) {
            QString Style;
            if (Bold) Style += "font-weight:bold;";
            if (Underline) Style += "text-decoration:underline;";
            if (Fore != clNone) Style += "color:" + HtmlColor(Fore) + ";";
            if (Back != clNone) Style += "background-color:" + HtmlColor(Back) + ";";
            QString Run = QString::fromUtf8(Token.data(), qsizetype(Token.size())).toHtmlEscaped();
            if (!Link.empty()) Run = "<a href=\"" + QString::fromStdString(Link).toHtmlEscaped() + "\">" + Run + "</a>";
            Html += "<span style=\"" + Style + "\">" + Run + "</span>";
        } else if (Token[0] == ircBold) {
            Bold = !Bold;
        } else if (Token[0] == ircUnderline) {
            Underline = !Underline;
        } else if (Token[0] == ircColor) {
            int F = -1, B = -1;
            if (Token.size() > 1) ParseColorCode(Token, F, B);
            Fore = F >= 0 ? IRCColorOf(F, clNone) : clNone;
            if (B >= 0 || Token.size() == 1) Back = B >= 0 ? IRCColorOf(B, clNone) : clNone;
        } else if (Token[0] == ircReverse) {
            std::swap(Fore, Back);
        } else if (Token[0] == ircPlain) {
            Bold = Underline = false;
            Fore = Back = clNone;
        } else if (Token[0] == ircLinkStart) {
            const std::size_t End = Rest.find(ircLinkEnd);
            Link = StripCodes(Rest.substr(0, End == std::string::npos ? End : End + 1));
        } else if (Token[0] == ircLinkEnd) {
            Link.clear();
        }
    }
    return Html;
}

// Counts the paint events a widget receives, to show that a run really painted.
class TPaintCounter : public QObject {
public:
    int Paints = 0;
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Paint) ++Paints;
        return QObject::eventFilter(Watched, Event);
    }
};

// Heap bytes in use, with large blocks kept on the heap from now on so that every block
// counts whatever ran before (malloc would otherwise map big blocks apart until its
// threshold grows). The memory benchmarks run last, so the speed ones are unaffected.
std::size_t HeapInUse() {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    return mallinfo2().uordblks;
}

void MemoAppend(benchmark::State& State, const TWorkload& Lines) {
    TZarnMemo Memo;
    Memo.resize(BenchWidth, BenchHeight);
    Memo.SetStickText(stBottom);
    Memo.show();
    QApplication::processEvents();
    std::size_t I = 0;
    for (auto _ : State) Memo.Lines().Add(Lines[I++ % Lines.size()]);
    State.counters["lines/s"] = benchmark::Counter(double(State.iterations()), benchmark::Counter::kIsRate);
}

void PlainTextEditAppend(benchmark::State& State, const TWorkload& Lines) {
    std::vector<QString> Html;
    for (const std::string& Line : Lines) Html.push_back(ToHtml(Line));
    QPlainTextEdit Edit;
    Edit.setReadOnly(true);
    Edit.setMaximumBlockCount(MaxLines);
    Edit.resize(BenchWidth, BenchHeight);
    Edit.show();
    // Repaints reach the screen only once the window is exposed.
    QApplication::processEvents();
    TPaintCounter Counter;
    Edit.viewport()->installEventFilter(&Counter);
    std::size_t I = 0;
    for (auto _ : State) {
        Edit.appendHtml(Html[I++ % Html.size()]);
        Edit.verticalScrollBar()->setValue(Edit.verticalScrollBar()->maximum());
        Edit.viewport()->repaint();
    }
    State.counters["lines/s"] = benchmark::Counter(double(State.iterations()), benchmark::Counter::kIsRate);
    State.counters["paints"] = Counter.Paints;
}

// One move of a drag over a part of 10,000 characters wrapped over many rows: the hit
// test and the painting pass that shows the highlight.
void MemoDragMove(benchmark::State& State) {
    TZarnMemo Memo;
    Memo.resize(BenchWidth, BenchHeight);
    Memo.SetDrawFlags(TDrawFlags{dfWordWrap});
    Memo.show();
    Memo.Lines().Clear();
    std::string Long;
    while (Long.size() < 10000) Long += "lorem ipsum dolor sit amet ";
    Long.resize(10000);
    Memo.Lines().Add(Long);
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
    }
    if (!Memo.Selection().FSelecting) State.SkipWithError("the moves did not select");
}

// Heap bytes per line with 9,999 lines of the workload held.
void MemoMemory(benchmark::State& State, const TWorkload& Lines) {
    for (auto _ : State) {
        const std::size_t Before = HeapInUse();
        auto Memo = std::make_unique<TZarnMemo>();
        Memo->resize(BenchWidth, BenchHeight);
        Memo->SetStickText(stBottom);
        for (int I = 0; I < MaxLines; ++I) Memo->Lines().Add(Lines[std::size_t(I) % Lines.size()]);
        const std::size_t After = HeapInUse();
        State.counters["bytes/line"] = double(After - Before) / Memo->Lines().Count();
    }
}

void PlainTextEditMemory(benchmark::State& State, const TWorkload& Lines) {
    std::vector<QString> Html;
    for (const std::string& Line : Lines) Html.push_back(ToHtml(Line));
    for (auto _ : State) {
        const std::size_t Before = HeapInUse();
        auto Edit = std::make_unique<QPlainTextEdit>();
        Edit->setMaximumBlockCount(MaxLines);
        Edit->resize(BenchWidth, BenchHeight);
        for (int I = 0; I < MaxLines - 1; ++I) Edit->appendHtml(Html[std::size_t(I) % Html.size()]);
        const std::size_t After = HeapInUse();
        State.counters["bytes/line"] = double(After - Before) / Edit->blockCount();
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    const TWorkload Lines = LoadWorkload();
    if (Lines.empty()) return 1;
    benchmark::RegisterBenchmark("MemoAppend", MemoAppend, Lines)->Iterations(100000)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("PlainTextEditAppend", PlainTextEditAppend, Lines)
        ->Iterations(10000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("MemoDragMove", MemoDragMove)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MemoMemory", MemoMemory, Lines)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PlainTextEditMemory", PlainTextEditMemory, Lines)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
