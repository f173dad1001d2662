#include "MeasuredText.h"

#include "Utf8.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace Zarn {

TMeasuredText::TMeasuredText(std::string_view Text, TCanvas& Canvas, std::vector<int> Buffer)
    : FText(Text), FPrefix(std::move(Buffer)) {
    const auto N = static_cast<std::size_t>(CharCount(Text));
    FPrefix.clear();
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

TMeasuredText TMeasuredText::Measured(std::string_view Text, std::vector<int> Prefix, TCanvas& Canvas) {
    if (Prefix.size() != static_cast<std::size_t>(CharCount(Text)) + 1) return TMeasuredText(Text, Canvas, std::move(Prefix));
    return TMeasuredText(Text, std::move(Prefix));
}

int CountWithin(std::span<const int> Prefix, int From, int Count, std::int64_t Room) {
    const auto First = Prefix.begin() + From + 1;
    const std::int64_t Limit = std::int64_t{Prefix[static_cast<std::size_t>(From)]} + Room;
    const auto Beyond = std::upper_bound(First, First + Count, Limit,
                                         [](std::int64_t L, int W) { return L < W; });
    return static_cast<int>(Beyond - First);
}

} // namespace Zarn
