/// \file
/// What one text part paints of its line's highlights: each entry's characters in the
/// part, a later entry cutting the earlier ones where it covers them.
#pragma once

#include "LineHighlight.h"
#include "TextLayout.h"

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
    /// Lays H over the ones held: they keep only what H leaves of them. An empty range
    /// (To before From) changes nothing.
    void Cover(const THighlight& H);

private:
    std::vector<THighlight> FItems; // ordered by From, none overlapping
};

/// The highlights of the text part Part, of Length characters, of a line whose list is
/// Line: what each entry holds of the characters 1 .. Length, over the entries before it.
ZARNCORE_EXPORT TPartHighlights PartHighlights(std::span<const TLineHighlight> Line, int Part, int Length);

} // namespace Zarn
