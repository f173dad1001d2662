#include "BidiParagraph.h"

#include <unicode/ubidi.h>

namespace Zarn {

namespace {

// Whether C can make any level other than 0 in a paragraph that is not right to left:
// a right-to-left letter or digit (their blocks, unassigned ones included, default to
// those classes), the right-to-left mark, or an explicit embedding, override or isolate.
constexpr bool MayNeedBidi(char16_t C) {
    return (C >= 0x0590 && C <= 0x08FF) || (C >= 0xFB1D && C <= 0xFDFF) || (C >= 0xFE70 && C <= 0xFEFF) ||
           C == 0x200F || (C >= 0x202A && C <= 0x202E) || (C >= 0x2066 && C <= 0x2069) ||
           // High surrogates of the planes' right-to-left blocks, U+10800 .. U+10FFF and
           // U+1E800 .. U+1EFFF.
           (C >= 0xD802 && C <= 0xD803) || (C >= 0xD83A && C <= 0xD83B);
}

} // namespace

TBidiParagraph::TBidiParagraph() : FParagraph(ubidi_open()), FLine(ubidi_open()) {}

TBidiParagraph::~TBidiParagraph() {
    ubidi_close(FLine);
    ubidi_close(FParagraph);
}

void TBidiParagraph::Set(std::string_view Text, TTextDirection Direction) {
    FText.Assign(Text);
    bool Plain = Direction != TTextDirection::RightToLeft;
    if (Plain && !FText.Ascii())
        for (int I = 0; I < FText.Length() && Plain; ++I) Plain = !MayNeedBidi(FText.Units()[I]);
    FResolved = !Plain;
    FAllLeftToRight = Plain;
    if (Plain) return;
    const UBiDiLevel Level = Direction == TTextDirection::Auto          ? UBIDI_DEFAULT_LTR
                             : Direction == TTextDirection::RightToLeft ? 1
                                                                         : 0;
    UErrorCode Status = U_ZERO_ERROR;
    ubidi_setPara(FParagraph, reinterpret_cast<const UChar*>(FText.Units()), FText.Length(), Level, nullptr, &Status);
    // Embeddings may raise left-to-right text to even levels above 0: order is kept.
    FAllLeftToRight = ubidi_getDirection(FParagraph) == UBIDI_LTR && ubidi_getParaLevel(FParagraph) == 0;
}

int TBidiParagraph::BaseLevel() const {
    return FResolved ? ubidi_getParaLevel(FParagraph) : 0;
}

int TBidiParagraph::Level(int Char) const {
    return FResolved ? ubidi_getLevelAt(FParagraph, FText.UnitOf(Char)) : 0;
}

void TBidiParagraph::VisualRuns(int From, int To, std::vector<TBidiRun>& Runs) {
    Runs.clear();
    if (To <= From) return;
    if (FAllLeftToRight) {
        Runs.push_back(TBidiRun{From, To - From, false});
        return;
    }
    // A line handed to the algorithm may not cross a paragraph's end.
    const int ToUnit = FText.UnitOf(To);
    for (int Unit = FText.UnitOf(From); Unit < ToUnit;) {
        int Start = 0;
        int Limit = 0;
        UErrorCode Status = U_ZERO_ERROR;
        ubidi_getParagraph(FParagraph, Unit, &Start, &Limit, nullptr, &Status);
        const int End = Limit < ToUnit ? Limit : ToUnit;
        AppendLineRuns(Unit, End, Runs);
        Unit = End;
    }
}

void TBidiParagraph::AppendLineRuns(int FromUnit, int ToUnit, std::vector<TBidiRun>& Runs) {
    UErrorCode Status = U_ZERO_ERROR;
    ubidi_setLine(FParagraph, FromUnit, ToUnit, FLine, &Status);
    const int Count = ubidi_countRuns(FLine, &Status);
    for (int I = 0; I < Count; ++I) {
        int Start = 0;
        int Length = 0;
        const UBiDiDirection Direction = ubidi_getVisualRun(FLine, I, &Start, &Length);
        const int First = FText.CharAt(FromUnit + Start);
        Runs.push_back(TBidiRun{First, FText.CharAt(FromUnit + Start + Length) - First, Direction == UBIDI_RTL});
    }
}

} // namespace Zarn
