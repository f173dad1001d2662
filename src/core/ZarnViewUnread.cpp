// Unread cues: the marker line where a reader left off, and the count of the lines added
// while the last line was out of view.
#include "ZarnView.h"

#include <algorithm>
#include <utility>

namespace Zarn {

void TZarnView::SetMarkerLine(int Value) {
    if (Value == FMarkerLine || Value < -1 || Value >= FLines->Count()) return;
    FMarkerLine = Value;
    // The rule moves between lines whose content stays: their pixels cannot be moved.
    FPicture.Forget();
    Paint();
}

bool TZarnView::NoteLastLine() {
    const TZarnLine* Last = FLines->Count() > 0 ? &FLines->Items(FLines->Count() - 1) : nullptr;
    return Last && std::exchange(FLastLine, Last) != Last;
}

bool TZarnView::LastLineShown() const { return FDrawnLast >= FLines->Count() - 1; }

void TZarnView::BoundUnseen() {
    FUnseen = LastLineShown() ? 0 : std::min(FUnseen, FLines->Count() - 1 - FDrawnLast);
}

void TZarnView::UnreadLineDestroying(const TZarnLine& Line) {
    const int Index = Line.Index();
    // The line before a last line that goes is the last one seen, not a newer one.
    if (&Line == FLastLine) FLastLine = Index > 0 ? &FLines->Items(Index - 1) : nullptr;
    if (Index == FMarkerLine)
        FMarkerLine = -1;
    else if (Index < FMarkerLine)
        --FMarkerLine;
}

} // namespace Zarn
