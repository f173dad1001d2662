/// \file
/// A line's highlights as data: ranges of its characters painted in colours of their
/// own, which whoever shows the line hands to its layout. The layout never asks who owns
/// a selection or a match; two layouts with equal lists paint alike.
#pragma once

#include "ZarnTypes.h"

#include <span>
#include <vector>

namespace Zarn {

class TZarnLine;
class TZarnSelection;
struct TFindMatch;

/// The characters from (FirstPart, FirstChar) to (LastPart, LastChar) of one line, in
/// reading order, painted Fore on Back. A part before the first or past the last (-1,
/// INT_MAX) stands for a range that begins on an earlier line or goes on to a later one.
/// A part of Length characters shows the characters the range holds of 1 .. Length:
/// from FirstChar (at least 1) on the first part, up to LastChar on the last.
struct TLineHighlight {
    int FirstPart = 0;
    int FirstChar = 0;
    int LastPart = 0;
    int LastChar = 0;
    TColor Fore = clWhite;
    TColor Back = clBlack;
    friend constexpr bool operator==(const TLineHighlight&, const TLineHighlight&) = default;
};

/// A line's highlights, each over the ones before it where they meet.
using TLineHighlights = std::vector<TLineHighlight>;

/// Appends to Out the part of the range First .. Last (positions of the list, in reading
/// order) that lies on line Line, in Fore on Back; nothing when the range misses it.
ZARNCORE_EXPORT void AddRangeHighlight(const TPartPos& First, const TPartPos& Last, int Line, TColor Fore, TColor Back,
                                       TLineHighlights& Out);

/// Line's highlights as a control shows them: Others (the other matches of a search on
/// the line, in reading order) under the find match (Match, or none), under the selection
/// while it is shown. Out is cleared first.
ZARNCORE_EXPORT void ShownHighlights(const TZarnSelection& Selection, const TFindMatch* Match, int Line,
                                     TLineHighlights& Out, std::span<const TFindMatch> Others = {});

/// Line's highlights as its owner shows them, for the line's and its parts' own Draw;
/// none for a line of no owner. Out is cleared first.
ZARNCORE_EXPORT void OwnerHighlights(const TZarnLine& Line, TLineHighlights& Out);

} // namespace Zarn
