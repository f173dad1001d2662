#include "MeasuredText.h"

#include "BidiParagraph.h"
#include "SimpleText.h"
#include "Utf8.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace Zarn {

namespace {

// Text shaped in runs of one direction, as they are painted: a right-to-left script
// shaped left to right joins and ligates otherwise and measures other widths. Each
// cluster's advance goes to its first character and its other characters advance
// nothing, so no sum falls inside a cluster.
void ClusterAdvances(std::string_view Text, TCanvas& Canvas, std::vector<int>& Advances) {
    thread_local TBidiParagraph Paragraph;
    thread_local std::vector<TBidiRun> Runs;
    TShapedRun Run;
    const auto Shape = [&](std::string_view Bytes, bool RightToLeft) {
        Canvas.ShapeText(Bytes, RightToLeft, Run);
        for (const TShapedCluster& C : Run.Clusters) {
            if (C.Count <= 0) continue;
            Advances.push_back(C.Width);
            Advances.insert(Advances.end(), static_cast<std::size_t>(C.Count - 1), 0);
        }
    };
    Paragraph.Set(Text, TTextDirection::Auto);
    if (Paragraph.AllLeftToRight()) return Shape(Text, false);
    Paragraph.VisualRuns(0, Paragraph.CharCount(), Runs);
    std::sort(Runs.begin(), Runs.end(), [](const TBidiRun& A, const TBidiRun& B) { return A.Start < B.Start; });
    std::string_view Rest = Text;
    int At = 0; // the character Rest begins with
    for (const TBidiRun& R : Runs) {
        Rest.remove_prefix(CharOffset(Rest, R.Start - At));
        const std::string_view Bytes = Rest.substr(0, CharOffset(Rest, R.Count));
        Shape(Bytes, R.RightToLeft);
        Rest.remove_prefix(Bytes.size());
        At = R.Start + R.Count;
    }
}

} // namespace

TMeasuredText::TMeasuredText(std::string_view Text, TCanvas& Canvas, std::vector<int> Buffer)
    : FText(Text), FPrefix(std::move(Buffer)) {
    const auto N = static_cast<std::size_t>(CharCount(Text));
    FPrefix.clear();
    FPrefix.reserve(N + 1);
    FPrefix.push_back(0);
    FShaped = N > 0 && !SimpleText(Text);
    if (FShaped)
        ClusterAdvances(Text, Canvas, FPrefix);
    else if (N > 0)
        Canvas.CharAdvances(Text, FPrefix);
    // A canvas that counts characters differently must not lead us out of bounds.
    FPrefix.resize(N + 1, 0);
    FAlignedTo = static_cast<int>(N);
    // Advances to running sums in place, held within int as TextWidth's own result is.
    std::int64_t Sum = 0;
    for (std::size_t I = 1; I <= N; ++I) {
        Sum += FPrefix[I];
        FPrefix[I] = static_cast<int>(std::clamp<std::int64_t>(Sum, INT_MIN, INT_MAX));
    }
}

TMeasuredText TMeasuredText::Measured(std::string_view Text, std::vector<int> Prefix, TCanvas& Canvas, bool Shaped) {
    if (Prefix.size() != static_cast<std::size_t>(CharCount(Text)) + 1) return TMeasuredText(Text, Canvas, std::move(Prefix));
    return TMeasuredText(Text, std::move(Prefix), Shaped);
}

void TMeasuredText::FindTabs(int Stop, int Origin, std::int64_t X) {
    FTabs.clear();
    FTabStop = Stop;
    FTabOrigin = Origin;
    FAlignedTo = Count();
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
    if (FTabs.empty()) return;
    FRowPen = X;
    Walk(0, FPrefix[0], -1, 0, [](int) { return true; });
}

template <typename TMore>
void TMeasuredText::Walk(int I, int Before, int StaleAt, int StaleValue, TMore More) {
    const std::int64_t Stop = FTabStop;
    const int N = Count();
    auto Tab = std::lower_bound(FTabs.begin(), FTabs.end(), I);
    for (; I < N && More(I); ++I) {
        if (I == StaleAt) Before = StaleValue;
        const auto At = static_cast<std::size_t>(I);
        const int After = FPrefix[At + 1];
        std::int64_t Advance = std::int64_t{After} - Before;
        if (Tab != FTabs.end() && *Tab == I) {
            const std::int64_t Pen = FRowPen + FPrefix[At] - FTabOrigin;
            Advance = Stop - ((Pen % Stop) + Stop) % Stop;
            ++Tab;
        }
        Before = After;
        FPrefix[At + 1] = static_cast<int>(std::clamp<std::int64_t>(FPrefix[At] + Advance, INT_MIN, INT_MAX));
    }
    FAlignedTo = I;
    // Stopped where the older sums begin, the place where alignments meet stays theirs.
    FStale = I == StaleAt ? StaleValue : Before;
}

void TMeasuredText::AlignRow(int From, std::int64_t X, std::int64_t Room) {
    if (FAlignedTo == Count() && FTabs.back() < From) return;
    // The sums up to FAlignedTo were aligned for the row before, those past it earlier:
    // both are walked again, at least up to where they meet, so that the sums keep one
    // place where two alignments meet. The row takes at least its first character, so the
    // next row begins within what is aligned.
    const int Reach = FAlignedTo < Count() ? FAlignedTo : -1;
    FRowPen = X - FPrefix[static_cast<std::size_t>(From)];
    const std::int64_t Limit = FPrefix[static_cast<std::size_t>(From)] + Room;
    Walk(From, FPrefix[static_cast<std::size_t>(From)], Reach, FStale,
         [&](int I) { return I < Reach || I == From || FPrefix[static_cast<std::size_t>(I)] <= Limit; });
}

void TMeasuredText::AlignOn(int From, std::int64_t Room) {
    const std::int64_t Limit = std::int64_t{FPrefix[static_cast<std::size_t>(From)]} + Room;
    Walk(FAlignedTo, FStale, -1, 0, [&](int I) { return FPrefix[static_cast<std::size_t>(I)] <= Limit; });
}

void TMeasuredText::AlignUpTo(int End) {
    Walk(FAlignedTo, FStale, -1, 0, [End](int I) { return I < End; });
}

int CountWithin(std::span<const int> Prefix, int From, int Count, std::int64_t Room) {
    const auto First = Prefix.begin() + From + 1;
    const std::int64_t Limit = std::int64_t{Prefix[static_cast<std::size_t>(From)]} + Room;
    const auto Beyond = std::upper_bound(First, First + Count, Limit,
                                         [](std::int64_t L, int W) { return L < W; });
    return static_cast<int>(Beyond - First);
}

} // namespace Zarn
