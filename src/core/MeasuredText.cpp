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

void TMeasuredText::SetTabStops(int Stop, int Origin, std::int64_t X) {
    FTabs.clear();
    FTabStop = Stop;
    FTabOrigin = Origin;
    if (Stop <= 0) return;
    // A TAB byte is always a character of its own, never part of a longer sequence.
    int Index = 0;
    std::size_t Done = 0;
    for (std::size_t At = FText.find('\t'); At != std::string_view::npos; At = FText.find('\t', At + 1)) {
        Index += CharCount(FText.substr(Done, At - Done));
        FTabs.push_back(Index);
        ++Index;
        Done = At + 1;
    }
    AlignTabs(0, X);
}

void TMeasuredText::AlignTabs(int From, std::int64_t X) {
    const auto First = std::lower_bound(FTabs.begin(), FTabs.end(), From);
    if (First == FTabs.end()) return;
    // From the first TAB on, every sum moves by what the TABs before it gained; other
    // characters keep their advances, read from the sums as they stood.
    const std::int64_t Stop = FTabStop;
    const std::int64_t Start = X - FPrefix[static_cast<std::size_t>(From)];
    auto Tab = First;
    int OldBefore = FPrefix[static_cast<std::size_t>(*First)];
    for (auto I = static_cast<std::size_t>(*First); I + 1 < FPrefix.size(); ++I) {
        const int OldAfter = FPrefix[I + 1];
        std::int64_t Advance = std::int64_t{OldAfter} - OldBefore;
        if (Tab != FTabs.end() && static_cast<std::size_t>(*Tab) == I) {
            const std::int64_t Pen = Start + FPrefix[I] - FTabOrigin;
            Advance = Stop - ((Pen % Stop) + Stop) % Stop;
            ++Tab;
        }
        OldBefore = OldAfter;
        FPrefix[I + 1] = static_cast<int>(std::clamp<std::int64_t>(FPrefix[I] + Advance, INT_MIN, INT_MAX));
    }
}

int CountWithin(std::span<const int> Prefix, int From, int Count, std::int64_t Room) {
    const auto First = Prefix.begin() + From + 1;
    const std::int64_t Limit = std::int64_t{Prefix[static_cast<std::size_t>(From)]} + Room;
    const auto Beyond = std::upper_bound(First, First + Count, Limit,
                                         [](std::int64_t L, int W) { return L < W; });
    return static_cast<int>(Beyond - First);
}

} // namespace Zarn
