// Measuring and painting throughput of the Qt canvas on the chat workload.
#include "IRCTags.h"
#include "QtBenchMain.h"
#include "QtCanvas.h"
#include "Workload.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Zarn {
namespace {

// The workload's lines with the formatting codes taken out, as text parts hold them.
const std::vector<std::string>& ChatLines() {
    static const std::vector<std::string> Lines = [] {
        std::vector<std::string> Out = LoadWorkload();
        for (std::string& Line : Out)
            std::erase_if(Line, [](char C) { return IRCCodeChars.find(C) != std::string_view::npos; });
        return Out;
    }();
    return Lines;
}

std::int64_t ChatBytes() {
    std::int64_t N = 0;
    for (const std::string& Line : ChatLines()) N += static_cast<std::int64_t>(Line.size());
    return N;
}

void SetBenchFont(TQtCanvas& Canvas) { Canvas.SetFont(TFontSpec{"DejaVu Sans", 9.5, 0, {}, clBlack}); }

void BM_TextWidth(benchmark::State& State) {
    TQtCanvas Canvas;
    SetBenchFont(Canvas);
    for (auto _ : State)
        for (const std::string& Line : ChatLines()) benchmark::DoNotOptimize(Canvas.TextWidth(Line));
    State.SetBytesProcessed(State.iterations() * ChatBytes());
}
BENCHMARK(BM_TextWidth)->Unit(benchmark::kMillisecond);

void BM_CharAdvances(benchmark::State& State) {
    TQtCanvas Canvas;
    SetBenchFont(Canvas);
    std::vector<int> Advances;
    for (auto _ : State)
        for (const std::string& Line : ChatLines()) {
            Advances.clear();
            Canvas.CharAdvances(Line, Advances);
            benchmark::DoNotOptimize(Advances.data());
        }
    State.SetBytesProcessed(State.iterations() * ChatBytes());
}
BENCHMARK(BM_CharAdvances)->Unit(benchmark::kMillisecond);

// One full screen of text at the workload's own density (a line per row, cut at the
// right edge, as a wide chat window shows it) or packed (lines follow each other along
// the row until it is full). Arguments: device pixel ratio, packed.
void BM_TextRectFullScreen(benchmark::State& State) {
    constexpr int W = 1920;
    constexpr int H = 1080;
    const auto Dpr = static_cast<int>(State.range(0));
    const bool Packed = State.range(1) != 0;
    QImage Image(W * Dpr, H * Dpr, QImage::Format_ARGB32_Premultiplied);
    Image.setDevicePixelRatio(Dpr);
    TQtCanvas Canvas;
    Canvas.SetTarget(&Image);
    SetBenchFont(Canvas);
    const int RowHeight = Canvas.TextHeight(HeightSample);
    const std::vector<std::string>& Lines = ChatLines();
    std::size_t Next = 0;
    std::int64_t Bytes = 0;
    std::int64_t Runs = 0;
    for (auto _ : State) {
        Canvas.BeginDraw();
        for (int Y = 0; Y + RowHeight <= H; Y += RowHeight) {
            int X = 0;
            do {
                const std::string& Line = Lines[Next++ % Lines.size()];
                const int Width = Canvas.TextWidth(Line);
                Canvas.TextRect(TRect{X, Y, std::min(W, X + Width), Y + RowHeight}, X, Y, Line);
                X += std::max(Width, 1);
                Bytes += static_cast<std::int64_t>(Line.size());
                ++Runs;
            } while (Packed && X < W);
        }
        Canvas.EndDraw();
    }
    State.SetBytesProcessed(Bytes);
    State.SetItemsProcessed(Runs);
}
BENCHMARK(BM_TextRectFullScreen)->ArgNames({"dpr", "packed"})->Args({1, 0})->Args({2, 0})->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// The floor under BM_TextRectFullScreen/dpr:1/packed:0: the same lines as ready glyph
// runs of the main font (fallback characters left out), each drawn with one bare
// drawGlyphRun, no fill and no clip.
void BM_BareGlyphRunsFullScreen(benchmark::State& State) {
    constexpr int W = 1920;
    constexpr int H = 1080;
    QImage Image(W, H, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::white);
    TQtCanvas Canvas;
    SetBenchFont(Canvas);
    const int RowHeight = Canvas.TextHeight(HeightSample);
    QFont Font("DejaVu Sans");
    Font.setPointSizeF(9.5);
    const QRawFont Raw = QRawFont::fromFont(Font);
    const int Ascent = QFontMetrics(Font).ascent();
    std::vector<QGlyphRun> Runs;
    for (const std::string& Line : ChatLines()) {
        const QList<quint32> Indexes = Raw.glyphIndexesForString(QString::fromStdString(Line));
        const QList<QPointF> Advances = Raw.advancesForGlyphIndexes(Indexes);
        QList<QPointF> Positions;
        int Pen = 0;
        for (const QPointF& A : Advances) {
            Positions.append(QPointF(Pen, Ascent));
            Pen += qRound(A.x());
        }
        QGlyphRun Run;
        Run.setRawFont(Raw);
        Run.setGlyphIndexes(Indexes);
        Run.setPositions(Positions);
        Runs.push_back(Run);
    }
    std::size_t Next = 0;
    std::int64_t Drawn = 0;
    for (auto _ : State) {
        QPainter P(&Image);
        P.setPen(Qt::black);
        for (int Y = 0; Y + RowHeight <= H; Y += RowHeight) {
            P.drawGlyphRun(QPointF(0, Y), Runs[Next++ % Runs.size()]);
            ++Drawn;
        }
    }
    State.SetItemsProcessed(Drawn);
}
BENCHMARK(BM_BareGlyphRunsFullScreen)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Zarn

int main(int argc, char** argv) { return Zarn::RunQtBenchmarks(argc, argv); }
