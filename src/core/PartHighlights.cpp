#include "PartHighlights.h"

#include <algorithm>

namespace Zarn {

namespace {

// The characters of the part (Line, Part) that Match covers: from its first character
// when that lies in this part, else from 1; up to its last when that lies here, else to
// Length. To < From when the match misses the part.
THighlight MatchRange(const TFindMatch& Match, int Line, int Part, int Length, TColor Fore, TColor Back) {
    const TPartPos Start{Line, Part, 1};
    const TPartPos End{Line, Part, Length};
    if (Length < 1 || PosLess(End, Match.First) || PosLess(Match.Last, Start)) return THighlight{1, 0, Fore, Back};
    const bool FirstHere = Match.First.Line == Line && Match.First.Part == Part;
    const bool LastHere = Match.Last.Line == Line && Match.Last.Part == Part;
    return THighlight{FirstHere ? std::max(Match.First.Char, 1) : 1, LastHere ? std::min(Match.Last.Char, Length) : Length,
                      Fore, Back};
}

} // namespace

void TPartHighlights::Overlay(const THighlight& H) {
    if (H.To < H.From) return;
    std::vector<THighlight> Out;
    Out.reserve(FItems.size() + 2);
    bool Placed = false;
    for (const THighlight& B : FItems) {
        // Compared before the step of one, so no end of the int range is passed.
        if (B.From < H.From) Out.push_back(THighlight{B.From, std::min(B.To, H.From - 1), B.Fore, B.Back});
        if (!Placed && B.To >= H.From) {
            Out.push_back(H);
            Placed = true;
        }
        if (B.To > H.To) Out.push_back(THighlight{std::max(B.From, H.To + 1), B.To, B.Fore, B.Back});
    }
    if (!Placed) Out.push_back(H);
    FItems = std::move(Out);
}

TPartHighlights PartHighlights(const THighlight* Selection, const TFindMatch* Match, int Line, int Part, int Length,
                               std::span<const TFindMatch> Others) {
    TPartHighlights Out;
    for (const TFindMatch& Other : Others) Out.Overlay(MatchRange(Other, Line, Part, Length, OtherMatchFore, OtherMatchBack));
    if (Match) Out.Overlay(MatchRange(*Match, Line, Part, Length, FindFore, FindBack));
    if (Selection) Out.Overlay(*Selection);
    return Out;
}

} // namespace Zarn
