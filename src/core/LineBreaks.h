/// \file
/// Where a row may end inside a text, by Unicode's line breaking algorithm: between words
/// of spaced scripts after their spaces, between the characters of Chinese and Japanese,
/// between Thai words (found by dictionary), never before closing punctuation or inside
/// a grapheme cluster; and where it must end (after a line or paragraph separator).
#pragma once

#include "Utf16Text.h"
#include "ZarnExport.h"

#include <string_view>
#include <vector>

struct UBreakIterator;

namespace Zarn {

struct TLineBreak {
    int At = 0;             ///< character position (0-based) the next row would begin with
    bool Mandatory = false; ///< the text itself ends the row here
    friend constexpr bool operator==(const TLineBreak&, const TLineBreak&) = default;
};

class ZARNCORE_EXPORT TLineBreaks {
public:
    TLineBreaks();
    ~TLineBreaks();
    TLineBreaks(const TLineBreaks&) = delete;
    TLineBreaks& operator=(const TLineBreaks&) = delete;

    /// Replaces Breaks with every opportunity of Text after its start, in increasing
    /// order; the end of a non-empty text is the last (mandatory only after a separator,
    /// as the algorithm has it). Linear in the text.
    void Find(std::string_view Text, std::vector<TLineBreak>& Breaks);

private:
    UBreakIterator* FIterator = nullptr;
    TUtf16Text FText;
};

} // namespace Zarn
