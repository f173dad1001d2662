/*
 * Turns selection and match ranges, which may span lines, into one line's highlight list.
 * OwnerHighlights gathers the owner's state, ShownHighlights stacks the ranges, and
 * AddRangeHighlight cuts each to the line.
 */
#include "LineHighlight.h"

#include "PartHighlights.h"
#include "ZarnFind.h"
#include "ZarnLine.h"
#include "ZarnLines.h"
#include "ZarnOwner.h"
#include "ZarnSelection.h"

#include <climits>

namespace Zarn {

void AddRangeHighlight(const TPartPos& First, const TPartPos& Last, int Line, TColor Fore, TColor Back,
                       TLineHighlights& Out) {
    // Equal ends pass, since Last is included: they mark one character.
    if (First.Line > Line || Last.Line < Line || PosLess(Last, First)) return;
    TLineHighlight H{First.Part, First.Char, Last.Part, Last.Char, Fore, Back};
    if (First.Line < Line) {
        H.FirstPart = -1;
        H.FirstChar = 0;
    }
    if (Last.Line > Line) {
        H.LastPart = INT_MAX;
        H.LastChar = INT_MAX;
    }
    Out.push_back(H);
}

void ShownHighlights(const TZarnSelection& Selection, const TFindMatch* Match, int Line, TLineHighlights& Out,
                     std::span<const TFindMatch> Others) {
    Out.clear();
    for (const TFindMatch& Other : Others)
        AddRangeHighlight(Other.First, Other.Last, Line, OtherMatchFore, OtherMatchBack, Out);
    if (Match) AddRangeHighlight(Match->First, Match->Last, Line, FindFore, FindBack, Out);
    if (Selection.FSelecting)
        AddRangeHighlight(Selection.First(), Selection.Last(), Line, Selection.FFore, Selection.FBack, Out);
}

void OwnerHighlights(const TZarnLine& Line, TLineHighlights& Out) {
    // Cleared before the owner is looked up, so an ownerless line doesn't keep the caller's
    // previous list.
    Out.clear();
    const TZarnOwner* Owner = Line.Lines() ? Line.Lines()->Memo() : nullptr;
    if (Owner) ShownHighlights(Owner->Selection(), Owner->FindMatch(), Line.Index(), Out, Owner->LineMatches(Line));
}

} // namespace Zarn
