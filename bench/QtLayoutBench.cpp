// The layout on the Qt canvas: one long run wrapped and hit-tested, a measuring pass
// over a screenful of chat lines, and a full-screen paint beside QPlainTextEdit showing
// the same text.
#include "IRCTags.h"
#include "QtBenchMain.h"
#include "QtCanvas.h"
#include "RunBench.h"
#include "Utf8.h"
#include "Workload.h"
#include "ZarnLine.h"
#include "ZarnLines.h"

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <benchmark/benchmark.h>

#include <climits>
#include <string>
#include <vector>

namespace Zarn {
namespace {

constexpr double BenchPointSize = 9.5;

// The workload's lines joined by spaces and cut into Count lines of Chars shown
// characters each; the formatting codes stay where they were.
std::vector<std::string> CutLines(std::size_t Count, int Chars) {
    const std::vector<std::string> Work = LoadWorkload();
    std::vector<std::string> Out;
    std::string Line;
    int Shown = 0;
    const auto Take = [&](std::string_view Text) {
        while (!Text.empty() && Out.size() < Count) {
            const std::string_view Piece = CutChars(Text, 1, Chars - Shown);
            Line += Piece;
            Shown += CharCount(Piece);
            Text.remove_prefix(Piece.size());
            if (Shown == Chars) {
                Out.push_back(std::move(Line));
                Line.clear();
                Shown = 0;
            }
        }
    };
    for (std::size_t I = 0; Out.size() < Count; ++I) {
        TTokenizer Tokens(Work[I % Work.size()]);
        for (std::string_view T = Tokens.Next(); !T.empty(); T = Tokens.Next()) {
            if (StartsWithCode(T))
                Line += T;
            else
                Take(T);
        }
        Take(" ");
    }
    return Out;
}

void SetUpLine(TQtCanvas& Canvas) {
    Canvas.SetFont(TFontSpec{"DejaVu Sans", BenchPointSize, 0, {}, clWindowText});
    Canvas.SetBrushColor(clWindow);
}

// The bench font on the window colour, in rows as tall as the font.
int QtRows(TQtCanvas& Canvas) {
    SetUpLine(Canvas);
    return Canvas.TextHeight(HeightSample);
}
using TRun = TRunFixture<TQtCanvas, QtRows>;

void BM_QtWrapRun(benchmark::State& State) { WrapRun<TRun>(State); }
BENCHMARK(BM_QtWrapRun)->Apply(RunLengths);

void BM_QtHitTestRun(benchmark::State& State) { HitTestRun<TRun>(State); }
BENCHMARK(BM_QtHitTestRun)->Apply(RunLengths);

// What a paint pass measures before it paints: 60 lines of 200 characters, wrapped in
// a window 800 pixels wide.
void BM_QtMeasureScreen(benchmark::State& State) {
    TZarnLines Lines(nullptr);
    for (const std::string& S : CutLines(60, 200)) Lines.Add(S);
    TQtCanvas Canvas;
    SetUpLine(Canvas);
    const int LineHeight = Canvas.TextHeight(HeightSample);
    const TRect Clip{0, 0, 800, INT_MAX};
    int Rows = 0;
    for (auto _ : State) {
        int Y = 0;
        for (int I = 0; I < Lines.Count(); ++I) {
            SetUpLine(Canvas);
            int X = 0;
            Lines.Items(I).Draw(Canvas, X, Y, LineHeight, Clip, {dfDontDraw, dfWordWrap});
        }
        Rows = Y / LineHeight;
        benchmark::DoNotOptimize(Y);
    }
    State.counters["rows"] = Rows;
    State.SetItemsProcessed(State.iterations() * 60 * 200);
}
BENCHMARK(BM_QtMeasureScreen)->Unit(benchmark::kMicrosecond);

// Workload lines from the first until a window of W by H pixels wrapping them is full.
std::vector<std::string> ScreenLines(TQtCanvas& Canvas, int W, int H) {
    const std::vector<std::string> Work = LoadWorkload();
    TZarnLines Lines(nullptr);
    const int LineHeight = Canvas.TextHeight(HeightSample);
    std::vector<std::string> Out;
    for (int Y = 0; Y < H;) {
        Out.push_back(Work[Out.size() % Work.size()]);
        TZarnLine& Line = Lines.Items(Lines.Add(Out.back()));
        SetUpLine(Canvas);
        int X = 0;
        Line.Draw(Canvas, X, Y, LineHeight, TRect{0, 0, W, INT_MAX}, {dfDontDraw, dfWordWrap});
    }
    return Out;
}

// A full window of wrapped, coloured chat text painted through the layout.
// Arguments: the window's width and height.
void BM_QtPaintScreen(benchmark::State& State) {
    const int ScreenW = static_cast<int>(State.range(0));
    const int ScreenH = static_cast<int>(State.range(1));
    QImage Image(ScreenW, ScreenH, QImage::Format_ARGB32_Premultiplied);
    TQtCanvas Canvas;
    Canvas.SetTarget(&Image);
    SetUpLine(Canvas);
    const std::vector<std::string> Shown = ScreenLines(Canvas, ScreenW, ScreenH);
    TZarnLines Lines(nullptr);
    for (const std::string& S : Shown) Lines.Add(S);
    const int LineHeight = Canvas.TextHeight(HeightSample);
    const TRect Clip{0, 0, ScreenW, ScreenH};
    for (auto _ : State) {
        Canvas.BeginDraw();
        Canvas.SetBrushColor(clWindow);
        Canvas.FillRect(Clip);
        int Y = 0;
        for (int I = 0; I < Lines.Count() && Y < ScreenH; ++I) {
            SetUpLine(Canvas);
            int X = 0;
            Lines.Items(I).Draw(Canvas, X, Y, LineHeight, Clip, {dfWordWrap});
        }
        Canvas.EndDraw();
    }
    State.counters["lines"] = static_cast<double>(Shown.size());
}
BENCHMARK(BM_QtPaintScreen)->ArgNames({"w", "h"})->Args({1920, 1080})->Args({770, 331})
    ->Unit(benchmark::kMicrosecond);

// QPlainTextEdit holding the same lines, codes taken out, rendered into a same-size image.
void BM_QPlainTextEditPaintScreen(benchmark::State& State) {
    const int ScreenW = static_cast<int>(State.range(0));
    const int ScreenH = static_cast<int>(State.range(1));
    QImage Image(ScreenW, ScreenH, QImage::Format_ARGB32_Premultiplied);
    TQtCanvas Canvas;
    SetUpLine(Canvas);
    QStringList Text;
    for (const std::string& S : ScreenLines(Canvas, ScreenW, ScreenH)) Text << QString::fromStdString(StripCodes(S));
    QPlainTextEdit Edit;
    Edit.setAttribute(Qt::WA_DontShowOnScreen);
    QFont Font("DejaVu Sans");
    Font.setPointSizeF(BenchPointSize);
    Edit.setFont(Font);
    Edit.resize(ScreenW, ScreenH);
    Edit.setPlainText(Text.join('\n'));
    Edit.show();
    for (auto _ : State) Edit.render(&Image);
    State.counters["lines"] = static_cast<double>(Text.size());
}
BENCHMARK(BM_QPlainTextEditPaintScreen)->ArgNames({"w", "h"})->Args({1920, 1080})->Args({770, 331})
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Zarn

int main(int argc, char** argv) { return Zarn::RunQtBenchmarks(argc, argv); }
