// Moving a line's last layout to other rows instead of laying it out again.
#include "ZarnLine.h"

#include "ZarnLines.h"
#include "ZarnOwner.h"
#include "ZarnSelection.h"

namespace Zarn {

namespace {

// Rows this near zero leave room for every sum a Draw forms from them and a move by the
// difference of two of them.
constexpr int MovableRange = 1 << 28;
constexpr bool Movable(int V) { return V > -MovableRange && V < MovableRange; }

} // namespace

bool TZarnLine::CanMoveLayout(const TLayoutContext& Ctx, const TPoint& Pen) const {
    TCanvas& Canvas = Ctx.Canvas;
    if (Pen.X != FBounds.Left || Ctx.LineHeight != FDrawLineHeight || !(Ctx.Clip == FDrawClip) ||
        Canvas.FontColor() != FDrawFontColor || Canvas.BrushColor() != FDrawBackColor)
        return false;
    if (!Movable(Pen.Y) || !Movable(Ctx.LineHeight) || !Movable(FBounds.Top) || !Movable(FBounds.Bottom)) return false;
    // A drag selection highlights, which changes the canvas colours along the line.
    if (const TZarnOwner* Owner = FLines ? FLines->Memo() : nullptr; Owner && Owner->Selection().FSelecting)
        return false;
    if (!FParts.empty() && !(FParts.front()->FDrawStyle == Canvas.FontStyle())) return false;
    for (const auto& Part : FParts) {
        const TZarnPart& P = *Part;
        if (P.FKind == pkImage || P.FDrawCanvas != &Canvas || !(P.FDrawFlags == Ctx.Flags) ||
            P.FDrawLineHeight != Ctx.LineHeight || !(P.FDrawClip == Ctx.Clip) || P.FHitPending || !Movable(P.FDrawY) ||
            !Movable(P.FBounds.Top) || !Movable(P.FBounds.Bottom))
            return false;
    }
    return true;
}

bool TZarnLine::MoveLayout(const TLayoutContext& Ctx, TPoint& Pen) {
    if (!CanMoveLayout(Ctx, Pen)) return false;
    // Nothing a Draw records depends on Y but the rows, which all follow the pen.
    const int Shift = Pen.Y - FBounds.Top;
    const bool Painting = !Ctx.Flags.Contains(dfDontDraw);
    for (const auto& Part : FParts) {
        TZarnPart& P = *Part;
        P.FDrawY += Shift;
        P.FBounds.Top += Shift;
        P.FBounds.Bottom += Shift;
        if (!Painting) continue;
        if (P.FKind == pkColor)
            P.ApplyColors(Ctx);
        else if (P.FKind == pkStyle)
            P.ApplyStyle(Ctx);
    }
    FBounds.Top += Shift;
    FBounds.Bottom += Shift;
    Pen = TPoint{FBounds.Right, FBounds.Bottom};
    return true;
}

} // namespace Zarn
