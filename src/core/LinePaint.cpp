// Painting a line from what its last layout recorded, without laying it out again: the
// pieces of each text part and their running sums say where every character went.
#include "ZarnLine.h"
#include "LineLayout.h"

#include "TextLayout.h"

#include <cstdint>

namespace Zarn {

namespace {

// Whether the records of Layout are those a Draw of Line with Ctx would make now.
bool RecordsStand(const TZarnLine& Line, const TLineLayout& L, const TLayoutContext& Ctx) {
    const TCanvas& Canvas = Ctx.Canvas;
    if (L.Parts.size() != static_cast<std::size_t>(Line.PartCount()) || L.Version != Line.Version() ||
        L.DrawLineHeight != Ctx.LineHeight || !(L.DrawClip == Ctx.Clip) || L.DrawFontColor != Canvas.FontColor() ||
        L.DrawBackColor != Canvas.BrushColor())
        return false;
    for (int I = 0; I < Line.PartCount(); ++I) {
        const TPartRecord& R = L.Parts[static_cast<std::size_t>(I)];
        if (R.DrawCanvas != &Canvas || !(R.DrawFlags == Ctx.Flags) ||
            R.DrawLineHeight != Ctx.LineHeight || !(R.DrawClip == Ctx.Clip) || !(R.DrawIndent == Ctx.Indent))
            return false;
    }
    return true;
}

} // namespace

bool TZarnLine::Paint(const TLayoutContext& Ctx) const {
    if (!FLayout || !RecordsStand(*this, *FLayout, Ctx)) return false;
    if (Ctx.Flags.Contains(dfDontDraw)) return true;
    // The colours in force in front of each part, carried along as the layout does.
    TLayoutContext PartCtx{Ctx.Canvas, Ctx.LineHeight, Ctx.Clip, Ctx.Flags, {}, {}, FLayout->DrawBackColor,
                           FLayout->DrawFontColor, Ctx.LineHighlights, Ctx.Indent, nullptr};
    PartCtx.RightToLeft = FLayout->RightToLeft;
    for (const TZarnPart* Part : Store()) {
        switch (Part->Kind()) {
        case pkColor:
            if (Part->BackColor() != clNone) PartCtx.RestoreBack = Part->BackColor();
            if (Part->FontColor() != clNone) PartCtx.RestoreFore = Part->FontColor();
            Part->ApplyColors(PartCtx);
            break;
        case pkStyle: Part->ApplyStyle(PartCtx); break;
        case pkText: Part->PaintText(PartCtx); break;
        case pkImage: Part->PaintImage(PartCtx); break;
        case pkNone: break;
        }
    }
    return true;
}

void TZarnPart::PaintText(const TLayoutContext& Ctx) const {
    const TPartRecord& R = Record();
    if (!FVisible || R.Positions.empty()) return;
    const int Length = static_cast<int>(R.Positions.size()) - 1;
    const bool Wrapped = Ctx.Flags.Contains(dfWordWrap) && std::int64_t{R.DrawX} + R.Width > Ctx.Clip.Right;
    InRunLook(Ctx, Length, [&](const TLayoutContext& Look) {
        PaintLaidOutRun(Look, TextView(), R.Positions, R.Pieces, Wrapped, RowsMoved());
    });
}

void TZarnPart::PaintImage(const TLayoutContext& Ctx) const {
    const TBitmap* Bitmap = Image();
    const TRect D = Bounds();
    TRect Shown;
    // Into the rectangle laid out, which is what a click hits, even where the bitmap has
    // changed size since.
    if (FVisible && Bitmap && D.Left < D.Right && IntersectRect(Shown, D, Ctx.Clip)) Ctx.Canvas.StretchDraw(Shown, Bitmap);
}

} // namespace Zarn
