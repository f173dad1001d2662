// A text run measured once: where each character begins and the running sum of the
// character advances, so that prefix widths, cuts, wrap points and hits are lookups.
#pragma once

#include "Canvas.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Zarn {

class TMeasuredText {
public:
    // One CharAdvances call on Canvas; none for an empty text. Text must outlive this.
    TMeasuredText(std::string_view Text, TCanvas& Canvas);

    std::string_view Text() const { return FText; }
    int Count() const { return static_cast<int>(FOffsets.size()) - 1; }

    // The bytes of Count characters from the 0-based character From.
    std::string_view Chars(int From, int Count) const {
        return FText.substr(FOffsets[From], FOffsets[From + Count] - FOffsets[From]);
    }

    // Width of Count characters from From: the sum of their advances.
    std::int64_t Width(int From, int Count) const { return FPrefix[From + Count] - FPrefix[From]; }

    // How many of the Count characters from From can be taken, one after the other,
    // before the first whose prefix is wider than Room. Prefix widths never shrink
    // (advances are not negative), so this is a binary search; characters of zero
    // width right after the last one that fits still fit.
    int CountWithin(int From, int Count, std::int64_t Room) const;

private:
    std::string_view FText;
    std::vector<std::size_t> FOffsets; // byte where each character begins, then the size
    std::vector<std::int64_t> FPrefix; // FPrefix[i]: width of the first i characters
};

} // namespace Zarn
