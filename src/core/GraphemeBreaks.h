/// \file
/// Where a text's user-perceived characters begin and end: the extended grapheme clusters
/// of Unicode's text segmentation (a base with its marks, an emoji ZWJ sequence, a flag's
/// pair of regional indicators, a keycap, a Hangul syllable, CR LF). A wrap, a hit, a
/// selection end or a deletion point falls only on these boundaries.
#pragma once

#include "Utf16Text.h"
#include "ZarnExport.h"

#include <algorithm>
#include <string_view>
#include <vector>

struct UBreakIterator;

namespace Zarn {

/// Whether any character of Text may join the one before it in a cluster: every
/// character that extends one (marks, joiners, variation selectors, emoji modifiers,
/// regional indicators, Hangul jamo) begins with a byte from 0xCC on, and a CR holds its
/// LF. Where false, every character position of Text is a boundary.
inline bool MayJoinClusters(std::string_view Text) {
    return std::any_of(Text.begin(), Text.end(), [](char C) {
        const auto B = static_cast<unsigned char>(C);
        return B >= 0xCC || B == '\r';
    });
}

class ZARNCORE_EXPORT TGraphemeBreaks {
public:
    TGraphemeBreaks();
    ~TGraphemeBreaks();
    TGraphemeBreaks(const TGraphemeBreaks&) = delete;
    TGraphemeBreaks& operator=(const TGraphemeBreaks&) = delete;

    /// Replaces Bounds with the character positions (0-based, counted by the character
    /// rule) of every boundary of Text in increasing order: 0 and the character count
    /// included, so an empty text has the one boundary 0. Linear in the text; ASCII
    /// without CR LF needs no lookup, every position is a boundary.
    void Find(std::string_view Text, std::vector<int>& Bounds);

private:
    UBreakIterator* FIterator = nullptr;
    TUtf16Text FText;
};

} // namespace Zarn
