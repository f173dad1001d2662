// Unread cues: the marker line where a reader left off, and the count of the lines added
// while the last line was out of view.
#include "ZarnView.h"

#include <algorithm>
#include <utility>

namespace Zarn {

void TZarnView::SetMarkerLine(int Value) {
    if (Value == FUnread.MarkerLine || Value < -1 || Value >= FLines->Count()) return;
    FUnread.MarkerLine = Value;
    // The rule moves between lines whose content stays: their pixels cannot be moved.
    FPicture.Shown.Forget();
    Paint();
}

bool TZarnView::NoteLastLine() {
    const TZarnLine* Last = FLines->Count() > 0 ? &FLines->Items(FLines->Count() - 1) : nullptr;
    return Last && std::exchange(FUnread.LastLine, Last) != Last;
}

bool TZarnView::LastLineShown() const { return FLaid.Last >= FLines->Count() - 1; }

void TZarnView::BoundUnseen() {
    FUnread.Unseen = LastLineShown() ? 0 : std::min(FUnread.Unseen, FLines->Count() - 1 - FLaid.Last);
}

void TZarnView::UnreadLineDestroying(const TZarnLine& Line) {
    const int Index = Line.Index();
    // The line before a last line that goes is the last one seen, not a newer one.
    if (&Line == FUnread.LastLine) FUnread.LastLine = Index > 0 ? &FLines->Items(Index - 1) : nullptr;
    if (Index == FUnread.MarkerLine)
        FUnread.MarkerLine = -1;
    else if (Index < FUnread.MarkerLine)
        --FUnread.MarkerLine;
}

} // namespace Zarn
