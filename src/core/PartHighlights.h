/// \file
/// The highlights one text part paints: the drag selection's, and the find match's where
/// the selection leaves it.
#pragma once

#include "TextLayout.h"
#include "ZarnFind.h"

#include <array>
#include <span>

namespace Zarn {

/// The find match's look: the platform's highlight colours.
inline constexpr TColor FindFore = clHighlightText;
inline constexpr TColor FindBack = clHighlight;

/// A part's highlights in reading order without overlaps, as the layout paints them.
class ZARNCORE_EXPORT TPartHighlights {
public:
    std::span<const THighlight> Items() const { return {FItems.data(), FCount}; }
    /// Appends H after the ones already held; an empty range (To before From) is left out.
    void Add(const THighlight& H) {
        if (H.To >= H.From && FCount < FItems.size()) FItems[FCount++] = H;
    }

private:
    std::array<THighlight, 3> FItems{};
    std::size_t FCount = 0;
};

/// The highlights of the text part (Line, Part) of Length characters: Selection, the
/// part's selected range when it has one, over Match's range in the part, which shows
/// only where the selection does not cover it. Either may be null.
ZARNCORE_EXPORT TPartHighlights PartHighlights(const THighlight* Selection, const TFindMatch* Match, int Line,
                                               int Part, int Length);

} // namespace Zarn
