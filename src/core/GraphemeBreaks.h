/// \file
/// Where a text's user-perceived characters begin and end: the extended grapheme clusters
/// of Unicode's text segmentation (a base with its marks, an emoji ZWJ sequence, a flag's
/// pair of regional indicators, a keycap, a Hangul syllable, CR LF). A wrap, a hit, a
/// selection end or a deletion point falls only on these boundaries.
#pragma once

#include "Utf16Text.h"
#include "ZarnExport.h"

#include <string_view>
#include <vector>

struct UBreakIterator;

namespace Zarn {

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
