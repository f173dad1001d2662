/// \file
/// A text run measured once: the running sum of its character advances, so that prefix
/// widths, wrap points and hits are lookups instead of measurements.
#pragma once

#include "Canvas.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Zarn {

/// How many of the Count characters from From can be taken, one after the other, before
/// the first whose prefix is wider than Room, where Prefix[i] is the width of the first i
/// characters. Prefix widths never shrink (advances are not negative), so this is a
/// binary search; characters of zero width right after the last one that fits still fit.
ZARNCORE_EXPORT int CountWithin(std::span<const int> Prefix, int From, int Count, std::int64_t Room);

class ZARNCORE_EXPORT TMeasuredText {
public:
    /// One CharAdvances call on Canvas; none for an empty text. Text must outlive this.
    /// The sums are kept in Buffer's room, which a layout hands back from its last run.
    TMeasuredText(std::string_view Text, TCanvas& Canvas, std::vector<int> Buffer = {});

    std::string_view Text() const { return FText; }
    int Count() const { return static_cast<int>(FPrefix.size()) - 1; }

    /// Width of Count characters from the 0-based character From: the sum of their advances.
    std::int64_t Width(int From, int Count) const {
        return std::int64_t{FPrefix[static_cast<std::size_t>(From + Count)]} - FPrefix[static_cast<std::size_t>(From)];
    }

    /// CountWithin on this run's sums.
    int CountWithin(int From, int Count, std::int64_t Room) const { return Zarn::CountWithin(FPrefix, From, Count, Room); }

    /// Gives every TAB the advance to the next multiple of Stop pixels from Origin, the
    /// run's first character standing at X; Stop 0 leaves TABs as the canvas measured
    /// them. Sums made by another alignment align again: only TABs' advances change.
    void SetTabStops(int Stop, int Origin, std::int64_t X);
    /// Whether TABs advance to tab stops: tab stops set and a TAB in the text.
    bool AlignsTabs() const { return !FTabs.empty(); }
    /// Aligns the TABs from character From on again, that character now standing at X (a
    /// new row): the characters before it keep their sums.
    void AlignTabs(int From, std::int64_t X);

    /// The running sums, Count() + 1 of them, for a layout to keep.
    std::vector<int> TakePrefix() && { return std::move(FPrefix); }

private:
    std::string_view FText;
    // FPrefix[i]: width of the first i characters. The only buffer, and one allocation,
    // so that the allocator can hand the same block back on the next draw.
    std::vector<int> FPrefix;
    // With tab stops: the 0-based characters that are TABs, in order; empty without.
    std::vector<int> FTabs;
    int FTabStop = 0;
    int FTabOrigin = 0;
};

} // namespace Zarn
