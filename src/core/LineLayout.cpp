#include "ZarnLine.h"
#include "LineLayout.h"

#include "RowOrder.h"
#include "ZarnPaintGate.h"
#include "Saturate.h"
#include "TextLayout.h"

namespace Zarn {

void TZarnLine::Draw(TCanvas& Canvas, int& X, int& Y, int LineHeight, const TRect& Clip, TDrawFlags Flags) {
    TPoint Pen{X, Y};
    TLineHighlights Marks;
    OwnerHighlights(*this, Marks);
    const TLayoutContext Ctx{Canvas, LineHeight, Clip, Flags, {}, {}, 0, 0, Marks, {}, nullptr};
    Draw(Ctx, Pen);
    X = Pen.X;
    Y = Pen.Y;
}

void TZarnLine::Draw(const TLayoutContext& Ctx, TPoint& Pen) {
    const bool Order = MayOrderParts(Ctx);
    if (!Order || Ctx.Flags.Contains(dfDontDraw) || !Ctx.Canvas.Paints()) return LayOut(Ctx, Pen, Order);
    // Parts may show in another order than they are laid out in: the line is laid out
    // without painting, and painted from its records once they stand in that order.
    TCanvas& Canvas = Ctx.Canvas;
    const TColor Fore = Canvas.FontColor();
    const TColor Back = Canvas.BrushColor();
    const TFontStyles Style = Canvas.FontStyle();
    TPaintGate Quiet(Canvas);
    TLayoutContext QuietCtx{Quiet, Ctx.LineHeight, Ctx.Clip, Ctx.Flags, Ctx.Hit, Ctx.Highlights, Ctx.RestoreBack,
                            Ctx.RestoreFore, Ctx.LineHighlights, Ctx.Indent, Ctx.Rows};
    QuietCtx.RightToLeft = Ctx.RightToLeft;
    QuietCtx.Direction = Ctx.Direction;
    LayOut(QuietCtx, Pen, true);
    for (TPartRecord& R : FLayout->Parts)
        if (R.DrawCanvas == &Quiet) R.DrawCanvas = &Canvas;
    FLayout->DrawCanvas = &Canvas;
    Canvas.SetFontColor(Fore);
    Canvas.SetBrushColor(Back);
    Canvas.SetFontStyle(Style);
    Paint(Ctx);
}

void TZarnLine::LayOut(const TLayoutContext& Ctx, TPoint& Pen, bool Order) {
    TLineLayout& Layout = WritableLayout();
    // Every record is made anew at the rows of this Draw.
    Layout.Moved = 0;
    Layout.DrawFontColor = Ctx.Canvas.FontColor();
    Layout.DrawBackColor = Ctx.Canvas.BrushColor();
    Layout.DrawLineHeight = Ctx.LineHeight;
    Layout.DrawClip = Ctx.Clip;
    Layout.DrawCanvas = &Ctx.Canvas;
    Layout.DrawFlags = Ctx.Flags;
    const bool Applies = !Ctx.Flags.Contains(dfDontDraw);
    Layout.EndFontColor = Layout.DrawFontColor;
    Layout.EndBackColor = Layout.DrawBackColor;
    Layout.EndStyle = Ctx.Canvas.FontStyle();
    // Not whole until every part is placed: a layout cut short moves no more.
    Layout.Whole = false;
    bool Whole = true;
    const TPoint Start = Pen;
    // The colours in force in front of each part, carried along: what ColorsAt would
    // find scanning back from every part, in one pass.
    // The line's row start goes with it from part to part, so that its first TAB sets
    // where the rows after it begin.
    TRowStart Rows = TRowStart::For(Ctx.Indent, Ctx.Clip);
    TLayoutContext PartCtx{Ctx.Canvas, Ctx.LineHeight, Ctx.Clip, Ctx.Flags, {}, {}, Layout.DrawBackColor,
                           Layout.DrawFontColor, Ctx.LineHighlights, Ctx.Indent, &Rows};
    Layout.Direction = Ctx.Direction;
    PartCtx.RightToLeft = Layout.RightToLeft = ReadsRightToLeft(Ctx.Direction);
    Layout.Highlights.assign(Ctx.LineHighlights.begin(), Ctx.LineHighlights.end());
    for (TZarnPart* Part : Store()) {
        switch (Part->Kind()) {
        case pkColor:
            if (Part->BackColor() != clNone) PartCtx.RestoreBack = Part->BackColor();
            if (Part->FontColor() != clNone) PartCtx.RestoreFore = Part->FontColor();
            if (Applies && Part->FontColor() != clNone) Layout.EndFontColor = Part->FontColor();
            if (Applies && Part->BackColor() != clNone) Layout.EndBackColor = Part->BackColor();
            break;
        case pkStyle:
            if (Applies) Layout.EndStyle = Part->Style();
            break;
        case pkImage: Whole = false; break;
        default: break;
        }
        Part->Place(PartCtx, Pen);
    }
    Layout.Whole = Whole;
    Layout.Bounds = TRect{Start.X, Start.Y, Pen.X, SaturatedAdd(Pen.Y, Ctx.LineHeight)};
    Layout.Version = FVersion;
    if (Order) OrderPartsOnRows();
    Pen.Y = SaturatedAdd(Pen.Y, Ctx.LineHeight);
}

bool TZarnLine::ReadsRightToLeft(TTextDirection Direction) const {
    if (Direction != TTextDirection::Auto) return Direction == TTextDirection::RightToLeft;
    for (const TZarnPart* Part : Store())
        if (Part->Kind() == pkText)
            if (const std::optional<bool> RightToLeft = FirstStrongRightToLeft(Part->TextView())) return *RightToLeft;
    return false;
}

void TZarnLine::SettleRows() {
    if (!FLayout || FLayout->Moved == 0) return;
    TLineLayout& L = *FLayout;
    for (TPartRecord& R : L.Parts) {
        R.DrawY = SaturatedAdd(R.DrawY, L.Moved);
        R.Bounds = Lowered(R.Bounds, L.Moved);
        for (TRunPiece& Piece : R.Pieces) Piece.Top += L.Moved;
    }
    L.Bounds = L.Rows();
    L.Moved = 0;
}

bool TZarnLine::ContainsPoint(int X, int Y) const {
    return RecordedAreaContains(TPoint{X, Y}, Bounds(), DrawLineHeight(), DrawClip());
}

const TZarnPart* TZarnLine::ReadPartAt(int X, int Y) const {
    if (!ContainsPoint(X, Y)) return nullptr;
    // Where areas overlap, the later part wins.
    const TPartStore& Parts = Store();
    for (auto It = Parts.rbegin(); It != Parts.rend(); ++It)
        if ((*It)->ContainsPoint(X, Y)) return *It;
    return nullptr;
}

TZarnPart* TZarnLine::PartAt(int X, int Y) const {
    const TZarnPart* Part = ReadPartAt(X, Y);
    if (Part) KeepParts();
    return const_cast<TZarnPart*>(Part);
}

void TZarnLine::ColorsAt(int Index, TColor& Back, TColor& Fore) const {
    Back = DrawBackColor();
    Fore = DrawFontColor();
    if (Index <= 0 || Index >= PartCount()) return;
    bool HaveBack = false;
    bool HaveFore = false;
    const TPartStore& Parts = Store();
    for (int I = Index; I >= 0 && !(HaveBack && HaveFore); --I) {
        const TZarnPart& Part = *Parts[static_cast<std::size_t>(I)];
        if (Part.Kind() != pkColor) continue;
        if (!HaveBack && Part.BackColor() != clNone) {
            Back = Part.BackColor();
            HaveBack = true;
        }
        if (!HaveFore && Part.FontColor() != clNone) {
            Fore = Part.FontColor();
            HaveFore = true;
        }
    }
}

} // namespace Zarn
