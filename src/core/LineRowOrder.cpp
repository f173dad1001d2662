// The parts of a row in the order the row shows them. Colour and style codes cut a line
// into parts; a right-to-left sentence cut so still reads from the right, and a Latin word
// or a link inside it keeps its place. Each piece keeps its own order within (RowOrder);
// here the pieces of a row are put in order among each other by the embedding levels the
// row's text resolves to, as the bidirectional algorithm reorders runs.
#include "LineLayout.h"
#include "ZarnLine.h"

#include "BidiParagraph.h"
#include "Saturate.h"
#include "Utf8.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Zarn {

namespace {

// Every character that can take a right-to-left level, or set one, begins with a byte
// from 0xD6 on (U+0590 and above).
bool MayReadRightToLeft(std::string_view Text) {
    return std::any_of(Text.begin(), Text.end(), [](char C) { return static_cast<unsigned char>(C) >= 0xD6; });
}

// A text part's one piece on a row, with its level among the row's.
struct TRowItem {
    TPartRecord* Record;
    std::string_view Chars;
    int Level = 0;
};

// Puts the items of one row in the order it shows them, and each piece at its place from
// the row's left edge; the row keeps its extent.
// Leaves Row empty.
void OrderRow(std::vector<TRowItem>& Row, bool RightToLeft) {
    if (Row.empty()) return;
    thread_local std::string Text;
    thread_local TBidiParagraph Paragraph;
    Text.clear();
    for (const TRowItem& I : Row) Text += I.Chars;
    Paragraph.Set(Text, RightToLeft ? TTextDirection::RightToLeft : TTextDirection::LeftToRight);
    // A piece stands at the lowest level of its characters, so that one holding both
    // directions stays where its surroundings put it and orders itself within.
    int Char = 0;
    int Highest = 0;
    int LowestOdd = 255;
    for (TRowItem& I : Row) {
        const int Count = CharCount(I.Chars);
        I.Level = 255;
        for (int K = 0; K < Count; ++K) I.Level = std::min(I.Level, Paragraph.Level(Char + K));
        Char += Count;
        Highest = std::max(Highest, I.Level);
        if (I.Level % 2 == 1) LowestOdd = std::min(LowestOdd, I.Level);
    }
    std::vector<TRowItem*> Shown;
    Shown.reserve(Row.size());
    for (TRowItem& I : Row) Shown.push_back(&I);
    // From the highest level down to the lowest odd one, every run of pieces at that
    // level or above turns round.
    for (int Level = Highest; Level >= LowestOdd; --Level) {
        for (auto It = Shown.begin(); It != Shown.end();) {
            if ((*It)->Level < Level) {
                ++It;
                continue;
            }
            auto End = It;
            while (End != Shown.end() && (*End)->Level >= Level) ++End;
            std::reverse(It, End);
            It = End;
        }
    }
    std::int64_t X = Row.front().Record->Pieces.front().X;
    for (TRowItem* I : Shown) {
        TPartRecord& R = *I->Record;
        TRunPiece& P = R.Pieces.front();
        const int Shift = SaturateInt(X - P.X);
        P.X = SaturatedAdd(P.X, Shift);
        R.Bounds.Left = SaturatedAdd(R.Bounds.Left, Shift);
        R.Bounds.Right = SaturatedAdd(R.Bounds.Right, Shift);
        X += std::int64_t{R.Positions[static_cast<std::size_t>(P.From + P.Count)]} -
             R.Positions[static_cast<std::size_t>(P.From)];
    }
    Row.clear();
}

} // namespace

bool TZarnLine::MayOrderParts(const TLayoutContext& Ctx) const {
    int Texts = 0;
    bool RightToLeft = Ctx.RightToLeft || Ctx.Direction == TTextDirection::RightToLeft;
    for (const TZarnPart* Part : FParts) {
        if (Part->Kind() == pkImage && Part->Image()) return false;
        if (Part->Kind() != pkText || Part->TextView().empty()) continue;
        ++Texts;
        RightToLeft = RightToLeft || MayReadRightToLeft(Part->TextView());
    }
    return Texts >= 2 && RightToLeft;
}

void TZarnLine::OrderPartsOnRows() {
    // Laid out just now: a record for every part.
    TLineLayout& L = *FLayout;
    // A part whose area runs over more than one row (it wraps, or goes on to the next
    // row whole) stays where it is, and so does one with a TAB advancing to a stop, whose
    // width depends on where it stands. Every row change passes through such a part, so
    // the parts between two of them share one row: they are ordered together.
    std::vector<TRowItem> Row;
    for (std::size_t I = 0; I < FParts.size(); ++I) {
        TPartRecord& R = L.Parts[I];
        if (FParts[I]->Kind() != pkText || R.Pieces.empty()) continue;
        if (std::int64_t{R.Bounds.Bottom} - R.Bounds.Top > L.DrawLineHeight ||
            (R.DrawIndent.TabStop > 0 && FParts[I]->TextView().find('\t') != std::string_view::npos)) {
            OrderRow(Row, L.RightToLeft);
            continue;
        }
        Row.push_back(TRowItem{&R, PieceChars(FParts[I]->TextView(), R.Pieces.front())});
    }
    OrderRow(Row, L.RightToLeft);
}

} // namespace Zarn
