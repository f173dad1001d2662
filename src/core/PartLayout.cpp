#include "ZarnPart.h"

#include "MeasuredText.h"
#include "PartHighlights.h"
#include "Saturate.h"
#include "TextLayout.h"
#include "ZarnLine.h"
#include "ZarnLines.h"
#include "ZarnOwner.h"
#include "ZarnSelection.h"

#include <cstdint>

namespace Zarn {

namespace {

const TZarnOwner* OwnerOf(const TZarnLine* Line) {
    if (!Line || !Line->Lines()) return nullptr;
    return Line->Lines()->Memo();
}

// The highlighted characters of a text part of Length characters at (LineIndex, PartIndex):
// from the first end of the selection when it lies in this part, else from the first
// character; up to the last end when it lies in this part, else to the last character.
bool SelectedRange(const TZarnSelection& Sel, int LineIndex, int PartIndex, int Length, THighlight& Range) {
    if (!Sel.IsPartSelected(LineIndex, PartIndex, Length)) return false;
    const TPartPos First = Sel.First();
    const TPartPos Last = Sel.Last();
    Range.From = (First.Line == LineIndex && First.Part == PartIndex) ? First.Char : 1;
    if (Range.From < 1) Range.From = 1;
    Range.To = (Last.Line == LineIndex && Last.Part == PartIndex) ? Last.Char : Length;
    Range.Fore = Sel.FFore;
    Range.Back = Sel.FBack;
    return true;
}

} // namespace

void TZarnPart::Draw(TCanvas& Canvas, int& X, int& Y, int LineHeight, const TRect& Clip, TDrawFlags Flags) {
    if (FLine) FLine->ClearUnchangedMark();
    TLayoutContext Ctx{Canvas, LineHeight, Clip, Flags, {}, {}, Canvas.BrushColor(), Canvas.FontColor()};
    if (FKind == pkText && FLine) FLine->ColorsAt(Index(), Ctx.RestoreBack, Ctx.RestoreFore);
    TPoint Pen{X, Y};
    Place(Ctx, Pen);
    X = Pen.X;
    Y = Pen.Y;
}

void TZarnPart::Place(const TLayoutContext& Ctx, TPoint& Pen) {
    RecordDrawState(Ctx, Pen);
    FWidth = 0;
    FHeight = 0;
    switch (FKind) {
    case pkNone: break;
    case pkText: PlaceText(Ctx, Pen); break;
    case pkColor: ApplyColors(Ctx); break;
    case pkStyle: ApplyStyle(Ctx); break;
    case pkImage: PlaceImage(Ctx, Pen); break;
    }
}

void TZarnPart::RecordDrawState(const TLayoutContext& Ctx, const TPoint& Pen) {
    FDrawFontColor = Ctx.Canvas.FontColor();
    FDrawBackColor = Ctx.Canvas.BrushColor();
    FDrawStyle = Ctx.Canvas.FontStyle();
    FDrawCanvas = &Ctx.Canvas;
    FDrawX = Pen.X;
    FDrawY = Pen.Y;
    FDrawLineHeight = Ctx.LineHeight;
    FDrawClip = Ctx.Clip;
    FDrawFlags = Ctx.Flags;
    FBounds = TRect{Pen.X, Pen.Y, Pen.X, SaturatedAdd(Pen.Y, Ctx.LineHeight)};
}

void TZarnPart::PlaceText(const TLayoutContext& Ctx, TPoint& Pen) {
    const TMeasuredText Run(FText, Ctx.Canvas);
    const int Length = Run.Count();
    FWidth = SaturateInt(Run.Width(0, Length));
    FHeight = Ctx.Canvas.TextHeight(FText);
    TLayoutContext RunCtx = Ctx;
    // A hidden run still takes its place and can be hit; it is only not painted.
    if (!FVisible) RunCtx.Flags += dfDontDraw;
    RunCtx.Hit = PendingHit();
    THighlight Selection;
    TPartHighlights Marks;
    if (const TZarnOwner* Owner = OwnerOf(FLine); Owner && Length > 0) {
        const bool Selected = SelectedRange(Owner->Selection(), FLine->Index(), FIndex, Length, Selection);
        Marks = PartHighlights(Selected ? &Selection : nullptr, Owner->FindMatch(), FLine->Index(), FIndex, Length);
        RunCtx.Highlights = Marks.Items();
    }
    const bool Wrap = Ctx.Flags.Contains(dfWordWrap) && std::int64_t{Pen.X} + FWidth > Ctx.Clip.Right;
    FHitChar = Wrap ? DrawWrappedText(RunCtx, Run, Pen, FBounds) : DrawTextRun(RunCtx, Run, Pen, FBounds);
}

void TZarnPart::ApplyColors(const TLayoutContext& Ctx) const {
    if (Ctx.Flags.Contains(dfDontDraw)) return;
    if (FFontColor != clNone) Ctx.Canvas.SetFontColor(FFontColor);
    if (FBackColor != clNone) Ctx.Canvas.SetBrushColor(FBackColor);
}

void TZarnPart::ApplyStyle(const TLayoutContext& Ctx) const {
    if (!Ctx.Flags.Contains(dfDontDraw)) Ctx.Canvas.SetFontStyle(FStyle);
}

void TZarnPart::PlaceImage(const TLayoutContext& Ctx, TPoint& Pen) {
    if (!FImage) return;
    FWidth = FImage->Width();
    FHeight = FImage->Height();
    if (Ctx.Flags.Contains(dfDontDraw)) return;
    // Even at Clip.Left: an image wider than the clip rectangle leaves an empty row.
    if (Ctx.Flags.Contains(dfWordWrap) && std::int64_t{Pen.X} + FWidth > Ctx.Clip.Right) {
        Pen.Y = SaturatedAdd(Pen.Y, Ctx.LineHeight);
        Pen.X = Ctx.Clip.Left;
        FBounds = TRect{Pen.X, Pen.Y, Pen.X, SaturatedAdd(Pen.Y, Ctx.LineHeight)};
    }
    const int Right = SaturatedAdd(Pen.X, FWidth);
    TRect D;
    if (Ctx.Flags.Contains(dfStretchImages)) {
        D = TRect{Pen.X, Pen.Y, Right, SaturatedAdd(Pen.Y, Ctx.LineHeight)};
    } else {
        const TBand Band = RowBand(Pen.Y, Ctx.LineHeight, FHeight, Ctx.Flags);
        D = TRect{Pen.X, Band.Top, Right, Band.Bottom};
    }
    TRect Shown;
    // The whole bitmap is squeezed into what the clip rectangle leaves of D.
    if (IntersectRect(Shown, D, Ctx.Clip) && FVisible) Ctx.Canvas.StretchDraw(Shown, FImage);
    FBounds.Top = D.Top;
    FBounds.Bottom = D.Bottom;
    FBounds.Right = Right;
    Pen.X = Right;
}

int TZarnPart::HitTest(int X, int Y) {
    // A part never drawn has no canvas to measure with: nothing is under the point.
    if (FKind != pkText || !FDrawCanvas) return 0;
    TCanvas& Canvas = *FDrawCanvas;
    Canvas.SetFontColor(FDrawFontColor);
    Canvas.SetBrushColor(FDrawBackColor);
    Canvas.SetFontStyle(FDrawStyle);
    FHit = TPoint{X, Y};
    FHitPending = true;
    FDrawFlags += dfDontDraw;
    int PenX = FDrawX;
    int PenY = FDrawY;
    const TRect Clip = FDrawClip;
    Draw(Canvas, PenX, PenY, FDrawLineHeight, Clip, FDrawFlags);
    FDrawFlags -= dfDontDraw;
    return FHitChar;
}

bool TZarnPart::ContainsPoint(int X, int Y) const {
    return RecordedAreaContains(TPoint{X, Y}, FBounds, FDrawLineHeight, FDrawClip);
}

} // namespace Zarn
