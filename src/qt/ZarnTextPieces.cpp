#include "ZarnTextPieces.h"

#include "ZarnAccessibleText.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace Zarn {

namespace {

// Graphemes are found in this many units on either side of the offset, so that a line of
// any length costs the same; no cluster a chat shows is longer.
constexpr qsizetype GraphemeReach = 64;

struct TSpan {
    qsizetype Start;
    qsizetype End;
};

// The span between the boundaries of Kind around U in S that Starts accepts.
template <class TStarts>
TSpan AroundUnit(QTextBoundaryFinder::BoundaryType Kind, const QString& S, qsizetype U, TStarts&& Starts) {
    QTextBoundaryFinder Finder(Kind, S);
    Finder.setPosition(U);
    qsizetype Start = 0;
    if (Finder.isAtBoundary() && Starts(Finder.boundaryReasons())) {
        Start = U;
    } else {
        while (Finder.toPreviousBoundary() > 0)
            if (Starts(Finder.boundaryReasons())) break;
        Start = std::max<qsizetype>(Finder.position(), 0);
    }
    Finder.setPosition(U);
    qsizetype End = S.size();
    while (Finder.toNextBoundary() >= 0 && Finder.position() < S.size())
        if (Starts(Finder.boundaryReasons())) {
            End = Finder.position();
            break;
        }
    return TSpan{Start, End};
}

TSpan Grapheme(const QString& S, qsizetype U) {
    const qsizetype From = std::max<qsizetype>(U - GraphemeReach, 0);
    const qsizetype To = std::min(S.size(), U + GraphemeReach + 1);
    const TSpan Near = AroundUnit(QTextBoundaryFinder::Grapheme, S.mid(From, To - From), U - From,
                                  [](QTextBoundaryFinder::BoundaryReasons) { return true; });
    return TSpan{From + Near.Start, From + Near.End};
}

// The piece that holds unit Offset, 0 <= Offset < the text's length.
TTextPiece PieceHolding(TAccessibleText& Text, std::int64_t Offset, QAccessible::TextBoundaryType Type) {
    const int Line = Text.LineAt(Offset);
    if (Line < 0) return {};
    const std::int64_t Base = Text.LineStart(Line);
    const QString S = Text.LineWithBreak(Line);
    const qsizetype U = static_cast<qsizetype>(Offset - Base);
    TSpan Span{0, S.size()};
    switch (Type) {
    case QAccessible::CharBoundary: Span = Grapheme(S, U); break;
    case QAccessible::WordBoundary:
        Span = AroundUnit(QTextBoundaryFinder::Word, S, U,
                          [](QTextBoundaryFinder::BoundaryReasons R) { return R.testFlag(QTextBoundaryFinder::StartOfItem); });
        break;
    case QAccessible::SentenceBoundary:
        Span = AroundUnit(QTextBoundaryFinder::Sentence, S, U, [](QTextBoundaryFinder::BoundaryReasons) { return true; });
        break;
    default: break; // a line, a paragraph
    }
    return TTextPiece{Base + Span.Start, Base + Span.End};
}

} // namespace

TTextPiece TextPiece(TAccessibleText& Text, std::int64_t Offset, QAccessible::TextBoundaryType Type, TPieceWhere Where) {
    const std::int64_t Length = Text.Length();
    if (Offset == -1) Offset = Length;
    if (Offset < 0 || Offset > Length) return {};
    if (Type == QAccessible::NoBoundary) return Where == TPieceWhere::At ? TTextPiece{0, Length} : TTextPiece{};
    TTextPiece At;
    if (Offset < Length)
        At = PieceHolding(Text, Offset, Type);
    else if (Type != QAccessible::CharBoundary && Text.LineStart(Text.LineCount() - 1) < Length)
        At = PieceHolding(Text, Length - 1, Type);
    else
        At = TTextPiece{Length, Length}; // no character at the end, nor any piece on an empty last line
    switch (Where) {
    case TPieceWhere::At: return At.Start < At.End ? At : TTextPiece{};
    case TPieceWhere::Before: return At.Start > 0 ? PieceHolding(Text, At.Start - 1, Type) : TTextPiece{};
    case TPieceWhere::After: return At.End < Length && At.Start < At.End ? PieceHolding(Text, At.End, Type) : TTextPiece{};
    }
    return {};
}

} // namespace Zarn
