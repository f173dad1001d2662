#include "ZarnPart.h"

#include "MeasuredText.h"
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
void SelectedRange(const TZarnSelection& Sel, int LineIndex, int PartIndex, int Length, int& SelFrom,
                   int& SelTo) {
    SelFrom = 0;
    SelTo = 0;
    if (!Sel.IsPartSelected(LineIndex, PartIndex, Length)) return;
    const TPartPos First = Sel.First();
    const TPartPos Last = Sel.Last();
    SelFrom = (First.Line == LineIndex && First.Part == PartIndex) ? First.Char : 1;
    if (SelFrom < 1) SelFrom = 1;
    SelTo = (Last.Line == LineIndex && Last.Part == PartIndex) ? Last.Char : Length;
}

} // namespace

void TZarnPart::Draw(TCanvas& Canvas, int& X, int& Y, int LineHeight, const TRect& Clip, TDrawFlags Flags) {
    if (FLine) FLine->ClearUnchangedMark();
    TColor Back = Canvas.BrushColor();
    TColor Fore = Canvas.FontColor();
    if (FKind == pkText && FLine) FLine->ColorsAt(Index(), Back, Fore);
    DrawWithColors(Canvas, X, Y, LineHeight, Clip, Flags, Back, Fore);
}

void TZarnPart::DrawWithColors(TCanvas& Canvas, int& X, int& Y, int LineHeight, const TRect& Clip,
                               TDrawFlags Flags, TColor Back, TColor Fore) {
    FDrawFontColor = Canvas.FontColor();
    FDrawBackColor = Canvas.BrushColor();
    FDrawStyle = Canvas.FontStyle();
    FDrawCanvas = &Canvas;
    FDrawX = X;
    FDrawY = Y;
    FDrawLineHeight = LineHeight;
    FDrawClip = Clip;
    FDrawFlags = Flags;
    FBounds = TRect{X, Y, X, Y + LineHeight};
    const bool Painting = !Flags.Contains(dfDontDraw);

    switch (FKind) {
    case pkNone:
        FWidth = 0;
        FHeight = 0;
        break;

    case pkText: {
        const TMeasuredText Run(FText, Canvas);
        const int Length = Run.Count();
        FWidth = static_cast<int>(Run.Width(0, Length));
        FHeight = Canvas.TextHeight(FText);
        // A hidden run still takes its place and can be hit; it is only not painted.
        const TDrawFlags RunFlags = FVisible ? Flags : Flags + dfDontDraw;
        int SelFrom = 0;
        int SelTo = 0;
        if (const TZarnOwner* Owner = OwnerOf(FLine); Owner && Length > 0)
            SelectedRange(Owner->Selection(), FLine->Index(), FIndex, Length, SelFrom, SelTo);
        const bool Wrap = Flags.Contains(dfWordWrap) && std::int64_t{X} + FWidth > Clip.Right;
        if (Wrap)
            FHitChar = DrawWrappedText(Run, Canvas, X, Y, LineHeight, Clip, RunFlags, FBounds, FHitX, FHitY,
                                       SelFrom, SelTo, Back, Fore);
        else
            FHitChar = DrawTextRun(Run, Canvas, X, Y, LineHeight, Clip, RunFlags, FBounds, FHitX, FHitY, SelFrom,
                                   SelTo, Back, Fore);
        break;
    }

    case pkColor:
        if (Painting) {
            if (FFontColor != clNone) Canvas.SetFontColor(FFontColor);
            if (FBackColor != clNone) Canvas.SetBrushColor(FBackColor);
        }
        FWidth = 0;
        FHeight = 0;
        break;

    case pkStyle:
        if (Painting) Canvas.SetFontStyle(FStyle);
        FWidth = 0;
        FHeight = 0;
        break;

    case pkImage: {
        if (!FImage) {
            FWidth = 0;
            FHeight = 0;
            break;
        }
        FWidth = FImage->Width();
        FHeight = FImage->Height();
        if (!Painting) break;
        // Even at Clip.Left: an image wider than the clip rectangle leaves an empty row.
        if (Flags.Contains(dfWordWrap) && std::int64_t{X} + FWidth > Clip.Right) {
            Y += LineHeight;
            X = Clip.Left;
            FBounds = TRect{X, Y, X, Y + LineHeight};
        }
        TRect D;
        if (Flags.Contains(dfStretchImages)) {
            D = TRect{X, Y, X + FWidth, Y + LineHeight};
        } else {
            const int Top = Flags.Contains(dfAlignBottom)   ? Y + LineHeight - FHeight
                            : Flags.Contains(dfAlignMiddle) ? Y + LineHeight / 2 - FHeight / 2
                                                            : Y;
            D = TRect{X, Top, X + FWidth, Top + FHeight};
        }
        TRect Shown;
        // The whole bitmap is squeezed into what the clip rectangle leaves of D.
        if (IntersectRect(Shown, D, Clip) && FVisible) Canvas.StretchDraw(Shown, FImage);
        FBounds.Top = D.Top;
        FBounds.Bottom = D.Bottom;
        FBounds.Right += FWidth;
        X += FWidth;
        break;
    }
    }
}

int TZarnPart::HitTest(int X, int Y) {
    // A part never drawn has no canvas to measure with: nothing is under the point.
    if (FKind != pkText || !FDrawCanvas) return 0;
    TCanvas& Canvas = *FDrawCanvas;
    Canvas.SetFontColor(FDrawFontColor);
    Canvas.SetBrushColor(FDrawBackColor);
    Canvas.SetFontStyle(FDrawStyle);
    FHitX = X;
    FHitY = Y;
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
