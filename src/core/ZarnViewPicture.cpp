// The one painter: the picture the passes leave, painted from the lines' layouts, moving
// the pixels of lines the host's picture already shows.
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

template <class TFn>
void TZarnView::ForLaidLinesInOrder(TFn&& Fn) {
    const bool BottomUp = FPicture.Plan.BottomUp;
    for (int K = FLaid.First; K <= FLaid.Last; ++K) Fn(FLines->Items(BottomUp ? FLaid.Last - (K - FLaid.First) : K));
}

void TZarnView::PaintPicture() {
    if (!FPicture.Stale || FDestroying) return;
    FPicture.Stale = false;
    const TOpenGate Open(FGate);
    const TDrawPass Drawing(FGate);
    const TCanvasStateKeeper Keeper(FGate);
    const TPlan& Plan = FPicture.Plan;
    // A picture of the host's own shows a measuring pass's lines as laid out for painting;
    // a canvas handed in shows them as that pass leaves them: unpainted.
    const TDrawFlags Flags = FHost.HoldsPixels() ? FDrawFlags : Plan.Flags;
    const bool Reuse = FHost.ScrollsPicture() && FPicture.Shown.Valid() && FPicture.Shown.Key() == PictureKey(Plan.Inner, Flags);
    if (!Reuse) DrawFrame(Plan);
    FGate.SetBrushColor(FColor);
    if (!Reuse) FGate.FillRect(Plan.Inner);
    // The column between the content and the bar belongs to no frame and no line; left
    // alone it would keep what a wider picture painted there. A picture kept keeps it.
    if (!Reuse && FHost.BarVisible()) FGate.FillRect(TRect{Plan.Outer.Right, 0, FHost.BarLeft(), FHost.ClientHeight()});
    if (FLaid.Last < FLaid.First) {
        if (Reuse) FGate.FillRect(Plan.Inner);
    } else if (Reuse) {
        ShowLaidOutLines(Plan.Inner, Plan.Content, Flags);
    } else {
        PaintLinesInOrder(Plan.Content, Flags); // over the background just filled
    }
    if (FHost.ScrollsPicture())
        FPicture.Shown.Record(PictureKey(Plan.Inner, Flags), *FLines, FLaid.First, FLaid.Last);
    else
        FPicture.Shown.Forget();
}

void TZarnView::PaintArea(std::span<const TRect> Areas) {
    const TOpenGate Open(FGate);
    const TDrawPass Drawing(FGate);
    const TCanvasStateKeeper Keeper(FGate);
    const TPlan& Plan = FPicture.Plan;
    const TDrawFlags Flags = FHost.HoldsPixels() ? FDrawFlags : Plan.Flags;
    DrawFrame(Plan);
    FGate.SetBrushColor(FColor);
    const TRect Column{Plan.Outer.Right, 0, FHost.BarLeft(), FHost.ClientHeight()};
    for (const TRect& Area : Areas) {
        TRect R;
        if (IntersectRect(R, Plan.Inner, Area)) FGate.FillRect(R);
        if (FHost.BarVisible() && IntersectRect(R, Column, Area)) FGate.FillRect(R);
    }
    ForLaidLinesInOrder([&](TZarnLine& Line) {
        // What a line paints stays inside its rows, bar an image, which may reach past them.
        const TRect& B = Line.Bounds();
        const bool Meets = std::any_of(Areas.begin(), Areas.end(),
                                       [&](const TRect& A) { return B.Top < A.Bottom && B.Bottom > A.Top; });
        if (Meets || TShownPicture::HasImage(Line)) PaintLine(Line, Plan.Content, Flags);
    });
}

void TZarnView::DrawFrame(const TPlan& Plan) {
    if (!Plan.Framed) return;
    TRect R = Plan.Outer;
    FGate.Frame3D(R, clBtnShadow, clWindow);
    FGate.Frame3D(R, clWindowText, clBtnFace);
}

void TZarnView::PaintLine(TZarnLine& Line, const TRect& C, TDrawFlags Flags) {
    ResetCanvasForLine();
    // The pass that laid the line out or moved it stored the highlights it shows.
    TLayoutContext Stored{FGate, FLineHeight, C, Flags, {}, {}, 0, 0, Line.DrawHighlights(), FIndent, nullptr};
    Stored.Direction = FTextDirection;
    if (Line.Paint(Stored)) return PaintMarkerRule(Line, C, Flags);
    // Changed while locked: its records say where its old content went, which is what a
    // click hits, so nothing of the new content is shown until the pass that lays it out.
    if (Line.LaidOutStale()) return;
    // Laid out by a measuring pass, whose records are the ones read until the next pass:
    // laid out again for its pixels alone.
    const TKeptLayout Keep(Line);
    int Y = Line.Bounds().Top;
    DrawLine(Line, Y, C, Flags);
}

void TZarnView::ShowLaidOutLines(const TRect& R, const TRect& C, TDrawFlags Flags) {
    std::vector<TSpan> Spans;
    int Shift = 0;
    if (!CollectSpans(C, Spans, Shift)) return RepaintLines(R, C, Flags);
    // The host moves the whole content; every row but those of the lines it keeps is
    // filled or painted below.
    if (Shift != 0) FHost.ContentMoved(Shift, C);
    FillUncovered(Spans, C);
    // The fill of a line's rows is all a host that paints the lines later needs to know.
    const bool PaintsLines = !FHost.PaintsAreasLater();
    for (const TSpan& S : Spans) {
        if (S.Moved) continue;
        FGate.SetBrushColor(FColor);
        if (S.Top < S.Bottom) FGate.FillRect(TRect{C.Left, S.Top, C.Right, S.Bottom});
        if (PaintsLines) PaintLine(*S.Line, C, Flags);
    }
}

bool TZarnView::CollectSpans(const TRect& C, std::vector<TSpan>& Spans, int& Shift) {
    Spans.reserve(static_cast<std::size_t>(std::max(0, FLaid.Last - FLaid.First + 1)));
    bool HaveShift = false;
    for (int I = FLaid.First; I <= FLaid.Last; ++I) {
        TZarnLine& Line = FLines->Items(I);
        const int Top = std::max(Line.Bounds().Top, C.Top);
        const int Bottom = std::min(Line.Bounds().Bottom, C.Bottom);
        const TShownPicture::TShown* Old = FPicture.Shown.Unchanged(Line);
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
    // The fill of the lines' rows is all a host that paints them later needs to know.
    if (FHost.PaintsAreasLater()) return;
    ForLaidLinesInOrder([&](TZarnLine& Line) { PaintLine(Line, C, Flags); });
}


} // namespace Zarn
