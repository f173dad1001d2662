// Shaping on the Qt canvas against the character-by-character path, on the chat workload
// and on its mixed variant (one line in five in another script or with emoji sequences):
// the same lines measured, then painted, both ways in one run.
#include "BidiParagraph.h"
#include "IRCTags.h"
#include "QtBenchMain.h"
#include "QtCanvas.h"
#include "Utf8.h"

#include <QImage>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace Zarn {
namespace {

// A workload's lines with the formatting codes taken out, as text parts hold them.
std::vector<std::string> Load(const char* Path) {
    std::ifstream In(Path, std::ios::binary);
    std::vector<std::string> Out;
    for (std::string Line; std::getline(In, Line);) {
        std::erase_if(Line, [](char C) { return IRCCodeChars.find(C) != std::string_view::npos; });
        Out.push_back(Line);
    }
    return Out;
}

// Both files are read on the first call, whichever is asked for, and kept in function statics, so
// the reference returned stays valid and later calls cost no reading. Argument 0 picks the plain
// chat lines, any other value the mixed ones.
const std::vector<std::string>& Lines(const benchmark::State& State) {
    static const std::vector<std::string> Latin = Load(ZARN_BENCH_DATA);
    static const std::vector<std::string> Mixed = Load(ZARN_BENCH_MIXED_DATA);
    return State.range(0) == 0 ? Latin : Mixed;
}

void SetBenchFont(TQtCanvas& Canvas) { Canvas.SetFont(TFontSpec{"DejaVu Sans", 9.5, 0, {}, clBlack}); }

// A line as the shaped path takes it: its bidirectional runs in visual order, each shaped.
struct TShapedLine {
    // Runs and Shaped run in parallel: Shaped[I] is the shaping of Runs[I]. One object serves line
    // after line, so the vectors keep the capacity they have grown to.
    TBidiParagraph Paragraph;
    std::vector<TBidiRun> Runs;
    std::vector<TShapedRun> Shaped;

    // Returns the line's width as the sum of its runs' widths. The runs must be filled before the
    // loop, since Piece looks up Runs[I] to cut out the bytes to shape.
    int Shape(TQtCanvas& Canvas, const std::string& Line) {
        Paragraph.Set(Line, TTextDirection::Auto);
        Paragraph.VisualRuns(0, Paragraph.CharCount(), Runs);
        Shaped.resize(Runs.size());
        int Width = 0;
        for (std::size_t I = 0; I < Runs.size(); ++I) {
            Canvas.ShapeText(Piece(Line, I), Runs[I].RightToLeft, Shaped[I]);
            Width += Shaped[I].Width;
        }
        return Width;
    }
    // Runs count characters while the string counts bytes, so both ends are converted. The second
    // CharOffset starts at From and thus gives a length: for one two-byte letter after "a", From
    // is 1 and the length 2. Line must be the one last given to Shape, and the view points into
    // it.
    std::string_view Piece(const std::string& Line, std::size_t I) const {
        const std::size_t From = CharOffset(Line, Runs[I].Start);
        return std::string_view(Line).substr(From, CharOffset(std::string_view(Line).substr(From), Runs[I].Count));
    }
};

void Workloads(benchmark::internal::Benchmark* B) {
    B->ArgNames({"mixed"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}

void BM_MeasureCharacters(benchmark::State& State) {
    TQtCanvas Canvas;
    SetBenchFont(Canvas);
    std::vector<int> Advances;
    for (auto _ : State)
        for (const std::string& Line : Lines(State)) {
            // Clearing keeps the capacity, so once the longest line has been seen the vector
            // itself allocates no more.
            Advances.clear();
            Canvas.CharAdvances(Line, Advances);
            benchmark::DoNotOptimize(Advances.data());
        }
    // An item is one line, so the reported rate reads as lines per second.
    State.SetItemsProcessed(State.iterations() * static_cast<std::int64_t>(Lines(State).size()));
}
BENCHMARK(BM_MeasureCharacters)->Apply(Workloads);

void BM_MeasureShaped(benchmark::State& State) {
    TQtCanvas Canvas;
    SetBenchFont(Canvas);
    TShapedLine Shaped;
    for (auto _ : State)
        for (const std::string& Line : Lines(State)) benchmark::DoNotOptimize(Shaped.Shape(Canvas, Line));
    State.SetItemsProcessed(State.iterations() * static_cast<std::int64_t>(Lines(State).size()));
}
BENCHMARK(BM_MeasureShaped)->Apply(Workloads);

// A full screen, a line per row cut at the right edge, measured and painted.
template <typename TPaintLine>
void PaintScreens(benchmark::State& State, TQtCanvas& Canvas, TPaintLine&& PaintLine) {
    constexpr int W = 1920;
    constexpr int H = 1080;
    QImage Image(W, H, QImage::Format_ARGB32_Premultiplied);
    Canvas.SetTarget(&Image);
    SetBenchFont(Canvas);
    // Measured after the font is set, because the height of a row, and with it the number of rows
    // on a screen, depends on the font.
    const int RowHeight = Canvas.TextHeight(HeightSample);
    // Carried over from one screen to the next, so successive screens show successive lines and
    // start over at the end of the workload.
    std::size_t Next = 0;
    std::int64_t Count = 0;
    for (auto _ : State) {
        Canvas.BeginDraw();
        // Only whole rows are painted: at a row height of 17 that is 63 rows, ending at 1071, and
        // the last 9 pixels stay empty. Count adds up the rows really painted.
        for (int Y = 0; Y + RowHeight <= H; Y += RowHeight, ++Count)
            PaintLine(TRect{0, Y, W, Y + RowHeight}, Lines(State)[Next++ % Lines(State).size()]);
        Canvas.EndDraw();
    }
    // The canvas belongs to the caller and outlives Image, so it must let go of the image before
    // this function returns.
    Canvas.SetTarget(nullptr);
    State.SetItemsProcessed(Count);
}

void BM_PaintCharacters(benchmark::State& State) {
    TQtCanvas Canvas;
    PaintScreens(State, Canvas, [&](const TRect& Row, const std::string& Line) {
        const int Width = Canvas.TextWidth(Line);
        Canvas.TextRect(TRect{Row.Left, Row.Top, std::min(Row.Right, Width), Row.Bottom}, 0, Row.Top, Line);
    });
}
BENCHMARK(BM_PaintCharacters)->Apply(Workloads);

void BM_PaintShaped(benchmark::State& State) {
    TQtCanvas Canvas;
    TShapedLine Shaped;
    PaintScreens(State, Canvas, [&](const TRect& Row, const std::string& Line) {
        Shaped.Shape(Canvas, Line);
        int X = 0;
        // The whole line is shaped, but painting stops at the right edge. With runs 1,000, 900 and
        // 400 wide, the third starts at 1,900, is clipped at 1,920 and moves X to 2,300, which
        // ends the loop.
        for (std::size_t I = 0; I < Shaped.Runs.size() && X < Row.Right; ++I) {
            const int Width = Shaped.Shaped[I].Width;
            Canvas.DrawShapedRun(TRect{X, Row.Top, std::min(Row.Right, X + Width), Row.Bottom}, X, Row.Top,
                                 Shaped.Piece(Line, I), Shaped.Shaped[I]);
            X += Width;
        }
    });
}
BENCHMARK(BM_PaintShaped)->Apply(Workloads);

} // namespace
} // namespace Zarn

int main(int argc, char** argv) { return Zarn::RunQtBenchmarks(argc, argv); }
