// Find: the match shown with a highlight of its own and scrolled into view.
#include "ZarnView.h"

#include "ZarnLine.h"
#include "RangeFollow.h"

namespace Zarn {

std::optional<TFindMatch> TZarnView::Find(std::string_view Needle, const TPartPos& From, TFindFlags Flags) {
    if (FDestroying) return std::nullopt;
    // A new needle is counted once through; the same one goes on being kept up to date.
    const TFindFlags CountFlags = Flags - ffBackward;
    if (!FCount.Active() || Needle != FCountNeedle || CountFlags != FCountFlags) {
        FCount.Start(*FLines, Needle, CountFlags);
        FCountNeedle = std::string(Needle);
        FCountFlags = CountFlags;
        FMatchesOf = nullptr;
    }
    const std::optional<TFindMatch> Match = FindText(*FLines, Needle, From, Flags);
    if (!Match) {
        // The highlight goes; the count stays, for a search round the end.
        if (FFound || ShowsAllMatches()) {
            ForgetFound();
            FPicture.Forget();
            Paint();
        }
        return std::nullopt;
    }
    FFound = Match;
    FFoundLine = &FLines->Items(Match->First.Line);
    FCount.SetCurrent(*FLines, &*FFound);
    FFoundVersion = FFoundLine->Version();
    const int Passes = FPassCount;
    ShowLine(Match->First.Line);
    if (FPassCount == Passes) Paint();
    return Match;
}

void TZarnView::ClearFind() {
    const bool Shown = FFound || ShowsAllMatches();
    FCount.Stop();
    if (!Shown) return;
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

void TZarnView::SetHighlightAllMatches(bool Value) {
    if (Value == FHighlightAll) return;
    FHighlightAll = Value;
    if (!FCount.Active()) return;
    FPicture.Forget();
    Paint();
}

std::span<const TFindMatch> TZarnView::LineMatches(const TZarnLine& Line) const {
    if (!ShowsAllMatches()) return {};
    const int Index = Line.Index();
    if (&Line != FMatchesOf || Line.Version() != FMatchesVersion || Index != FMatchesIndex) {
        FCount.LineMatches(Line, Index, FLineMatches);
        FMatchesOf = &Line;
        FMatchesVersion = Line.Version();
        FMatchesIndex = Index;
    }
    return FLineMatches;
}

void TZarnView::LineChanged(const TZarnLine& Line) {
    if (FCount.Active()) FCount.LineChanged(*FLines, Line.Index());
}

const TFindMatch* TZarnView::FindMatch() const {
    if (FFound && FFoundLine->Version() != FFoundVersion) {
        FFoundVersion = FFoundLine->Version();
        if (!ClipToText(*FFoundLine, FFound->First, FFound->Last)) ForgetFound();
    }
    return FFound ? &*FFound : nullptr;
}

void TZarnView::DropFound(const TZarnLine& Line) {
    FCount.LineRemoved(Line.Index());
    if (&Line == FMatchesOf) FMatchesOf = nullptr;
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
