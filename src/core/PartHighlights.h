/// \file
/// The highlights one text part paints: the drag selection's over the find match's, over
/// the other matches of the search where all of them are shown.
#pragma once

#include "TextLayout.h"
#include "ZarnFind.h"

#include <span>
#include <vector>

namespace Zarn {

/// The find match's look: the platform's highlight colours.
inline constexpr TColor FindFore = clHighlightText;
inline constexpr TColor FindBack = clHighlight;
/// The other matches' look, softer: black on pale yellow.
inline constexpr TColor OtherMatchFore = clBlack;
inline constexpr TColor OtherMatchBack = 0x99FFFF;

/// A part's highlights in reading order without overlaps, as the layout paints them.
class ZARNCORE_EXPORT TPartHighlights {
public:
    std::span<const THighlight> Items() const { return FItems; }
    /// Lays H over the ones held: what it covers of them goes, and it takes its place in
    /// reading order. An empty range (To before From) is left out.
    void Overlay(const THighlight& H);

private:
    std::vector<THighlight> FItems;
};

/// The highlights of the text part (Line, Part) of Length characters: Selection, the
/// part's selected range when it has one, over Match's range in the part, over the ranges
/// of Others (the other matches of the line shown, in reading order) in the part. Either
/// of the first two may be null.
ZARNCORE_EXPORT TPartHighlights PartHighlights(const THighlight* Selection, const TFindMatch* Match, int Line,
                                               int Part, int Length, std::span<const TFindMatch> Others = {});

} // namespace Zarn
