#include "MeasuredText.h"

#include "Utf8.h"

#include <algorithm>
#include <climits>

namespace Zarn {

TMeasuredText::TMeasuredText(std::string_view Text, TCanvas& Canvas) : FText(Text) {
    const auto N = static_cast<std::size_t>(CharCount(Text));
    FPrefix.reserve(N + 1);
    FPrefix.push_back(0);
    if (N > 0) Canvas.CharAdvances(Text, FPrefix);
    // A canvas that counts characters differently must not lead us out of bounds.
    FPrefix.resize(N + 1, 0);
    // Advances to running sums in place, held within int as TextWidth's own result is.
    std::int64_t Sum = 0;
    for (std::size_t I = 1; I <= N; ++I) {
        Sum += FPrefix[I];
        FPrefix[I] = static_cast<int>(std::clamp<std::int64_t>(Sum, INT_MIN, INT_MAX));
    }
}

int TMeasuredText::CountWithin(int From, int Count, std::int64_t Room) const {
    const auto First = FPrefix.begin() + From + 1;
    const std::int64_t Limit = std::int64_t{FPrefix[static_cast<std::size_t>(From)]} + Room;
    const auto Beyond = std::upper_bound(First, First + Count, Limit,
                                         [](std::int64_t L, int W) { return L < W; });
    return static_cast<int>(Beyond - First);
}

} // namespace Zarn
