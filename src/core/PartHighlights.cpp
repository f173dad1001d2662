#include "PartHighlights.h"

#include <algorithm>

namespace Zarn {

namespace {

// The characters of the part (Line, Part) that Match covers: from its first character
// when that lies in this part, else from 1; up to its last when that lies here, else to
// Length. To < From when the match misses the part.
THighlight MatchRange(const TFindMatch& Match, int Line, int Part, int Length) {
    const TPartPos Start{Line, Part, 1};
    const TPartPos End{Line, Part, Length};
    if (Length < 1 || PosLess(End, Match.First) || PosLess(Match.Last, Start)) return THighlight{1, 0, FindFore, FindBack};
    const bool FirstHere = Match.First.Line == Line && Match.First.Part == Part;
    const bool LastHere = Match.Last.Line == Line && Match.Last.Part == Part;
    return THighlight{FirstHere ? std::max(Match.First.Char, 1) : 1, LastHere ? std::min(Match.Last.Char, Length) : Length,
                      FindFore, FindBack};
}

} // namespace

TPartHighlights PartHighlights(const THighlight* Selection, const TFindMatch* Match, int Line, int Part, int Length) {
    TPartHighlights Out;
    const THighlight Found = Match ? MatchRange(*Match, Line, Part, Length) : THighlight{1, 0};
    if (!Selection || Selection->To < Selection->From) {
        Out.Add(Found);
        return Out;
    }
    // The match before the selection, the selection, the match after it.
    // Compared before the step of one, so no end of the int range is passed.
    THighlight Before = Found;
    if (Selection->From <= Found.From) Before.To = Before.From - 1;
    else Before.To = std::min(Found.To, Selection->From - 1);
    THighlight After = Found;
    if (Selection->To >= Found.To) After.From = After.To + 1;
    else After.From = std::max(Found.From, Selection->To + 1);
    Out.Add(Before);
    Out.Add(*Selection);
    Out.Add(After);
    return Out;
}

} // namespace Zarn
