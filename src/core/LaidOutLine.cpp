// Moving a line's last layout to other rows instead of laying it out again.
#include "LaidOutLine.h"

#include "ZarnLine.h"

#include <algorithm>
#include <utility>

namespace Zarn {

namespace {

// Rows this near zero leave room for every sum a Draw forms from them and a move by the
// difference of two of them.
constexpr int MovableRange = 1 << 28;
constexpr bool Movable(int V) { return V > -MovableRange && V < MovableRange; }

bool CanMove(const TZarnLine& Line, const TLineLayout* Layout, const TLayoutContext& Ctx, const TPoint& Pen,
             std::size_t Parts) {
    TCanvas& Canvas = Ctx.Canvas;
    if (!Layout || !Layout->Whole || Layout->Parts.size() != Parts || Layout->Version != Line.Version())
        return false;
    const TLineLayout& L = *Layout;
    if (Pen.X != L.Bounds.Left || L.DrawCanvas != &Canvas || !(L.DrawFlags == Ctx.Flags) ||
        Ctx.LineHeight != L.DrawLineHeight || !(Ctx.Clip == L.DrawClip) || Canvas.FontColor() != L.DrawFontColor ||
        Canvas.BrushColor() != L.DrawBackColor)
        return false;
    // The rows as read (the records' own and those moved since) stay near zero; every
    // part's rows lie within the line's.
    const TRect Rows = L.Rows();
    if (!Movable(Pen.Y) || !Movable(Ctx.LineHeight) || !Movable(Rows.Top) || !Movable(Rows.Bottom) ||
        !Movable(L.Bounds.Top) || !Movable(L.Bounds.Bottom))
        return false;
    return L.Parts.empty() || L.Parts.front().DrawStyle == Canvas.FontStyle();
}

} // namespace

bool TLaidOutLine::Move(TZarnLine& Line, const TLayoutContext& Ctx, TPoint& Pen) {
    if (!CanMove(Line, Line.FLayout ? &*Line.FLayout : nullptr, Ctx, Pen, Line.Store().size())) return false;
    // Nothing a Draw records depends on Y but the rows, which all follow the pen: the
    // records stay and the rows they read move.
    TLineLayout& L = *Line.FLayout;
    L.Moved = Pen.Y - L.Bounds.Top;
    // The canvas ends as the Draw left it: its colour and style parts ran from the same start.
    TCanvas& Canvas = Ctx.Canvas;
    if (Canvas.FontColor() != L.EndFontColor) Canvas.SetFontColor(L.EndFontColor);
    if (Canvas.BrushColor() != L.EndBackColor) Canvas.SetBrushColor(L.EndBackColor);
    if (!(Canvas.FontStyle() == L.EndStyle)) Canvas.SetFontStyle(L.EndStyle);
    // Highlights place nothing: the layout takes the new ones for its painter.
    L.Highlights.assign(Ctx.LineHighlights.begin(), Ctx.LineHighlights.end());
    const TRect Rows = L.Rows();
    Pen = TPoint{Rows.Right, Rows.Bottom};
    return true;
}

TKeptLayout::TKeptLayout(TZarnLine& Line) : FLine(Line), FBounds(Line.FBounds) {
    // Taken, not copied: the paint lays the line out afresh in its place.
    if (Line.FLayout) FKept = std::move(*Line.FLayout);
}

TKeptLayout::~TKeptLayout() {
    if (FKept && FLine.FLayout) {
        *FLine.FLayout = std::move(*FKept);
        return;
    }
    // A line without a layout before keeps none after, nor any other area.
    FLine.ReleasePartRecords();
    FLine.FBounds = FBounds;
}

} // namespace Zarn
