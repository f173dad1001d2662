// Find: the match shown with a highlight of its own and scrolled into view.
#include "ZarnView.h"

#include "ZarnLine.h"
#include "RangeFollow.h"

namespace Zarn {

// Starts or keeps the count, searches from From, then stores the match with its line and that
// line's version, which FindMatch later checks. Returns nullopt when nothing matches or the view
// is being destroyed.
std::optional<TFindMatch> TZarnView::Find(std::string_view Needle, const TPartPos& From, TFindFlags Flags) {
    if (FDestroying) return std::nullopt;
    // A new needle is counted once through; the same one goes on being kept up to date.
    const TFindFlags CountFlags = Flags - ffBackward;
    if (!FFind.Count.Active() || Needle != FFind.Needle || CountFlags != FFind.Flags) {
        FFind.Count.Start(*FLines, Needle, CountFlags);
        FFind.Needle = std::string(Needle);
        FFind.Flags = CountFlags;
        // LineMatches keys its cache by line, version and index, not by needle, so a new search
        // must drop it here.
        FFind.MatchesOf = nullptr;
    }
    const std::optional<TFindMatch> Match = FindText(*FLines, Needle, From, Flags);
    if (!Match) {
        // The highlight goes; the count stays, for a search round the end.
        if (FFind.Found || ShowsAllMatches()) {
            ForgetFound();
            FPicture.Shown.Forget();
            Paint();
        }
        return std::nullopt;
    }
    FFind.Found = Match;
    FFind.FoundLine = &FLines->Items(Match->First.Line);
    FFind.Count.SetCurrent(*FLines, &*FFind.Found);
    FFind.FoundVersion = FFind.FoundLine->Version();
    // Moving the bar calls BarChanged at once, which may already run a pass. An unchanged count
    // means none ran, so the highlight still needs painting.
    const auto Passes = FLaid.Count;
    ShowLine(Match->First.Line);
    if (FLaid.Count == Passes) Paint();
    return Match;
}

void TZarnView::ClearFind() {
    // Taken before Stop, which may change what ShowsAllMatches answers.
    const bool Shown = FFind.Found || ShowsAllMatches();
    FFind.Count.Stop();
    if (!Shown) return;
    ForgetFound();
    if (FDestroying) return;
    Paint();
}

void TZarnView::ShowLine(int I) {
    if (FScroll.Stick == Zarn::stBottom) return;
    // A laid-out line cut off by the content's top or bottom edge still scrolls; only one shown
    // whole stays put.
    if (I >= FLaid.First && I <= FLaid.Last) {
        const TRect& B = FLines->Items(I).Bounds();
        if (B.Top >= FLaid.Content.Top && B.Bottom <= FLaid.Content.Bottom) return;
    }
    // As a scroll by the user: stFollow lets go of the bottom unless the bar lands there.
    FHost.SetBarValue(I);
}

void TZarnView::SetHighlightAllMatches(bool Value) {
    if (Value == FFind.HighlightAll) return;
    FFind.HighlightAll = Value;
    if (!FFind.Count.Active()) return;
    FPicture.Shown.Forget();
    Paint();
}

// The span views one shared buffer, so a call for another line overwrites it.
std::span<const TFindMatch> TZarnView::LineMatches(const TZarnLine& Line) const {
    if (!ShowsAllMatches()) return {};
    const int Index = Line.Index();
    // The index counts too: a line that moves up after a removal can keep its version.
    if (&Line != FFind.MatchesOf || Line.Version() != FFind.MatchesVersion || Index != FFind.MatchesIndex) {
        FFind.Count.LineMatches(Line, Index, FFind.LineMatches);
        FFind.MatchesOf = &Line;
        FFind.MatchesVersion = Line.Version();
        FFind.MatchesIndex = Index;
    }
    return FFind.LineMatches;
}

void TZarnView::LineChanged(const TZarnLine& Line) {
    if (FFind.Count.Active()) FFind.Count.LineChanged(*FLines, Line.Index());
}

const TFindMatch* TZarnView::FindMatch() const {
    // Edits are caught up with lazily: the match is clipped to the changed text, or forgotten if
    // ClipToText fails.
    if (FFind.Found && FFind.FoundLine->Version() != FFind.FoundVersion) {
        FFind.FoundVersion = FFind.FoundLine->Version();
        if (!ClipToText(*FFind.FoundLine, FFind.Found->First, FFind.Found->Last)) ForgetFound();
    }
    return FFind.Found ? &*FFind.Found : nullptr;
}

// Needs the line's index from before the removal.
void TZarnView::DropFound(const TZarnLine& Line) {
    FFind.Count.LineRemoved(Line.Index());
    if (&Line == FFind.MatchesOf) FFind.MatchesOf = nullptr;
    if (!FFind.Found) return;
    if (&Line == FFind.FoundLine) {
        ForgetFound();
        return;
    }
    const int Index = Line.Index();
    if (FFind.Found->First.Line > Index) {
        --FFind.Found->First.Line;
        --FFind.Found->Last.Line;
    }
}

} // namespace Zarn
