/*
 * Lays out a piece of text in screen order and answers position questions from the result.
 * OrderPiece gives each run a left edge and a width; CharInOrder and SpanInRun read those runs
 * back with the same prefix sums, so they must be given the Prefix the runs were made with.
 */
#include "RowOrder.h"

#include "BidiParagraph.h"
#include "MeasuredText.h"
#include "SimpleText.h"
#include "Utf8.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace Zarn {

namespace {

// Prefix needs an entry at From + Count: with sums 0, 5, 12, 20, characters 1 and 2 take 20 - 5 =
// 15.
std::int64_t Sum(std::span<const int> Prefix, int From, int Count) {
    return std::int64_t{Prefix[static_cast<std::size_t>(From + Count)]} - Prefix[static_cast<std::size_t>(From)];
}

} // namespace

bool NeedsOrder(std::string_view Bytes, bool LineRightToLeft) { return LineRightToLeft || !SimpleText(Bytes); }

void OrderPiece(std::string_view Bytes, int From, bool LineRightToLeft, std::span<const int> Prefix,
                std::vector<TOrderedRun>& Runs, int Level) {
    Runs.clear();
    if (Level != NoLevel) {
        const int Count = CharCount(Bytes);
        Runs.push_back(TOrderedRun{From, Count, Level % 2 == 1, 0, Sum(Prefix, From, Count)});
        return;
    }
    // One paragraph object per thread: its buffers are kept from piece to piece.
    thread_local TBidiParagraph Paragraph;
    thread_local std::vector<TBidiRun> Visual;
    Paragraph.Set(Bytes, LineRightToLeft ? TTextDirection::RightToLeft : TTextDirection::LeftToRight);
    Paragraph.VisualRuns(0, Paragraph.CharCount(), Visual);
    // Visual is in screen order while V.Start counts in text order, so widths are looked up by
    // text position and Left adds up across the screen.
    std::int64_t Left = 0;
    for (const TBidiRun& V : Visual) {
        const std::int64_t W = Sum(Prefix, From + V.Start, V.Count);
        Runs.push_back(TOrderedRun{From + V.Start, V.Count, V.RightToLeft, Left, W});
        Left += W;
    }
}

std::optional<int> CharInOrder(std::span<const TOrderedRun> Runs, std::span<const int> Prefix, std::int64_t DX) {
    for (const TOrderedRun& Run : Runs) {
        if (DX >= Run.Left + Run.Width) continue;
        // The least i whose first i characters (from the run's start edge) reach past the
        // point; left of the piece, the one at its left edge.
        const std::int64_t Room =
            Run.RightToLeft ? std::min(Run.Left + Run.Width - 1 - DX, Run.Width - 1) : DX - Run.Left;
        // A right-to-left run is measured from its right edge: with Left 10 and Width 20, DX 29
        // gives Room 0 and DX 12 gives 17.
        const int Within = CountWithin(Prefix, Run.From, Run.Count, Room);
        if (Within < Run.Count) return Run.From + Within;
    }
    return std::nullopt;
}

TSpan SpanInRun(const TOrderedRun& Run, std::span<const int> Prefix, int A, int B) {
    const std::int64_t Start = Sum(Prefix, Run.From, A - Run.From);
    const std::int64_t End = Sum(Prefix, Run.From, B - Run.From);
    // The run's first character lies at its right edge, so the ends swap: with Left 10, Width 20
    // and sums 0 to 5, the span is 25 to 30.
    if (Run.RightToLeft) return TSpan{Run.Left + Run.Width - End, Run.Left + Run.Width - Start};
    return TSpan{Run.Left + Start, Run.Left + End};
}

std::optional<bool> FirstStrongRightToLeft(std::string_view Text) {
    for (std::size_t I = 0; I < Text.size(); I += CharLen(Text, I)) {
        const auto B = static_cast<unsigned char>(Text[I]);
        if (B < 0x80) {
            // Letters are the only strong characters in ASCII; setting bit 0x20 folds upper case
            // onto lower, and digits and punctuation are passed over.
            if ((B | 0x20) >= 'a' && (B | 0x20) <= 'z') return false;
            continue;
        }
        switch (u_charDirection(static_cast<UChar32>(CharCode(Text, I)))) {
        case U_LEFT_TO_RIGHT: return false;
        case U_RIGHT_TO_LEFT:
        case U_RIGHT_TO_LEFT_ARABIC: return true;
        default: break;
        }
    }
    return std::nullopt;
}

} // namespace Zarn
