#include "PartHighlights.h"

#include <algorithm>
#include <iterator>

namespace Zarn {

namespace {

// The characters of the part (Part, 1 .. Length) that H covers, To < From when none.
THighlight RangeInPart(const TLineHighlight& H, int Part, int Length) {
    const THighlight None{1, 0, H.Fore, H.Back};
    if (Length < 1 || PosLess(TPartPos{0, Part, Length}, TPartPos{0, H.FirstPart, H.FirstChar}) ||
        PosLess(TPartPos{0, H.LastPart, H.LastChar}, TPartPos{0, Part, 1}))
        return None;
    return THighlight{H.FirstPart == Part ? std::max(H.FirstChar, 1) : 1,
                      H.LastPart == Part ? std::min(H.LastChar, Length) : Length, H.Fore, H.Back};
}

} // namespace

void TPartHighlights::Cover(const THighlight& H) {
    if (H.To < H.From) return;
    // The held ones that H touches are a run in the middle: the first may keep a piece
    // before H, the last a piece after it. Compared before any step of one, so no end
    // of the int range is passed.
    const auto First = std::find_if(FItems.begin(), FItems.end(), [&H](const THighlight& I) { return I.To >= H.From; });
    const auto Beyond = std::find_if(First, FItems.end(), [&H](const THighlight& I) { return I.From > H.To; });
    std::vector<THighlight> Middle;
    if (First != Beyond && First->From < H.From) Middle.push_back(THighlight{First->From, H.From - 1, First->Fore, First->Back});
    Middle.push_back(H);
    if (First != Beyond) {
        const THighlight& Last = *std::prev(Beyond);
        if (Last.To > H.To) Middle.push_back(THighlight{H.To + 1, Last.To, Last.Fore, Last.Back});
    }
    const auto At = FItems.erase(First, Beyond);
    FItems.insert(At, Middle.begin(), Middle.end());
}

TPartHighlights PartHighlights(std::span<const TLineHighlight> Line, int Part, int Length) {
    TPartHighlights Out;
    for (const TLineHighlight& H : Line) Out.Cover(RangeInPart(H, Part, Length));
    return Out;
}

} // namespace Zarn
