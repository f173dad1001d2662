#include "ZarnFind.h"

#include "GraphemeBreaks.h"
#include "TextSearch.h"
#include "Utf8.h"
#include "ZarnLines.h"

#include <algorithm>
#include <vector>

namespace Zarn {

namespace {

// One line's scan: feeds its parts' characters to the needle and reports each match in
// the order they end, which is also the order they begin. A match begins and ends
// between clusters, never inside one.
class TLineScan {
public:
    TLineScan(const TTextNeedle& Needle, const TZarnLine& Line, int LineIndex)
        : FNeedle(Needle), FLine(Line), FLineIndex(LineIndex) {}

    // Calls Found(match) for each match until it answers false.
    // Buffers a scan fills, kept by the caller for the next line.
    struct TBuffers {
        std::vector<int> PartStarts;
        std::vector<std::string_view> Texts; // the parts' texts, read without making a part
    };

    template <typename F>
    void Run(TBuffers& Buffers, F&& Found) {
        std::vector<int>& PartStarts = Buffers.PartStarts;
        PartStarts.clear();
        FClusters.clear();
        FLine.ReadPartTexts(Buffers.Texts);
        FTexts = &Buffers.Texts;
        int State = 0;
        int Seen = 0; // characters fed before this one
        for (int P = 0; P < static_cast<int>(FTexts->size()); ++P) {
            PartStarts.push_back(Seen);
            const std::string_view Text = (*FTexts)[static_cast<std::size_t>(P)];
            FClusters.push_back(TClusters{MayJoinClusters(Text), {}});
            for (std::size_t I = 0; I < Text.size(); ++Seen) {
                const char32_t Key = FNeedle.Key(Text, I);
                I += static_cast<unsigned char>(Text[I]) < 0x80 ? 1 : CharLen(Text, I);
                if (!FNeedle.Feed(State, Key)) continue;
                const TPartPos First = At(PartStarts, Seen - FNeedle.Length() + 1);
                const TPartPos Last{FLineIndex, P, Seen - PartStarts.back() + 1};
                if (!Between(First.Part, First.Char - 1) || !Between(P, Last.Char)) continue;
                if (!Found(TFindMatch{First, Last})) return;
            }
        }
    }

private:
    // The position of the line's character Index (0-based): in the last part that starts
    // at or before it, which skips parts without text.
    TPartPos At(const std::vector<int>& PartStarts, int Index) const {
        const auto It = std::upper_bound(PartStarts.begin(), PartStarts.end(), Index) - 1;
        const int Part = static_cast<int>(It - PartStarts.begin());
        return TPartPos{FLineIndex, Part, Index - *It + 1};
    }

    // Whether character Index (0-based) of part P begins a cluster, or ends the part.
    bool Between(int P, int Index) {
        TClusters& C = FClusters[static_cast<std::size_t>(P)];
        if (!C.MayJoin || Index == 0) return true;
        // Found once a part, however many matches ask.
        if (C.Bounds.empty()) Breaks().Find((*FTexts)[static_cast<std::size_t>(P)], C.Bounds);
        return std::binary_search(C.Bounds.begin(), C.Bounds.end(), Index);
    }
    static TGraphemeBreaks& Breaks() {
        thread_local TGraphemeBreaks Clusters;
        return Clusters;
    }

    // A part's cluster boundaries, where any of its characters may join the one before.
    struct TClusters {
        bool MayJoin = false;
        std::vector<int> Bounds;
    };

    const TTextNeedle& FNeedle;
    const TZarnLine& FLine;
    int FLineIndex;
    std::vector<TClusters> FClusters;
    const std::vector<std::string_view>* FTexts = nullptr;
};

} // namespace

int CountLineMatches(const TTextNeedle& Needle, const TZarnLine& Line, const TPartPos* Before) {
    if (Needle.Length() == 0) return 0;
    thread_local TLineScan::TBuffers Buffers;
    int Count = 0;
    // The line's own index is the same in every position compared here.
    const int Index = Before ? Before->Line : 0;
    TLineScan(Needle, Line, Index).Run(Buffers, [&](const TFindMatch& M) {
        if (Before && !PosLess(M.First, *Before)) return false;
        ++Count;
        return true;
    });
    return Count;
}

void LineMatches(const TTextNeedle& Needle, const TZarnLine& Line, int Index, std::vector<TFindMatch>& Out) {
    if (Needle.Length() == 0) return;
    thread_local TLineScan::TBuffers Buffers;
    TLineScan(Needle, Line, Index).Run(Buffers, [&](const TFindMatch& M) {
        Out.push_back(M);
        return true;
    });
}

std::optional<TFindMatch> FindText(const TZarnLines& Lines, std::string_view Needle, const TPartPos& From,
                                   TFindFlags Flags) {
    const TTextNeedle Prepared(Needle, Flags.Contains(ffCaseSensitive));
    if (Prepared.Length() == 0 || Lines.Count() == 0) return std::nullopt;
    TLineScan::TBuffers Buffers;
    std::optional<TFindMatch> Result;
    if (!Flags.Contains(ffBackward)) {
        for (int L = std::max(From.Line, 0); L < Lines.Count() && !Result; ++L)
            TLineScan(Prepared, Lines.Items(L), L).Run(Buffers, [&](const TFindMatch& M) {
                if (!PosLess(From, M.First)) return true;
                Result = M;
                return false;
            });
        return Result;
    }
    for (int L = std::min(From.Line, Lines.Count() - 1); L >= 0 && !Result; --L)
        // Matches begin in reading order: the last before From is the one before the first
        // that is not.
        TLineScan(Prepared, Lines.Items(L), L).Run(Buffers, [&](const TFindMatch& M) {
            if (!PosLess(M.First, From)) return false;
            Result = M;
            return true;
        });
    return Result;
}

} // namespace Zarn
