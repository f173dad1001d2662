#include "ZarnPart.h"
#include "LineLayout.h"

#include "MeasuredText.h"
#include "PartHighlights.h"
#include "RowOrder.h"
#include "Saturate.h"
#include "TextLayout.h"
#include "ZarnLine.h"
#include "ZarnLines.h"
#include "ZarnOwner.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace Zarn {

namespace {

// Whether some piece of a text part laid out with R may show out of logical order.
bool Ordered(const TPartRecord& R) { return R.RightToLeft || R.Shaped || R.Reordered; }

const TZarnOwner* OwnerOf(const TZarnLine* Line) {
    if (!Line || !Line->Lines()) return nullptr;
    return Line->Lines()->Memo();
}

} // namespace

void TZarnPart::Draw(TCanvas& Canvas, int& X, int& Y, int LineHeight, const TRect& Clip, TDrawFlags Flags) {
    TPoint Pen{X, Y};
    DrawIndented(Canvas, Pen, LineHeight, Clip, Flags, TIndent{}, nullptr);
    X = Pen.X;
    Y = Pen.Y;
}

void TZarnPart::DrawIndented(TCanvas& Canvas, TPoint& Pen, int LineHeight, const TRect& Clip, TDrawFlags Flags,
                             const TIndent& Indent, TRowStart* Rows) {
    if (!FOfNoLine) {
        FLine->SettleRows();
        // This record is no longer the line's Draw's own.
        FLine->WritableLayout().Whole = false;
    }
    TLineHighlights Marks;
    if (!FOfNoLine) OwnerHighlights(*FLine, Marks);
    TLayoutContext Ctx{Canvas, LineHeight, Clip, Flags, {}, {}, Canvas.BrushColor(), Canvas.FontColor(), Marks, Indent, Rows};
    // A part of a line reads as the line's last Draw found it.
    Ctx.RightToLeft = FOfNoLine ? FirstStrongRightToLeft(TextView()).value_or(false)
                                : FLine->ReadsRightToLeft(FLine->DrawDirection());
    if (FKind == pkText && !FOfNoLine) FLine->ColorsAt(Index(), Ctx.RestoreBack, Ctx.RestoreFore);
    Place(Ctx, Pen);
}

const TPartRecord& TZarnPart::Record() const {
    if (FOfNoLine) return FLone && FLone->Record ? *FLone->Record : NoPartRecord;
    return FLine->PartRecord(FIndex);
}

int TZarnPart::RowsMoved() const { return FOfNoLine ? 0 : FLine->RowsMoved(); }

TPartRecord& TZarnPart::WritableRecord() {
    if (!FOfNoLine) return FLine->WritablePartRecord(FIndex);
    TLoneSide& Side = LoneSide();
    if (!Side.Record) Side.Record.reset(new TPartRecord);
    return *Side.Record;
}

void TZarnPart::Place(const TLayoutContext& Ctx, TPoint& Pen) {
    TPartRecord& R = WritableRecord();
    // The running sums of the last layout still hold for the line's content as it stands
    // (a part of no line has no version to tell that by) if the font measures alike;
    // sums with TABs aligned to stops are made anew.
    if (FOfNoLine || R.Version != FLine->Version() || R.DrawIndent.TabStop > 0 || Ctx.Indent.TabStop > 0)
        R.MeasuredWith = 0;
    RecordDrawState(R, Ctx, Pen);
    R.Width = 0;
    R.Height = 0;
    R.HitChar = 0;
    R.Version = FOfNoLine ? 0 : FLine->Version();
    if (FKind != pkText) {
        R.Positions.clear();
        R.Pieces.clear();
        R.MeasuredWith = 0;
        R.Shaped = false;
    }
    switch (FKind) {
    case pkNone: break;
    case pkText: PlaceText(R, Ctx, Pen); break;
    case pkColor: ApplyColors(Ctx); break;
    case pkStyle: ApplyStyle(Ctx); break;
    case pkImage: PlaceImage(R, Ctx, Pen); break;
    }
}

void TZarnPart::RecordDrawState(TPartRecord& R, const TLayoutContext& Ctx, const TPoint& Pen) const {
    R.DrawFontColor = Ctx.Canvas.FontColor();
    R.DrawBackColor = Ctx.Canvas.BrushColor();
    R.DrawStyle = Ctx.Canvas.FontStyle();
    R.DrawCanvas = &Ctx.Canvas;
    R.DrawX = Pen.X;
    R.DrawY = Pen.Y;
    R.DrawLineHeight = Ctx.LineHeight;
    R.DrawClip = Ctx.Clip;
    R.DrawFlags = Ctx.Flags;
    R.DrawIndent = Ctx.Indent;
    R.DrawRows = Ctx.Rows ? *Ctx.Rows : TRowStart{Ctx.Clip.Left};
    R.RightToLeft = Ctx.RightToLeft;
    R.Reordered = false;
    R.Bounds = TRect{Pen.X, Pen.Y, Pen.X, SaturatedAdd(Pen.Y, Ctx.LineHeight)};
}

void TZarnPart::PlaceText(TPartRecord& R, const TLayoutContext& Ctx, TPoint& Pen) {
    const std::string_view Text = TextView();
    const std::uint64_t Stamp = Ctx.Canvas.MeasureStamp();
    TMeasuredText Run = Stamp != 0 && R.MeasuredWith == Stamp
                            ? TMeasuredText::Measured(Text, std::move(R.Positions), Ctx.Canvas, R.Shaped)
                            : TMeasuredText(Text, Ctx.Canvas, std::move(R.Positions));
    R.MeasuredWith = Stamp;
    R.Shaped = Run.Shaped();
    // A TAB's advance depends on the pen X it falls at: with tab stops these sums hold for
    // this pen only, and sums kept from a layout at another X must be aligned again.
    Run.SetTabStops(Ctx.Indent.TabStop, Ctx.Clip.Left, Pen.X);
    const int Length = Run.Count();
    R.Width = SaturateInt(Run.Width(0, Length));
    R.Height = Ctx.Canvas.TextHeight(Text);
    TLayoutContext RunCtx = Ctx;
    // A hidden run still takes its place and can be hit; it is only not painted.
    if (!FVisible) RunCtx.Flags += dfDontDraw;
    const bool Wrap = Ctx.Flags.Contains(dfWordWrap) && std::int64_t{Pen.X} + R.Width > Ctx.Clip.Right;
    R.Pieces.clear();
    InRunLook(RunCtx, Length, [&](const TLayoutContext& Look) {
        if (Wrap)
            DrawWrappedText(Look, Run, Pen, R.Bounds, &R.Pieces);
        else
            DrawTextRun(Look, Run, Pen, R.Bounds, &R.Pieces);
    });
    R.Positions = std::move(Run).TakePrefix();
}

void TZarnPart::InRunLook(const TLayoutContext& Ctx, int Length,
                          const std::function<void(const TLayoutContext&)>& Body) const {
    TLayoutContext RunCtx = Ctx;
    TPartHighlights Marks;
    if (!Ctx.LineHighlights.empty()) {
        Marks = PartHighlights(Ctx.LineHighlights, FIndex, Length);
        RunCtx.Highlights = Marks.Items();
    }
    // A link's look lasts for its own run; the canvas gets back what the line had.
    bool Underline = false;
    TColor LinkFore = clNone;
    LinkLook(Underline, LinkFore);
    const TFontStyles Style = Ctx.Canvas.FontStyle();
    const TColor Fore = Ctx.Canvas.FontColor();
    if (Underline) Ctx.Canvas.SetFontStyle(Style + fsUnderline);
    if (LinkFore != clNone) {
        Ctx.Canvas.SetFontColor(LinkFore);
        RunCtx.RestoreFore = LinkFore;
    }
    Body(RunCtx);
    if (Underline) Ctx.Canvas.SetFontStyle(Style);
    if (LinkFore != clNone) Ctx.Canvas.SetFontColor(Fore);
}

void TZarnPart::LinkLook(bool& Underline, TColor& Fore) const {
    if (const TZarnOwner* Owner = OwnerOf(Line()); Owner && HasLink()) Owner->LinkLook(*this, Underline, Fore);
}

void TZarnPart::ApplyColors(const TLayoutContext& Ctx) const {
    if (Ctx.Flags.Contains(dfDontDraw)) return;
    if (FontColor() != clNone) Ctx.Canvas.SetFontColor(FontColor());
    if (BackColor() != clNone) Ctx.Canvas.SetBrushColor(BackColor());
}

void TZarnPart::ApplyStyle(const TLayoutContext& Ctx) const {
    if (!Ctx.Flags.Contains(dfDontDraw)) Ctx.Canvas.SetFontStyle(FStyle);
}

void TZarnPart::PlaceImage(TPartRecord& R, const TLayoutContext& Ctx, TPoint& Pen) {
    const TBitmap* Bitmap = Image();
    if (!Bitmap) return;
    R.Width = Bitmap->Width();
    R.Height = Bitmap->Height();
    if (Ctx.Flags.Contains(dfDontDraw)) return;
    // Even at Clip.Left: an image wider than the clip rectangle leaves an empty row.
    if (Ctx.Flags.Contains(dfWordWrap) && std::int64_t{Pen.X} + R.Width > Ctx.Clip.Right) {
        Pen.Y = SaturatedAdd(Pen.Y, Ctx.LineHeight);
        Pen.X = RowLeft(Ctx);
        R.Bounds = TRect{Pen.X, Pen.Y, Pen.X, SaturatedAdd(Pen.Y, Ctx.LineHeight)};
    }
    const int Right = SaturatedAdd(Pen.X, R.Width);
    TRect D;
    if (Ctx.Flags.Contains(dfStretchImages)) {
        D = TRect{Pen.X, Pen.Y, Right, SaturatedAdd(Pen.Y, Ctx.LineHeight)};
    } else {
        const TBand Band = RowBand(Pen.Y, Ctx.LineHeight, R.Height, Ctx.Flags);
        D = TRect{Pen.X, Band.Top, Right, Band.Bottom};
    }
    TRect Shown;
    // The whole bitmap is squeezed into what the clip rectangle leaves of D.
    if (IntersectRect(Shown, D, Ctx.Clip) && FVisible) Ctx.Canvas.StretchDraw(Shown, Bitmap);
    R.Bounds.Top = D.Top;
    R.Bounds.Bottom = D.Bottom;
    R.Bounds.Right = Right;
    Pen.X = Right;
}

int TZarnPart::HitTest(int X, int Y) {
    // A part never drawn has no canvas to measure with: nothing is under the point.
    if (FKind != pkText || !DrawCanvas()) return 0;
    if (!FOfNoLine) FLine->SettleRows();
    TPartRecord& R = WritableRecord();
    TCanvas& Canvas = *R.DrawCanvas;
    Canvas.SetFontColor(R.DrawFontColor);
    Canvas.SetBrushColor(R.DrawBackColor);
    Canvas.SetFontStyle(R.DrawStyle);
    // A part of no line has no version to tell a stale layout by: it is laid out again.
    if (FOfNoLine || R.Version != FLine->Version()) {
        // Laid out where it was, without painting: what its line's next layout gives it.
        TPoint Pen{R.DrawX, R.DrawY};
        const TRect Clip = R.DrawClip;
        const TDrawFlags Flags = R.DrawFlags;
        TRowStart Rows = R.DrawRows;
        DrawIndented(Canvas, Pen, R.DrawLineHeight, Clip, Flags + dfDontDraw, R.DrawIndent, &Rows);
        WritableRecord().DrawFlags = Flags - dfDontDraw;
    }
    TPartRecord& After = WritableRecord();
    After.HitChar = CharAt(X, Y);
    return After.HitChar;
}

TRunOrder TZarnPart::RunOrder(const TPartRecord& R) const {
    return TRunOrder{TextView(), R.RightToLeft, R.DrawIndent.TabStop > 0};
}

int TZarnPart::CharAt(int X, int Y) const {
    if (FKind != pkText) return 0;
    const TPartRecord& R = Record();
    const TRunOrder Order = RunOrder(R);
    return CharAtPoint(R.Pieces, R.Positions, TPoint{X, SaturatedAdd(Y, -RowsMoved())}, Ordered(R) ? &Order : nullptr);
}

int TZarnPart::FirstCharOnRow(int Y) const {
    if (FKind != pkText) return 0;
    const TPartRecord& R = Record();
    const std::int64_t RowY = std::int64_t{Y} - RowsMoved();
    const auto It = std::partition_point(R.Pieces.begin(), R.Pieces.end(),
                                         [RowY](const TRunPiece& P) { return P.Top + P.Height <= RowY; });
    return It != R.Pieces.end() && It->Top <= RowY ? It->From + 1 : 0;
}

TRect TZarnPart::CharRect(int Char) const {
    if (FKind != pkText) return TRect{};
    const TPartRecord& R = Record();
    const TRunOrder Order = RunOrder(R);
    const TRect Cell = CharCell(R.Pieces, R.Positions, Char, R.DrawLineHeight, Ordered(R) ? &Order : nullptr);
    return Cell.Bottom > Cell.Top ? Lowered(Cell, RowsMoved()) : Cell;
}

bool TZarnPart::ContainsPoint(int X, int Y) const {
    const TPartRecord& R = Record();
    // Put in order among other parts, its pieces may stand apart: its area is theirs.
    if (R.Reordered)
        return PtInRect(R.DrawClip, TPoint{X, Y}) &&
               PiecesContain(R.Pieces, R.Positions, TPoint{X, SaturatedAdd(Y, -RowsMoved())}, R.DrawLineHeight);
    return RecordedAreaContains(TPoint{X, Y}, Bounds(), DrawLineHeight(), DrawClip());
}

} // namespace Zarn
