// The parts of a row in the order the row shows them. Colour and style codes cut a line
// into parts; a right-to-left sentence cut so still reads from the right, a Latin word or
// a link inside it keeps its place, and a Latin phrase that a code cuts in two keeps its
// words in order. The row's text is resolved as a whole; its pieces are cut where the
// level changes, and the cuts reordered as the bidirectional algorithm reorders runs, so
// a part may show in several places on one row.
#include "LineLayout.h"
#include "ZarnLine.h"

#include "BidiParagraph.h"
#include "Saturate.h"
#include "Utf8.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Zarn {

namespace {

// Every character that can take a right-to-left level, or set one, begins with a byte
// from 0xD6 on (U+0590 and above).
bool MayReadRightToLeft(std::string_view Text) {
    return std::any_of(Text.begin(), Text.end(), [](char C) { return static_cast<unsigned char>(C) >= 0xD6; });
}

// A piece of a row, with the part whose run it belongs to.
struct TRowItem {
    std::size_t Part = 0;
    TRunPiece Piece;
};

std::int64_t PieceWidth(const TPartRecord& R, const TRunPiece& P) {
    return std::int64_t{R.Positions[static_cast<std::size_t>(P.From + P.Count)]} -
           R.Positions[static_cast<std::size_t>(P.From)];
}

// Puts the pieces of one row, Items[From..], in the order the row shows them, from the
// left edge of its first: each piece cut where the embedding level of its characters
// changes, so that every cut is one run of one direction, and the cuts reordered as the
// bidirectional algorithm reorders a line's runs. The row keeps its extent.
void OrderRow(std::vector<TRowItem>& Items, std::size_t From, std::span<TPartRecord> Records,
              const TPartStore& Parts, bool RightToLeft) {
    if (From == Items.size()) return;
    thread_local std::string Text;
    thread_local TBidiParagraph Paragraph;
    thread_local std::vector<TRowItem> Cuts;
    thread_local std::vector<std::size_t> Shown;
    thread_local std::vector<std::string_view> PieceTexts; // each item's own bytes
    Text.clear();
    PieceTexts.clear();
    // Each character on its own and well formed: the bytes that end one piece and begin
    // the next never join into a character neither piece holds.
    for (std::size_t I = From; I < Items.size(); ++I) {
        const std::string_view Chars = PieceChars(Parts[Items[I].Part]->TextView(), Items[I].Piece);
        PieceTexts.push_back(Chars);
        AppendDisplayText(Text, Chars);
    }
    Paragraph.Set(Text, RightToLeft ? TTextDirection::RightToLeft : TTextDirection::LeftToRight);
    Cuts.clear();
    int Char = 0;
    int Highest = 0;
    int LowestOdd = 255;
    for (std::size_t I = From; I < Items.size(); ++I) {
        const TRowItem& Item = Items[I];
        const std::string_view Chars = PieceTexts[I - From];
        std::size_t Byte = 0;
        for (int K = 0; K < Item.Piece.Count; ++K, ++Char) {
            const int Level = Paragraph.Level(Char);
            Highest = std::max(Highest, Level);
            if (Level % 2 == 1) LowestOdd = std::min(LowestOdd, Level);
            if (K == 0 || Cuts.back().Piece.Level != Level) {
                TRunPiece Cut = Item.Piece;
                Cut.From += K;
                Cut.Count = 0;
                Cut.Byte += Byte;
                Cut.Level = Level;
                Cuts.push_back(TRowItem{Item.Part, Cut});
            }
            ++Cuts.back().Piece.Count;
            Byte += CharLen(Chars, Byte);
        }
    }
    Shown.resize(Cuts.size());
    for (std::size_t I = 0; I < Shown.size(); ++I) Shown[I] = I;
    // From the highest level down to the lowest odd one, every run of cuts at that level
    // or above turns round.
    const auto LevelOf = [](std::size_t I) { return Cuts[I].Piece.Level; };
    for (int Level = Highest; Level >= LowestOdd; --Level) {
        for (auto It = Shown.begin(); It != Shown.end();) {
            if (LevelOf(*It) < Level) {
                ++It;
                continue;
            }
            auto End = It;
            while (End != Shown.end() && LevelOf(*End) >= Level) ++End;
            std::reverse(It, End);
            It = End;
        }
    }
    std::int64_t X = Items[From].Piece.X;
    for (const std::size_t I : Shown) {
        TRunPiece& P = Cuts[I].Piece;
        P.X = SaturateInt(X);
        X += PieceWidth(Records[Cuts[I].Part], P);
    }
    // Read from the right, the row shows its ending spaces at its left end: where they
    // hang past the right edge, the row begins left of its pen by as much, so that no
    // letter is cut.
    if (const std::int64_t Over = X - Records[Cuts.front().Part].DrawClip.Right; RightToLeft && Over > 0) {
        std::int64_t Hanging = 0;
        for (auto It = Cuts.rbegin(); It != Cuts.rend(); ++It) {
            const TRunPiece& P = It->Piece;
            const TPartRecord& R = Records[It->Part];
            const std::int64_t Spaces =
                EndingSpacesWidth(PieceChars(Parts[It->Part]->TextView(), P), P.From, P.Count, R.Positions);
            Hanging += Spaces;
            if (Spaces < PieceWidth(R, P)) break;
        }
        const std::int64_t Shift = std::min(Over, Hanging);
        for (TRowItem& Cut : Cuts) Cut.Piece.X = SaturateInt(Cut.Piece.X - Shift);
    }
    Items.resize(From);
    Items.insert(Items.end(), Cuts.begin(), Cuts.end());
}

// Gives a part its pieces, put in order, and the area they cover: its first row from the
// leftmost of them, its last to the rightmost.
void KeepPieces(TPartRecord& R, std::span<const TRowItem> Items) {
    R.Pieces.clear();
    for (const TRowItem& Item : Items) R.Pieces.push_back(Item.Piece);
    R.Reordered = true;
    std::int64_t Left = INT64_MAX;
    std::int64_t Right = INT64_MIN;
    for (const TRunPiece& P : R.Pieces) {
        if (P.Top == R.Pieces.front().Top) Left = std::min<std::int64_t>(Left, P.X);
        if (P.Top == R.Pieces.back().Top) Right = std::max(Right, P.X + PieceWidth(R, P));
    }
    R.Bounds.Left = SaturateInt(Left);
    R.Bounds.Right = SaturateInt(Right);
}

} // namespace

bool TZarnLine::MayOrderParts(const TLayoutContext& Ctx) const {
    int Texts = 0;
    bool RightToLeft = Ctx.RightToLeft || Ctx.Direction == TTextDirection::RightToLeft;
    for (const TZarnPart* Part : Store()) {
        if (Part->Kind() == pkImage && Part->Image()) return false;
        if (Part->Kind() != pkText || Part->TextView().empty()) continue;
        ++Texts;
        RightToLeft = RightToLeft || MayReadRightToLeft(Part->TextView());
    }
    return Texts >= 2 && RightToLeft;
}

void TZarnLine::OrderPartsOnRows() {
    // Laid out just now: a record for every part, each text part's pieces in reading
    // order, row by row. The pieces of a row are ordered together, but for a piece with a
    // TAB advancing to a stop, whose width depends on where it stands: it stays, and the
    // pieces on either side of it are ordered apart.
    TLineLayout& L = *FLayout;
    const TPartStore& Parts = Store();
    thread_local std::vector<TRowItem> Items;
    Items.clear();
    std::size_t RowFrom = 0;
    const auto EndRow = [&] {
        OrderRow(Items, RowFrom, L.Parts, Parts, L.RightToLeft);
        RowFrom = Items.size();
    };
    for (std::size_t I = 0; I < Parts.size(); ++I) {
        const TPartRecord& R = L.Parts[I];
        if (Parts[I]->Kind() != pkText || R.Pieces.empty()) continue;
        if (R.DrawIndent.TabStop > 0 && Parts[I]->TextView().find('\t') != std::string_view::npos) {
            EndRow();
            continue;
        }
        for (std::size_t K = 0; K < R.Pieces.size(); ++K) {
            // A run goes on to a new row at each of its pieces after the first; a part
            // begins one when it went on to the next row whole. Bands of one row may
            // differ by a pixel or two where styles change the text's height.
            const TRunPiece& P = R.Pieces[K];
            if (K > 0 || (RowFrom < Items.size() && P.Top - Items.back().Piece.Top > L.DrawLineHeight / 2)) EndRow();
            Items.push_back(TRowItem{I, P});
        }
    }
    EndRow();
    for (std::size_t From = 0; From < Items.size();) {
        std::size_t To = From;
        while (To < Items.size() && Items[To].Part == Items[From].Part) ++To;
        KeepPieces(L.Parts[Items[From].Part], std::span<const TRowItem>(Items).subspan(From, To - From));
        From = To;
    }
}

} // namespace Zarn
