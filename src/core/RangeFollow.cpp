/*
 * Keeps the ends of a character range valid, shifting a position when a part goes or narrowing
 * both ends to characters that exist. Part indexes count from 0 and characters from 1.
 */
#include "RangeFollow.h"

#include "Utf8.h"
#include "ZarnLine.h"

#include <algorithm>
#include <climits>

namespace Zarn {

void FollowPartDeletion(TPartPos& Pos, int Line, int Part) {
    if (Pos.Line != Line) return;
    if (Pos.Part > Part)
        --Pos.Part;
    else if (Pos.Part == Part)
        Pos.Char = 0;
}

bool ClipToText(const TZarnLine& Line, TPartPos& First, TPartPos& Last) {
    const int Count = Line.PartCount();
    const auto Length = [&Line](int P) { return CharCount(Line.ReadPart(P).TextView()); };
    // Forward from First, not past Last's part.
    int FromPart = std::max(First.Part, 0);
    int FromChar = First.Part < 0 ? 1 : std::max(First.Char, 1);
    // A part without text has length 0, so even character 1 is past it and the walk goes on.
    while (FromPart < Count && FromPart <= Last.Part && FromChar > Length(FromPart)) {
        ++FromPart;
        FromChar = 1;
    }
    if (FromPart >= Count || FromPart > Last.Part) return false;
    // Back from Last, not before the first character found.
    int ToPart = std::min(Last.Part, Count - 1);
    int ToChar = Last.Part >= Count ? INT_MAX : Last.Char;
    // With part lengths 3 and 0 and Last at part 1, character 0, the step back resets ToChar to
    // INT_MAX and part 0 cuts it to 3.
    for (; ToPart >= FromPart; --ToPart, ToChar = INT_MAX) {
        ToChar = std::min(ToChar, Length(ToPart));
        if (ToChar >= 1) break;
    }
    if (ToPart < FromPart || (ToPart == FromPart && ToChar < FromChar)) return false;
    First = TPartPos{First.Line, FromPart, FromChar};
    Last = TPartPos{Last.Line, ToPart, ToChar};
    return true;
}

} // namespace Zarn
