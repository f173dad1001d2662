// Showing a pass by moving the pixels of lines already on the backing image, and
// painting the picture deferred passes leave.
// Every line paints only inside its own rows and the content rectangle, so a line whose
// content and settings are unchanged has the same pixels wherever its rows go: moving
// them gives exactly what painting it again would.
#include "ZarnView.h"

#include "LaidOutLine.h"
#include "ZarnPaintGate.h"

#include <algorithm>
#include <vector>

namespace Zarn {

namespace {

// Puts back the canvas colours and style as found: the pass ends with the state its
// layout left, whatever was painted again afterwards.
class TCanvasStateKeeper {
public:
    explicit TCanvasStateKeeper(TCanvas& Canvas)
        : FCanvas(Canvas), FFore(Canvas.FontColor()), FBack(Canvas.BrushColor()), FStyle(Canvas.FontStyle()) {}
    ~TCanvasStateKeeper() {
        FCanvas.SetFontStyle(FStyle);
        FCanvas.SetFontColor(FFore);
        FCanvas.SetBrushColor(FBack);
    }
    TCanvasStateKeeper(const TCanvasStateKeeper&) = delete;
    TCanvasStateKeeper& operator=(const TCanvasStateKeeper&) = delete;

private:
    TCanvas& FCanvas;
    TColor FFore;
    TColor FBack;
    TFontStyles FStyle;
};

} // namespace

// A line's rows inside the content rectangle, and whether its pixels are moved there.
struct TZarnView::TSpan {
    TZarnLine* Line;
    int Top;
    int Bottom;
    bool Moved; // false: painted anew
};

void TZarnView::NoteDeferred(const TPlan& Plan) {
    FDeferredPlan = Plan;
    // A measuring pass paints nothing itself; its picture is painted with the flags set.
    FDeferredPlan.Flags = FDrawFlags;
}

void TZarnView::PaintPicture() {
    if (!FDeferredStale || FDestroying) return;
    FDeferredStale = false;
    const TOpenGate Open(FGate);
    const TDrawPass Drawing(FGate);
    const TCanvasStateKeeper Keeper(FGate);
    // The picture a painting pass would give, since a highlighting one paints every line
    // over it alike and a measuring one lays them out as a painting one would.
    TPlan Plan = FDeferredPlan;
    Plan.Kind = TPassKind::Paint;
    Plan.Reuse = FHost.CanMovePixels() && FPicture.Valid() &&
                 FPicture.Key() == PictureKey(Plan.Inner, Plan.Flags);
    DrawFrame(Plan);
    Erase(Plan);
    if (FDrawnLast < FDrawnFirst) {
        if (Plan.Reuse) FGate.FillRect(Plan.Inner);
    } else if (Plan.Reuse) {
        ShowLaidOutLines(Plan.Inner, Plan.Content, Plan.Flags);
    } else {
        PaintLinesInOrder(Plan.Content, Plan.Flags); // over the background just erased
    }
    if (FHost.CanMovePixels())
        FPicture.Record(PictureKey(Plan.Inner, Plan.Flags), *FLines, FDrawnFirst, FDrawnLast);
    else
        FPicture.Forget();
}

void TZarnView::ShowLaidOutLines(const TRect& R, const TRect& C, TDrawFlags Flags) {
    const TCanvasStateKeeper Keeper(FGate);
    std::vector<TSpan> Spans;
    int Shift = 0;
    if (!CollectSpans(C, Spans, Shift)) return RepaintLines(R, C, Flags);
    MoveSpans(Spans, Shift, C);
    FillUncovered(Spans, C);
    for (const TSpan& S : Spans) {
        if (S.Moved) continue;
        FGate.SetBrushColor(FColor);
        if (S.Top < S.Bottom) FGate.FillRect(TRect{C.Left, S.Top, C.Right, S.Bottom});
        PaintLine(*S.Line, C, Flags);
    }
}

bool TZarnView::CollectSpans(const TRect& C, std::vector<TSpan>& Spans, int& Shift) {
    Spans.reserve(static_cast<std::size_t>(std::max(0, FDrawnLast - FDrawnFirst + 1)));
    bool HaveShift = false;
    for (int I = FDrawnFirst; I <= FDrawnLast; ++I) {
        TZarnLine& Line = FLines->Items(I);
        const int Top = std::max(Line.Bounds().Top, C.Top);
        const int Bottom = std::min(Line.Bounds().Bottom, C.Bottom);
        const TShownPicture::TShown* Old = FPicture.Unchanged(Line);
        // An unchanged line had no image when it was recorded.
        if (!Old && TShownPicture::HasImage(Line)) return false;
        // Lines placed over each other: only painting in order gives their pixels.
        if (!Spans.empty() && Top < Spans.back().Bottom && Bottom > Spans.back().Top) return false;
        bool Moved = false;
        if (Old) {
            const int LineShift = Line.Bounds().Top - Old->Top;
            const bool SameRows = Old->Bottom - Old->Top == Line.Height();
            // Only rows the old picture showed whole can be moved.
            const bool WasShown = Top - LineShift >= std::max(Old->Top, C.Top) &&
                                  Bottom - LineShift <= std::min(Old->Bottom, C.Bottom);
            if (!HaveShift && SameRows && WasShown) {
                Shift = LineShift;
                HaveShift = true;
            }
            Moved = SameRows && WasShown && LineShift == Shift;
        }
        Spans.push_back(TSpan{&Line, Top, Bottom, Moved});
    }
    return true;
}

void TZarnView::MoveSpans(const std::vector<TSpan>& Spans, int Shift, const TRect& C) {
    // Rows move up from the top down and down from the bottom up, so no source row is
    // overwritten before it is read.
    if (Shift < 0) {
        for (const TSpan& S : Spans)
            if (S.Moved && S.Top < S.Bottom) FGate.MoveRows(S.Top, S.Bottom, Shift, C);
    } else if (Shift > 0) {
        for (auto It = Spans.rbegin(); It != Spans.rend(); ++It)
            if (It->Moved && It->Top < It->Bottom) FGate.MoveRows(It->Top, It->Bottom, Shift, C);
    }
}

void TZarnView::FillUncovered(const std::vector<TSpan>& Spans, const TRect& C) {
    FGate.SetBrushColor(FColor);
    int Covered = C.Top;
    for (const TSpan& S : Spans) {
        if (S.Top >= S.Bottom) continue;
        if (S.Top > Covered) FGate.FillRect(TRect{C.Left, Covered, C.Right, S.Top});
        Covered = std::max(Covered, S.Bottom);
    }
    if (Covered < C.Bottom) FGate.FillRect(TRect{C.Left, Covered, C.Right, C.Bottom});
}

void TZarnView::RepaintLines(const TRect& R, const TRect& C, TDrawFlags Flags) {
    FGate.SetBrushColor(FColor);
    FGate.FillRect(R);
    PaintLinesInOrder(C, Flags);
}

void TZarnView::PaintLinesInOrder(const TRect& C, TDrawFlags Flags) {
    // In the order of the layout, so that lines placed over each other cover alike.
    const bool BottomUp = FPlacedBottomUp;
    for (int K = FDrawnFirst; K <= FDrawnLast; ++K) {
        PaintLine(FLines->Items(BottomUp ? FDrawnLast - (K - FDrawnFirst) : K), C, Flags);
    }
}

} // namespace Zarn
