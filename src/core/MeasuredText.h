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
    /// One CharAdvances call on Canvas, or for text that is not simple (SimpleText.h) one
    /// ShapeText call whose clusters' advances go to their first characters; none for an
    /// empty text. Text must outlive this.
    /// The sums are kept in Buffer's room, which a layout hands back from its last run.
    TMeasuredText(std::string_view Text, TCanvas& Canvas, std::vector<int> Buffer = {});
    /// Text with the running sums a layout kept from measuring it before; measured on
    /// Canvas after all where they do not fit its characters.
    static TMeasuredText Measured(std::string_view Text, std::vector<int> Prefix, TCanvas& Canvas, bool Shaped);

    std::string_view Text() const { return FText; }
    /// Whether the text was measured by shaping: it is not simple text (SimpleText.h).
    bool Shaped() const { return FShaped; }
    int Count() const { return static_cast<int>(FPrefix.size()) - 1; }

    /// Width of Count characters from the 0-based character From: the sum of their advances.
    std::int64_t Width(int From, int Count) const {
        return std::int64_t{FPrefix[static_cast<std::size_t>(From + Count)]} - FPrefix[static_cast<std::size_t>(From)];
    }

    /// CountWithin on this run's sums.
    int CountWithin(int From, int Count, std::int64_t Room) const { return Zarn::CountWithin(FPrefix, From, Count, Room); }

    std::span<const int> Prefix() const { return FPrefix; }
    /// Gives every TAB the advance to the next multiple of Stop pixels from Origin, the
    /// run's first character standing at X; Stop 0 leaves TABs as the canvas measured
    /// them. Sums made by another alignment align again: only TABs' advances change.
    void SetTabStops(int Stop, int Origin, std::int64_t X) {
        // Most runs have no tab stops to keep: nothing to look for.
        if (Stop <= 0 && FTabStop <= 0) return;
        FindTabs(Stop, Origin, X);
    }
    /// Whether TABs advance to tab stops: tab stops set and a TAB in the text.
    bool AlignsTabs() const { return !FTabs.empty(); }
    /// Aligns the TABs from character From on again, that character now standing at X (a
    /// new row), as far as a row of Room pixels reaches: up to the first character that
    /// passes it, or the end. The characters before From keep their sums; those past
    /// AlignedTo() are aligned as later rows reach them, so a run costs linear time.
    void AlignTabs(int From, std::int64_t X, std::int64_t Room) {
        if (!FTabs.empty()) AlignRow(From, X, Room);
    }
    /// Aligns on from AlignedTo() as far as Room pixels from character From reach.
    void AlignWithin(int From, std::int64_t Room) {
        if (FAlignedTo < Count()) AlignOn(From, Room);
    }
    /// Aligns on from AlignedTo() up to the sum at End.
    void AlignTo(int End) {
        if (FAlignedTo < End) AlignUpTo(End);
    }
    /// The sums up to this one hold for the current row; past it they wait for a row.
    int AlignedTo() const { return FAlignedTo; }

    /// The running sums, Count() + 1 of them, for a layout to keep.
    std::vector<int> TakePrefix() && { return std::move(FPrefix); }

private:
    TMeasuredText(std::string_view Text, std::vector<int> Prefix, bool Shaped)
        : FText(Text), FPrefix(std::move(Prefix)), FAlignedTo(Count()), FShaped(Shaped) {}

    std::string_view FText;
    // FPrefix[i]: width of the first i characters. The only buffer, and one allocation,
    // so that the allocator can hand the same block back on the next draw.
    std::vector<int> FPrefix;
    // With tab stops: the 0-based characters that are TABs, in order; empty without.
    std::vector<int> FTabs;
    int FTabStop = 0;
    int FTabOrigin = 0;
    // Past FAlignedTo the sums still hold the advances they were made with, though not
    // their place: FStale is what the sum at FAlignedTo held before it was aligned.
    int FAlignedTo = 0;
    int FStale = 0;
    std::int64_t FRowPen = 0; // the pen X of the sum 0 on the current row
    bool FShaped = false;

    void FindTabs(int Stop, int Origin, std::int64_t X);
    void AlignRow(int From, std::int64_t X, std::int64_t Room);
    void AlignOn(int From, std::int64_t Room);
    void AlignUpTo(int End);
    // Aligns the sums after I one character at a time while More(I) holds, the sum at I
    // having held Before; the sum at StaleAt held StaleValue before.
    template <typename TMore>
    void Walk(int I, int Before, int StaleAt, int StaleValue, TMore More);
};

} // namespace Zarn
