// Rows that end between words (dfWordBreak with dfWordWrap) on the deterministic canvas:
// 8 pixels a character, so a clip 80 pixels wide holds 10 characters a row.
#include "LayoutFixture.h"
#include "PaintedText.h"
#include "TestCanvas.h"
#include "TextLayout.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zarn {
namespace {

// Two values that differ from each other and from the white and black of the highlight, so a
// painted piece shows which pair it was given.
constexpr TColor Back = 0x111111;
constexpr TColor Fore = 0x222222;
constexpr TDrawFlags WordBreak{dfWordWrap, dfWordBreak};
constexpr TRect TenChars{0, 0, 80, 200};

// A painted piece: its characters and where its text begins.
struct TPiece {
    std::string Text;
    TPoint Origin;
    // Lets EXPECT_EQ compare whole vectors of pieces.
    friend bool operator==(const TPiece&, const TPiece&) = default;
};

// GoogleTest finds this by argument-dependent lookup when it prints a mismatch, so it has to stay
// in the namespace of TPiece.
std::ostream& operator<<(std::ostream& Out, const TPiece& P) {
    return Out << '"' << P.Text << "\" at (" << P.Origin.X << ',' << P.Origin.Y << ')';
}

// Drops the rectangles and colours, so the tables need to state just the text and where it starts.
std::vector<TPiece> Pieces(const TTestCanvas& Canvas) {
    std::vector<TPiece> Out;
    for (const TPaint& P : Painted(Canvas)) Out.push_back({P.Text, P.Origin});
    return Out;
}

// Holds the arguments of one DrawWrappedText call that are read back afterwards. X and Y go in as
// the pen's start and come out as its end, so a second Run on the same object would go on from
// there.
struct TWrap {
    int X = 0;
    int Y = 0;
    TRect Bounds{};
    int Result = 0;

    // Characters count from 1, so the default selection 0 to 0 covers none and no row is split by
    // a highlight.
    void Run(TCanvas& Canvas, std::string_view Text, TDrawFlags Flags = WordBreak, TPoint Hit = {}, int SelFrom = 0,
             int SelTo = 0) {
        Result = DrawWrappedText(Text, Canvas, X, Y, 16, TenChars, Flags, Bounds, Hit.X, Hit.Y, SelFrom, SelTo, Back,
                                 Fore);
    }
};

TEST(WordBreak, TestCanvasPremiseHolds) {
    TTestCanvas Canvas;
    ASSERT_EQ(Canvas.TextWidth("a"), 8);
    // Two bytes but one character: the expected positions below count characters, not bytes.
    ASSERT_EQ(Canvas.TextWidth("\xC3\xA9"), 8);
}

// A row takes what fits in 10 cells and is cut after the last space or hyphen in it. "hello world"
// is 11 characters, so the row ends after "hello "; "wellknown-" is exactly 10 and stays whole.
// Spaces at the cut remain on the row they follow, even past the edge, so that the next row starts
// with a word.
TEST(WordBreak, RowsEndAfterTheLastSpaceOrHyphenThatFits) {
    struct TRow {
        const char* Name;
        int X;
        std::string Text;
        std::vector<TPiece> Expected;
    };
    // With the pen at 48, four cells are left. "hello" needs five but fits a full row, so it moves
    // down and nothing is painted on the first row. The 14 letters of "abcdefghijklmn" would not
    // fit a full row either, so they start at the pen and split into 4 and 10.
    const std::vector<TRow> Rows = {
        {"after a space", 0, "hello world again",
         {{"hello ", {0, 0}}, {"world ", {0, 16}}, {"again", {0, 32}}}},
        {"after a hyphen", 0, "wellknown-words here",
         {{"wellknown-", {0, 0}}, {"words here", {0, 16}}}},
        {"after a hyphen before the edge", 16, "well-known words",
         {{"well-", {16, 0}}, {"known ", {0, 16}}, {"words", {0, 32}}}},
        {"a word longer than a row breaks at any character", 0, "abcdefghijklmnop",
         {{"abcdefghij", {0, 0}}, {"klmnop", {0, 16}}}},
        {"a word longer than a row fills the row it starts on", 0, "ab abcdefghijklmn",
         {{"ab abcdefg", {0, 0}}, {"hijklmn", {0, 16}}}},
        {"several spaces that fit stay on the row", 0, "ab   cdefghij",
         {{"ab   ", {0, 0}}, {"cdefghij", {0, 16}}}},
        {"spaces past the edge hang there", 0, "abcdefgh    ijk",
         {{"abcdefgh    ", {0, 0}}, {"ijk", {0, 16}}}},
        {"a space exactly at the edge hangs", 0, "abcdefghij klm",
         {{"abcdefghij ", {0, 0}}, {"klm", {0, 16}}}},
        {"a first word that does not fit the rest of the row moves to the next", 48, "hello there",
         {{"hello ", {0, 16}}, {"there", {0, 32}}}},
        {"a first word that fits the rest of the row stays", 40, "hi there friend",
         {{"hi ", {40, 0}}, {"there ", {0, 16}}, {"friend", {0, 32}}}},
        {"a first word wider than a row starts where the pen is", 48, "abcdefghijklmn",
         {{"abcd", {48, 0}}, {"efghijklmn", {0, 16}}}},
        {"a leading space at the edge hangs and the word moves", 80, " world",
         {{" ", {80, 0}}, {"world", {0, 16}}}},
        {"a hyphen after a space is no break", 0, "abcdefg -hijk",
         {{"abcdefg ", {0, 0}}, {"-hijk", {0, 16}}}},
        {"hyphens next to each other are no break", 0, "abcdefgh--ijkl",
         {{"abcdefgh--", {0, 0}}, {"ijkl", {0, 16}}}},
        {"UTF-8 characters count as one each", 0, "h\xC3\xA9llo w\xC3\xB6rld",
         {{"h\xC3\xA9llo ", {0, 0}}, {"w\xC3\xB6rld", {0, 16}}}},
        {"a no-break space is no break", 0, "ab\xC2\xA0" "cdefghijk",
         {{"ab\xC2\xA0" "cdefghi", {0, 0}}, {"jk", {0, 16}}}},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TTestCanvas Canvas;
        TWrap Call{.X = Row.X};
        Call.Run(Canvas, Row.Text);
        EXPECT_EQ(Pieces(Canvas), Row.Expected);
        // The pen ends after the last piece; the area runs from the first piece to the last.
        const TPiece& Last = Row.Expected.back();
        // For "hello world again" the last piece "again" starts at (0,32), so the pen ends at
        // (40,32). CharCount keeps this right for the UTF-8 rows, where bytes and cells differ.
        EXPECT_EQ((TPoint{Call.X, Call.Y}), (TPoint{Last.Origin.X + 8 * CharCount(Last.Text), Last.Origin.Y}));
        // The right edge is where the last row ends, not the widest row: "hello world again" gives
        // 40 although "hello " reaches 48. The bottom adds the text height 13, not the row height
        // 16.
        EXPECT_EQ(Call.Bounds, (TRect{Row.Expected.front().Origin.X, Row.Expected.front().Origin.Y, Call.X,
                                      Last.Origin.Y + 13}));
    }
}

TEST(WordBreak, HighlightFollowsTheCharactersAcrossWordRows) {
    TTestCanvas Canvas;
    TWrap Call;
    // Both ends are included and the space at the row's end counts: characters 5 to 8 are "o " on
    // the first row and "wo" on the second. Pieces are therefore cut at the highlight's edges as
    // well as at the row breaks.
    Call.Run(Canvas, "hello world again", WordBreak, {}, 5, 8);
    EXPECT_EQ(Painted(Canvas), (std::vector<TPaint>{{"hell", {0, 0, 32, 13}, {0, 0}},
                                                    {"o ", {32, 0, 48, 13}, {32, 0}, clWhite, clBlack},
                                                    {"wo", {0, 16, 16, 29}, {0, 16}, clWhite, clBlack},
                                                    {"rld ", {16, 16, 48, 29}, {16, 16}, Fore, Back},
                                                    {"again", {0, 32, 40, 45}, {0, 32}, Fore, Back}}));
}

TEST(WordBreak, HitOnAWordWrappedRowCountsInTheWholeText) {
    struct TRow {
        const char* Name;
        std::string Text;
        TPoint Hit;
        int Expected;
    };
    // A hit is a 1-based character of the whole text, and 0 means none. At x 60 the cell is the
    // eighth, but the first row holds 6 characters, so nothing is hit. "abcdefgh    " keeps 12
    // characters on its row, so the next one starts at 13.
    const TRow Rows[] = {
        {"first character", "hello world again", {4, 5}, 1},
        {"the space that ends the first row", "hello world again", {44, 5}, 6},
        {"right of a row cut after a word", "hello world again", {60, 5}, 0},
        {"first character of the second row", "hello world again", {4, 20}, 7},
        {"inside the third row", "hello world again", {12, 36}, 14},
        {"a hanging space inside the clip", "abcdefgh    ijk", {76, 5}, 10},
        {"the row after hanging spaces", "abcdefgh    ijk", {4, 20}, 13},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TTestCanvas Canvas;
        TWrap Call;
        Call.Run(Canvas, Row.Text, {dfWordWrap, dfWordBreak, dfDontDraw}, Row.Hit);
        EXPECT_EQ(Call.Result, Row.Expected);
    }
}

using WordBreakPart = TLayoutFixture;

TEST_F(WordBreakPart, FlagWithoutWordWrapChangesNothing) {
    TZarnPart& P = AddText("hello world again and again");
    const TPoint Plain = DrawPart(P, 0, 0, 16, TenChars, {});
    const std::vector<TPaint> PlainPaint = Painted(Canvas);
    const TRect PlainBounds = P.Bounds();
    // The second drawing has to be compared by itself, without the first one's output in front of
    // it.
    Canvas.Ops.clear();
    EXPECT_EQ(DrawPart(P, 0, 0, 16, TenChars, {dfWordBreak}), Plain);
    EXPECT_EQ(Painted(Canvas), PlainPaint);
    EXPECT_EQ(P.Bounds(), PlainBounds);
    // x 100 lies in the thirteenth cell, past the clip's right edge at 80; it is still found
    // because the unwrapped text runs on along one row.
    EXPECT_EQ(P.HitTest(100, 5), 13);
}

// Every character painted is found by a hit at its middle, through the part's own hit
// test: hits and painting run the same layout.
TEST_F(WordBreakPart, HitAtEveryPaintedCharacterFindsThatCharacter) {
    const std::string Texts[] = {
        "the quick brown fox jumps over the lazy dog",
        "a well-known  long-winded    sentence, with verylongwordsthatdonotfit and more",
        "  leading spaces and trailing ones   ",
        "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC-zone caf\xC3\xA9s",
    };
    for (const std::string& Text : Texts) {
        // These starts leave ten, seven and one cell on the first row.
        for (const int StartX : {0, 24, 72}) {
            SCOPED_TRACE(testing::Message() << '"' << Text << "\" from " << StartX);
            Line.Clear();
            TZarnPart& P = AddText(Text);
            Canvas.Ops.clear();
            DrawPart(P, StartX, 0, 16, TenChars, WordBreak);
            std::string Joined;
            // Runs on across pieces and rows, because HitTest counts in the whole text.
            int Char = 0;
            for (const TPaint& Piece : Painted(Canvas)) {
                Joined += Piece.Text;
                for (int I = 0; I < CharCount(Piece.Text); ++I) {
                    const int X = Piece.Origin.X + 8 * I + 4;
                    ++Char;
                    // Char is already counted at this point, so skipping the check does not put
                    // the later characters out of step.
                    if (X >= TenChars.Right) continue; // a hanging space past the edge
                    EXPECT_EQ(P.HitTest(X, Piece.Origin.Y + 5), Char) << "at " << X << ',' << Piece.Origin.Y;
                }
            }
            // Nothing may be lost at a row break, including spaces at a row's end and those
            // hanging past the edge.
            EXPECT_EQ(Joined, Text);
        }
    }
}

TEST_F(WordBreakPart, LineOfPartsMovesAWordThatDoesNotFitToTheNextRow) {
    AddText("one two ");
    AddColors(0x0000FF, clNone);
    AddText("three");
    AddText(" four");
    // "one two " fills 8 cells and "three" needs 5, so it moves down; " four" then ends exactly at
    // the edge, 80. The y returned is 32, the bottom of the second row, while that row is painted
    // at 16.
    EXPECT_EQ(DrawLine(0, 0, 16, TenChars, WordBreak), (TPoint{80, 32}));
    EXPECT_EQ(Pieces(Canvas), (std::vector<TPiece>{{"one two ", {0, 0}}, {"three", {0, 16}}, {" four", {40, 16}}}));
    EXPECT_EQ(Line.Height(), 32);
}

} // namespace
} // namespace Zarn
