/// \file
/// The Unicode bidirectional algorithm over one line of text taken as a paragraph: the
/// paragraph's direction (from its first strong character, or forced), the embedding
/// level of every character, and the order on screen of the runs of one row.
#pragma once

#include "Utf16Text.h"
#include "ZarnExport.h"
#include "ZarnTypes.h"

#include <cstdint>
#include <string_view>
#include <vector>

struct UBiDi;

namespace Zarn {

/// Characters Start .. Start + Count - 1 of the paragraph, all at one level: painted from
/// right to left when RightToLeft, each cluster in the glyph order its shaping gives.
struct TBidiRun {
    int Start = 0;
    int Count = 0;
    bool RightToLeft = false;
    friend constexpr bool operator==(const TBidiRun&, const TBidiRun&) = default;
};

class ZARNCORE_EXPORT TBidiParagraph {
public:
    TBidiParagraph();
    ~TBidiParagraph();
    TBidiParagraph(const TBidiParagraph&) = delete;
    TBidiParagraph& operator=(const TBidiParagraph&) = delete;

    /// Resolves the levels of Text (characters by the character rule of Utf8.h, each as
    /// the code point it is shown as). A text with no right-to-left character and no
    /// explicit embedding, in a paragraph not forced right to left, is all at level 0
    /// without running the algorithm. Linear in the text.
    void Set(std::string_view Text, TTextDirection Direction);

    int CharCount() const { return FText.CharCount(); }
    /// The paragraph's level: 0 left to right, 1 right to left. Where separators cut the
    /// text into several paragraphs, the first one's.
    int BaseLevel() const;
    /// Whether no character is at an odd level, so that logical order is visual order.
    bool AllLeftToRight() const { return FAllLeftToRight; }
    /// The embedding level of character Char (0-based), after the row-end rule that puts
    /// trailing whitespace back at the paragraph's level. Explicit embedding marks and
    /// boundary neutrals, which the algorithm sets aside, take a neighbour's level.
    int Level(int Char) const;

    /// Replaces Runs with the runs of the row of characters From .. To - 1, in the order
    /// they stand on screen from left to right. Each row is reordered on its own, after
    /// wrapping; a row across a paragraph separator keeps its paragraphs in text order.
    void VisualRuns(int From, int To, std::vector<TBidiRun>& Runs);

private:
    void AppendLineRuns(int FromUnit, int ToUnit, std::vector<TBidiRun>& Runs);

    TUtf16Text FText; // the algorithm keeps pointing into these units
    UBiDi* FParagraph = nullptr;
    UBiDi* FLine = nullptr;
    bool FResolved = false; // the algorithm ran on FText; otherwise every level is 0
    bool FAllLeftToRight = true;
};

} // namespace Zarn
