// Placing the lines of a pass: top-down from TopIndex, or bottom-up from the last line.
#include "ZarnView.h"

#include "LaidOutLine.h"
#include "ZarnPaintGate.h"

#include <algorithm>
#include <cstdint>

namespace Zarn {

void TZarnView::ResetCanvasForLine() {
    FGate.SetFont(FCanvasFont);
    FGate.SetBrushColor(FColor);
}

TLayoutContext TZarnView::LineContext(const TZarnLine& Line, const TRect& C, TDrawFlags Flags) {
    ShownHighlights(FSelection, FindMatch(), Line.Index(), FLaid.Marks, LineMatches(Line));
    TLayoutContext Ctx{FGate, FLineHeight, C, Flags, {}, {}, 0, 0, FLaid.Marks, FIndent, nullptr};
    Ctx.Direction = FTextDirection;
    return Ctx;
}

void TZarnView::DrawLine(TZarnLine& Line, int& Y, const TRect& C, TDrawFlags Flags) {
    ResetCanvasForLine();
    TPoint Pen{C.Left, Y};
    Line.Draw(LineContext(Line, C, Flags), Pen);
    Y = Pen.Y;
    PaintMarkerRule(Line, C, Flags);
}

void TZarnView::PaintMarkerRule(const TZarnLine& Line, const TRect& C, TDrawFlags Flags) {
    if (FUnread.MarkerLine < 0 || Flags.Contains(Zarn::dfDontDraw) || Line.Index() != FUnread.MarkerLine) return;
    const int Top = Line.Bounds().Top;
    TRect Rule;
    if (!IntersectRect(Rule, TRect{C.Left, Top, C.Right, Top + MarkerRuleHeight}, C)) return;
    const TColor Brush = FGate.BrushColor();
    FGate.SetBrushColor(clHighlight);
    FGate.FillRect(Rule);
    FGate.SetBrushColor(Brush);
}

bool TZarnView::MoveLine(TZarnLine& Line, int& Y, const TRect& C, TDrawFlags Flags) {
    TPoint Pen{C.Left, Y};
    if (!TLaidOutLine::Move(Line, LineContext(Line, C, Flags), Pen)) return false;
    Y = Pen.Y;
    return true;
}

void TZarnView::LayOutLine(TZarnLine& Line, int& Y, const TRect& C, TDrawFlags Flags) {
    ResetCanvasForLine();
    // A line whose layout stands is only moved to its rows.
    if (FLaid.Reuses && MoveLine(Line, Y, C, Flags)) return;
    DrawLine(Line, Y, C, Flags);
}

void TZarnView::PlaceBottomUp(const TRect& C, TDrawFlags Flags) {
    const int Last = FLines->Count() - 1;
    int I = Last;
    // Wide, so that no height of a line can overflow the walk up.
    std::int64_t Y = C.Bottom;
    // Each line is placed by the height of its previous layout; where the layout gives
    // another height, the line is placed again at once by the new one, so the lines
    // above follow its settled top and no later pass would move anything.
    do {
        TZarnLine& Line = FLines->Items(I);
        const int Placed = Line.Height();
        int Top = ClampToInt(Y - Placed);
        LayOutLine(Line, Top, C, Flags);
        int Height = Line.Height();
        if (Height != Placed) {
            PlaceAgain(Line, ClampToInt(Y - Height), C, Flags);
            Height = Line.Height();
        }
        Y -= Height;
        --I;
    } while (I >= 0 && Y >= C.Top);
    FLaid.First = I + 1;
    FLaid.Last = Last;
}

void TZarnView::PlaceAgain(TZarnLine& Line, int Top, const TRect& C, TDrawFlags Flags) {
    ResetCanvasForLine();
    int Y = Top;
    if (MoveLine(Line, Y, C, Flags)) return;
    Y = Top;
    DrawLine(Line, Y, C, Flags);
}

void TZarnView::PlaceTopDown(const TRect& C, TDrawFlags Flags) {
    const int First = FScroll.TopIndex;
    int I = First;
    int Y = C.Top;
    do {
        LayOutLine(FLines->Items(I), Y, C, Flags);
        ++I;
    } while (I < FLines->Count() && Y <= C.Bottom);
    FLaid.First = First;
    FLaid.Last = I - 1;
}

void TZarnView::WidenRecorded() {
    if (FLaid.Last < FLaid.First) return;
    if (FLaid.RecordedLast < FLaid.RecordedFirst) {
        FLaid.RecordedFirst = FLaid.First;
        FLaid.RecordedLast = FLaid.Last;
        return;
    }
    FLaid.RecordedFirst = std::min(FLaid.RecordedFirst, FLaid.First);
    FLaid.RecordedLast = std::max(FLaid.RecordedLast, FLaid.Last);
}

void TZarnView::ReleaseHiddenRecords() {
    const int Last = std::min(FLaid.RecordedLast, FLines->Count() - 1);
    for (int I = std::max(FLaid.RecordedFirst, 0); I <= Last; ++I)
        if (I < FLaid.First || I > FLaid.Last) FLines->Items(I).ReleasePartRecords();
    FLaid.RecordedFirst = FLaid.First;
    FLaid.RecordedLast = FLaid.Last;
}

} // namespace Zarn
