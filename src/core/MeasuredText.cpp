#include "MeasuredText.h"

#include "Utf8.h"

#include <algorithm>

namespace Zarn {

TMeasuredText::TMeasuredText(std::string_view Text, TCanvas& Canvas) : FText(Text) {
    FOffsets.reserve(Text.size() + 1);
    for (std::size_t I = 0; I < Text.size();) {
        FOffsets.push_back(I);
        const auto B = static_cast<unsigned char>(Text[I]);
        I += B < 0x80 ? 1 : CharLen(Text, I);
    }
    FOffsets.push_back(Text.size());

    const auto N = FOffsets.size() - 1;
    std::vector<int> Advances;
    if (N > 0) {
        Advances.reserve(N);
        Canvas.CharAdvances(Text, Advances);
    }
    // A canvas that counts characters differently must not lead us out of bounds.
    Advances.resize(N, 0);

    FPrefix.resize(N + 1);
    FPrefix[0] = 0;
    for (std::size_t I = 0; I < N; ++I) FPrefix[I + 1] = FPrefix[I] + Advances[I];
}

int TMeasuredText::CountWithin(int From, int Count, std::int64_t Room) const {
    const auto First = FPrefix.begin() + From + 1;
    const auto Beyond = std::upper_bound(First, First + Count, FPrefix[From] + Room);
    return static_cast<int>(Beyond - First);
}

} // namespace Zarn
