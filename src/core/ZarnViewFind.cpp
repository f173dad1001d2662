// Find: the match shown with a highlight of its own and scrolled into view.
#include "ZarnView.h"

namespace Zarn {

std::optional<TFindMatch> TZarnView::Find(std::string_view Needle, const TPartPos& From, TFindFlags Flags) {
    if (FDestroying) return std::nullopt;
    const std::optional<TFindMatch> Match = FindText(*FLines, Needle, From, Flags);
    if (!Match) {
        ClearFind();
        return std::nullopt;
    }
    FFound = Match;
    FFoundLine = &FLines->Items(Match->First.Line);
    const int Passes = FPassCount;
    ShowLine(Match->First.Line);
    if (FPassCount == Passes) Paint();
    return Match;
}

void TZarnView::ClearFind() {
    if (!FFound) return;
    ForgetFound();
    if (FDestroying) return;
    Paint();
}

void TZarnView::ShowLine(int I) {
    if (FStickText == Zarn::stBottom) return;
    if (I >= FDrawnFirst && I <= FDrawnLast) {
        const TRect& B = FLines->Items(I).Bounds();
        if (B.Top >= FContent.Top && B.Bottom <= FContent.Bottom) return;
    }
    // As a scroll by the user: stFollow lets go of the bottom unless the bar lands there.
    FHost.SetBarValue(I);
}

void TZarnView::DropFound(const TZarnLine& Line) {
    if (!FFound) return;
    if (&Line == FFoundLine) {
        ForgetFound();
        return;
    }
    const int Index = Line.Index();
    if (FFound->First.Line > Index) {
        --FFound->First.Line;
        --FFound->Last.Line;
    }
}

} // namespace Zarn
