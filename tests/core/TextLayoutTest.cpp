/*
 * Checks the text layout routines to the pixel on a canvas of known character widths. A TCall
 * holds the arguments of one call, which writes pen, bounds and result back into it, so each case
 * starts with a fresh TCall and a fresh canvas; the assertions then read the call for what it
 * returned and the canvas's op list for what was painted. Tables of named rows cover the borders,
 * and wrapping is also compared on random text with a slow reference that measures prefixes. The
 * last tests ask which points lie inside bounds of the shape that wrapping records.
 */
#include "PaintedText.h"
#include "TestCanvas.h"
#include "TextLayout.h"
#include "ZarnPaintGate.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace Zarn {
namespace {

// Neither colour is the canvas's starting black or white, so a case can tell text painted before a
// highlight from text painted once Fore and Back are set.
constexpr TColor Back = 0x111111;
constexpr TColor Fore = 0x222222;

// Advances that differ by character, zero included: a combining acute accent takes no
// room, 'W' 16 pixels, 'i' 3, everything else 8.
class TVariableCanvas : public TTestCanvas {
public:
    int TextWidth(std::string_view Text) override {
        std::vector<int> A;
        CharAdvances(Text, A);
        int W = 0;
        for (int V : A) W += V;
        return W;
    }
    // Appends one advance per character, not per byte, and does not clear the vector, so the
    // callers here pass an empty one.
    void CharAdvances(std::string_view Text, std::vector<int>& Advances) override {
        for (std::size_t I = 0; I < Text.size(); I += CharLen(Text, I)) {
            const char32_t C = CharCode(Text, I);
            Advances.push_back(C == 0x301 ? 0 : C == U'W' ? 16 : C == U'i' ? 3 : 8);
        }
    }
    // Each cluster as wide as its characters, left to right.
    void ShapeText(std::string_view Text, bool RightToLeft, TShapedRun& Run) override {
        // Supplies the clusters and glyphs; the code below rewrites just their positions and
        // widths, so it has to follow this call.
        TTestCanvas::ShapeText(Text, RightToLeft, Run);
        std::vector<int> Advances;
        CharAdvances(Text, Advances);
        int Left = 0;
        for (TShapedCluster& C : Run.Clusters) {
            C.Left = Left;
            C.Width = 0;
            // First counts characters of the whole run, so a cluster holding 'e' and its accent
            // would get 8 + 0 = 8 pixels.
            for (int I = C.First; I < C.First + C.Count; ++I) C.Width += Advances[static_cast<std::size_t>(I)];
            Left += C.Width;
        }
        for (std::size_t I = 0; I < Run.Glyphs.size(); ++I) Run.Glyphs[I].X = Run.Clusters[I].Left;
        Run.Width = Left;
    }
};

// The pen, row and pending hit of one call; each case names only the fields it changes.
struct TCall {
    int X = 10;
    int Y = 0;
    int LineHeight = 16;
    TRect Clip{0, 0, 200, 100};
    TDrawFlags Flags{};
    int HitX = 0;
    int HitY = 0;
    // First and last highlighted character, counted from 1 with both ends included; 0 to 0
    // highlights nothing.
    int SelFrom = 0;
    int SelTo = 0;
    // An impossible rectangle, so a case can see whether the call wrote the bounds. Placing text
    // replaces it: joining the two would leave -1 at the left and top.
    TRect Bounds{-1, -1, -1, -1};
    int Result = 0;

    // The call updates X, Y and Bounds in place, so X is afterwards the pen behind the text and a
    // second call on the same TCall would go on from there.
    void Run(TCanvas& Canvas, std::string_view Text) {
        Result = DrawTextRun(Text, Canvas, X, Y, LineHeight, Clip, Flags, Bounds, HitX, HitY, SelFrom, SelTo, Back,
                             Fore);
    }
    void Wrap(TCanvas& Canvas, std::string_view Text) {
        Result = DrawWrappedText(Text, Canvas, X, Y, LineHeight, Clip, Flags, Bounds, HitX, HitY, SelFrom, SelTo,
                                 Back, Fore);
    }
};

// The expected numbers further down are worked out from these: 8 pixels a character whatever its
// byte count, a band 13 high, and 8 + 0 + 16 + 3 = 27 on the variable canvas. If this fails, look
// here before the other failures.
TEST(TextLayoutCanvas, TestCanvasPremiseHolds) {
    TTestCanvas Canvas;
    ASSERT_EQ(Canvas.TextWidth("a"), 8);
    ASSERT_EQ(Canvas.TextWidth("\xE2\x82\xAC"), 8);
    ASSERT_EQ(Canvas.TextHeight(HeightSample), 13);
    TVariableCanvas Variable;
    ASSERT_EQ(Variable.TextWidth("e\xCC\x81Wi"), 27);
}

TEST(DrawTextRun, EmptyTextPaintsNothingAndLeavesPenAndBounds) {
    TTestCanvas Canvas;
    // The point would lie on the first character if there were one, so the 0 comes from the empty
    // text.
    TCall Call{.HitX = 12, .HitY = 5};
    Call.Run(Canvas, "");
    EXPECT_EQ(Call.Result, 0);
    EXPECT_TRUE(Canvas.Ops.empty());
    EXPECT_EQ(Call.X, 10);
    EXPECT_EQ(Call.Bounds, (TRect{-1, -1, -1, -1}));
}

// Row and text heights are halved separately, each truncated: 20 / 2 - 13 / 2 = 10 - 6 = 4, where
// halving the difference would give 3. A row of -5 gives -2 - 6 = -8, not -9. Bottom is 20 - 13 =
// 7.
TEST(DrawTextRun, BandSitsInTheRowByTheAlignmentFlags) {
    struct TRow {
        const char* Name;
        int LineHeight;
        TDrawFlags Flags;
        int Top;
    };
    const TRow Rows[] = {
        {"top without a flag", 20, {}, 0},
        {"middle, halves truncated", 20, {dfAlignMiddle}, 4},
        {"middle of an odd row", 21, {dfAlignMiddle}, 4},
        {"bottom", 20, {dfAlignBottom}, 7},
        {"bottom wins over middle", 20, {dfAlignMiddle, dfAlignBottom}, 7},
        {"middle of a negative row truncates towards zero", -5, {dfAlignMiddle}, -8},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TTestCanvas Canvas;
        // The clip reaches up to -100 so that the band at -8 is not cut and can be compared whole.
        TCall Call{.LineHeight = Row.LineHeight, .Clip = {-100, -100, 200, 100}, .Flags = Row.Flags};
        Call.Run(Canvas, "abc");
        const TRect Band{10, Row.Top, 34, Row.Top + 13};
        EXPECT_EQ(Call.Bounds, Band);
        EXPECT_EQ(Call.X, 34);
        EXPECT_EQ(Call.Y, 0);
        EXPECT_EQ(Painted(Canvas), (std::vector<TPaint>{{"abc", Band, {10, Row.Top}}}));
    }
}

TEST(DrawTextRun, PaintedRectangleIsTheBandCutToTheClip) {
    struct TRow {
        const char* Name;
        int Y;
        TRect Clip;
        TRect Painted;
    };
    const TRow Rows[] = {
        {"inside", 0, {0, 0, 200, 100}, {10, 0, 66, 13}},
        {"cut on the right", 0, {0, 0, 30, 100}, {10, 0, 30, 13}},
        {"cut on the left and below", 0, {20, 0, 200, 5}, {20, 0, 66, 5}},
        {"band outside the clip", 200, {0, 0, 200, 100}, {0, 0, 0, 0}},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TTestCanvas Canvas;
        TCall Call{.Y = Row.Y, .Clip = Row.Clip};
        Call.Run(Canvas, "abcdefg");
        // A band that misses the clip still makes a text call, with an all-zero rectangle and its
        // origin unchanged. The bounds below stay uncut in each row: 10 + 7 * 8 = 66.
        EXPECT_EQ(Painted(Canvas), (std::vector<TPaint>{{"abcdefg", Row.Painted, {10, Row.Y}}}));
        EXPECT_EQ(Call.Bounds, (TRect{10, Row.Y, 66, Row.Y + 13}));
    }
}

TEST(DrawTextRun, HighlightPaintsSelectedCharactersWhiteOnBlackThenPutsColoursBack) {
    // The canvas's starting colours. Text before the highlight is painted in them, because the
    // call sets Fore and Back when the highlight is done; the characters after it show those.
    constexpr TColor Fg = clBlack;
    constexpr TColor Bg = clWhite;
    struct TRow {
        const char* Name;
        int SelFrom;
        int SelTo;
        TRect Clip;
        std::vector<TPaint> Expected;
    };
    const TRect Wide{0, 0, 200, 100};
    // Characters 3 to 5 begin at 10 + 2 * 8 = 26 and end at 50. In the last row, 0 to 3 counts 3 -
    // 0 + 1 = 4 characters from the first, while the rest still starts after character 3, so 'd'
    // is painted twice; that rest would reach 42 + 32 = 74 but is cut at the run's end, 66.
    const std::vector<TRow> Rows = {
        {"middle three", 3, 5, Wide,
         {{"ab", {10, 0, 26, 13}, {10, 0}, Fg, Bg},
          {"cde", {26, 0, 50, 13}, {26, 0}, clWhite, clBlack},
          {"fg", {50, 0, 66, 13}, {50, 0}, Fore, Back}}},
        {"whole run", 1, 7, Wide, {{"abcdefg", {10, 0, 66, 13}, {10, 0}, clWhite, clBlack}}},
        {"from the start", 1, 2, Wide,
         {{"ab", {10, 0, 26, 13}, {10, 0}, clWhite, clBlack}, {"cdefg", {26, 0, 66, 13}, {26, 0}, Fore, Back}}},
        {"end past the text", 6, 99, Wide,
         {{"abcde", {10, 0, 50, 13}, {10, 0}, Fg, Bg}, {"fg", {50, 0, 66, 13}, {50, 0}, clWhite, clBlack}}},
        {"rectangles cut to the clip, the last one to nothing", 3, 5, {0, 0, 40, 100},
         {{"ab", {10, 0, 26, 13}, {10, 0}, Fg, Bg},
          {"cde", {26, 0, 40, 13}, {26, 0}, clWhite, clBlack},
          {"fg", {0, 0, 0, 0}, {50, 0}, Fore, Back}}},
        // The cut rule keeps the count when the start is below 1: four characters.
        {"start 0 to 3 follows the cut rule", 0, 3, Wide,
         {{"abcd", {10, 0, 42, 13}, {10, 0}, clWhite, clBlack}, {"defg", {42, 0, 66, 13}, {42, 0}, Fore, Back}}},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TTestCanvas Canvas;
        TCall Call{.Clip = Row.Clip, .SelFrom = Row.SelFrom, .SelTo = Row.SelTo};
        Call.Run(Canvas, "abcdefg");
        EXPECT_EQ(Painted(Canvas), Row.Expected);
        // Matters most where the highlight runs to the end of the text, as no later piece would
        // show the colours.
        EXPECT_EQ(Canvas.BrushColor(), Back);
        EXPECT_EQ(Canvas.FontColor(), Fore);
        EXPECT_EQ(Call.X, 66);
    }
}

TEST(DrawTextRun, ThroughAClosedGateItPaintsAndShapesNothingAndLeavesTheColoursAsPaintingDoes) {
    struct TRow {
        const char* Name;
        std::string Text;
        int SelFrom;
        int SelTo;
        bool Shaped; // painting shapes it
    };
    const std::vector<TRow> Rows = {
        {"plain, highlighted", "abcdefg", 3, 5, false},
        {"right to left, highlighted", "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d ab", 2, 4, true},
        {"right to left, no highlight", "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d ab", 0, 0, true},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        // Colours other than those the call restores, so that leaving them shows.
        const auto Start = [](TTestCanvas& C) {
            C.SetFontColor(clBlack);
            C.SetBrushColor(clWhite);
        };
        TTestCanvas Painting;
        Start(Painting);
        TPaintGate Open(Painting);
        Open.SetOpen(true);
        TCall Painted{.SelFrom = Row.SelFrom, .SelTo = Row.SelTo};
        Painted.Run(Open, Row.Text);

        TTestCanvas Measuring;
        Start(Measuring);
        // Left as constructed, which is closed; the other call goes through a gate too, so the two
        // differ in the gate's state alone.
        TPaintGate Closed(Measuring);
        TCall Laid{.SelFrom = Row.SelFrom, .SelTo = Row.SelTo};
        Laid.Run(Closed, Row.Text);

        EXPECT_TRUE(Measuring.Ops.empty());
        // Measuring shapes what is not simple text; only painting shapes again.
        if (Row.Shaped)
            EXPECT_LT(Measuring.ShapeCalls, Painting.ShapeCalls);
        else
            EXPECT_EQ(Measuring.ShapeCalls, Painting.ShapeCalls);
        EXPECT_EQ(Laid.Result, Painted.Result);
        EXPECT_EQ(Laid.X, Painted.X);
        EXPECT_EQ(Laid.Bounds, Painted.Bounds);
        EXPECT_EQ(Measuring.FontColor(), Painting.FontColor());
        EXPECT_EQ(Measuring.BrushColor(), Painting.BrushColor());
    }
}

// A character's end is exclusive: from 10 the first covers 10 to 17, so 17 gives 1, 18 gives 2,
// and 90, the end of all ten, gives 0. A point left of the run gives 1, since the first end is
// already past it.
TEST(DrawTextRun, HitGivesTheLeastCharacterWhoseEndIsPastThePoint) {
    struct TRow {
        const char* Name;
        int HitX;
        int HitY;
        TDrawFlags Flags;
        int Expected;
    };
    const TRow Rows[] = {
        {"left of the run on the band", 5, 5, {}, 1},
        {"first pixel", 10, 5, {}, 1},
        {"last pixel of the first character", 17, 5, {}, 1},
        {"second character", 18, 5, {}, 2},
        {"last character", 89, 12, {}, 10},
        {"at the run's end", 90, 5, {}, 0},
        {"right of the run", 300, 5, {}, 0},
        {"below the band", 20, 13, {}, 0},
        {"above the band", 20, -1, {}, 0},
        {"HitX 0 means none", 0, 5, {}, 0},
        {"HitY 0 means none", 20, 0, {}, 0},
        {"measuring only", 18, 5, {dfDontDraw}, 2},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TTestCanvas Canvas;
        // The clip contains the point at y -1, so the 0 expected there comes from the band, y 0 to
        // 12, and not from the clip.
        TCall Call{.Clip = {-100, -100, 200, 100}, .Flags = Row.Flags, .HitX = Row.HitX, .HitY = Row.HitY};
        Call.Run(Canvas, "abcdefghij");
        EXPECT_EQ(Call.Result, Row.Expected);
        EXPECT_EQ(Canvas.Ops.empty(), Row.Flags.Contains(dfDontDraw));
    }
}

TEST(DrawTextRun, CountsCharactersNotBytes) {
    TTestCanvas Canvas;
    // Four characters in ten bytes: x 27 falls in the third, which spans 26 to 33, and the pen
    // ends at 10 + 4 * 8 = 42. The segments below share the origin 10 because they belong to one
    // run; only their rectangles differ.
    TCall Call{.HitX = 27, .HitY = 5, .SelFrom = 2, .SelTo = 2};
    Call.Run(Canvas, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(Call.Result, 3);
    EXPECT_EQ(Call.X, 42);
    // The emoji makes the run one shaped run, painted in segments cut to the highlight.
    EXPECT_EQ(Painted(Canvas), (std::vector<TPaint>{{"a", {10, 0, 18, 13}, {10, 0}},
                                                    {"\xC3\xA9", {18, 0, 26, 13}, {10, 0}, clWhite, clBlack},
                                                    {"\xE2\x82\xAC\xF0\x9F\x98\x80", {26, 0, 42, 13}, {10, 0}, Fore,
                                                     Back}}));
}

TEST(DrawWrappedText, CutsTheRunIntoOnePiecePerRow) {
    struct TRow {
        const char* Name;
        int X;
        TRect Clip;
        std::vector<TPaint> Expected;
        TPoint Pen;
        TRect Bounds;
    };
    // A character fits while its end is at most the clip's right edge: from 0 five of them fill 40
    // exactly, and from 24 two do. From 76 even one would end at 84, past 80, so that row stays
    // empty and the bounds begin at the next.
    const std::vector<TRow> Rows = {
        {"two full rows", 0, {0, 0, 40, 100},
         {{"abcde", {0, 0, 40, 13}, {0, 0}}, {"fghij", {0, 16, 40, 29}, {0, 16}}}, {40, 16}, {0, 0, 40, 29}},
        {"inside words, from part-way along", 20, {0, 0, 40, 100},
         {{"ab", {20, 0, 36, 13}, {20, 0}}, {"cdefg", {0, 16, 40, 29}, {0, 16}}, {"hij", {0, 32, 24, 45}, {0, 32}}},
         {24, 32}, {20, 0, 24, 45}},
        {"a row ending exactly at the edge", 24, {0, 0, 40, 100},
         {{"ab", {24, 0, 40, 13}, {24, 0}}, {"cdefg", {0, 16, 40, 29}, {0, 16}}, {"hij", {0, 32, 24, 45}, {0, 32}}},
         {24, 32}, {24, 0, 24, 45}},
        {"less than a character before the edge begins on the next row", 76, {0, 0, 80, 100},
         {{"abcdefghij", {0, 16, 80, 29}, {0, 16}}}, {80, 16}, {0, 16, 80, 29}},
        {"rows begin at the clip's left", 30, {6, 0, 46, 100},
         {{"ab", {30, 0, 46, 13}, {30, 0}}, {"cdefg", {6, 16, 46, 29}, {6, 16}}, {"hij", {6, 32, 30, 45}, {6, 32}}},
         {30, 32}, {30, 0, 30, 45}},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TTestCanvas Canvas;
        TCall Call{.X = Row.X, .Clip = Row.Clip, .Flags = {dfWordWrap}};
        Call.Wrap(Canvas, "abcdefghij");
        EXPECT_EQ(Painted(Canvas), Row.Expected);
        EXPECT_EQ((TPoint{Call.X, Call.Y}), Row.Pen);
        // Left and top come from the first piece, right and bottom from the last, so this is not
        // the extent of all pieces: a first piece at 20 and a last one ending at 24 give {20, 0,
        // 24, 45}. Right may equal Left, or lie before it, without the area being empty.
        EXPECT_EQ(Call.Bounds, Row.Bounds);
    }
}

TEST(DrawWrappedText, PlacesACharacterWiderThanTheClipAloneOnItsRow) {
    struct TRow {
        const char* Name;
        int X;
        std::vector<TPaint> Expected;
    };
    // Each character is 8 wide and the clip 5, so the rectangle is cut but the pen still ends at
    // 8. From x 3 the first character goes down a row, because a row begun part-way is given up
    // before a character is forced onto one.
    const std::vector<TRow> Rows = {
        {"starting at the clip's left",
         0,
         {{"a", {0, 0, 5, 13}, {0, 0}}, {"b", {0, 16, 5, 29}, {0, 16}}, {"c", {0, 32, 5, 45}, {0, 32}}}},
        {"starting further along",
         3,
         {{"a", {0, 16, 5, 29}, {0, 16}}, {"b", {0, 32, 5, 45}, {0, 32}}, {"c", {0, 48, 5, 61}, {0, 48}}}},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TTestCanvas Canvas;
        TCall Call{.X = Row.X, .Clip = {0, 0, 5, 100}};
        Call.Wrap(Canvas, "abc");
        EXPECT_EQ(Painted(Canvas), Row.Expected);
        EXPECT_EQ(Call.X, 8);
        EXPECT_EQ(Call.Y, Row.Expected.back().Origin.Y);
    }
}

TEST(DrawWrappedText, HighlightFollowsTheCharactersAcrossPieces) {
    struct TRow {
        const char* Name;
        int SelFrom;
        int SelTo;
        std::vector<TPaint> Expected;
    };
    // Positions count in the whole text and are shifted for each piece: 7 to 8 is 2 to 3 of the
    // second, which starts at character 6. For 4 to 7 the second piece highlights its 1 to 2; a
    // start passed on as 4 - 5 = -1 would, by the cut rule, take four characters.
    const std::vector<TRow> Rows = {
        {"7 to 8 lies in the second piece only", 7, 8,
         {{"abcde", {0, 0, 40, 13}, {0, 0}},
          {"f", {0, 16, 8, 29}, {0, 16}},
          {"gh", {8, 16, 24, 29}, {8, 16}, clWhite, clBlack},
          {"ij", {24, 16, 40, 29}, {24, 16}, Fore, Back}}},
        {"4 to 7 crosses the cut", 4, 7,
         {{"abc", {0, 0, 24, 13}, {0, 0}},
          {"de", {24, 0, 40, 13}, {24, 0}, clWhite, clBlack},
          {"fg", {0, 16, 16, 29}, {0, 16}, clWhite, clBlack},
          {"hij", {16, 16, 40, 29}, {16, 16}, Fore, Back}}},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TTestCanvas Canvas;
        TCall Call{.X = 0, .Clip = {0, 0, 40, 100}, .SelFrom = Row.SelFrom, .SelTo = Row.SelTo};
        Call.Wrap(Canvas, "abcdefghij");
        EXPECT_EQ(Painted(Canvas), Row.Expected);
    }
}

TEST(DrawWrappedText, HitCountsInTheWholeText) {
    struct TRow {
        const char* Name;
        int X;
        TPoint Hit;
        int Expected;
    };
    // A hit adds the characters on earlier rows: x 10 on the second row is its second character,
    // so 5 + 2 = 7. Rows are 16 apart but bands 13 high, so y 14 belongs to neither.
    const TRow Rows[] = {
        {"second character of the second piece", 0, {10, 20}, 7},
        {"right of the first piece's end", 0, {50, 5}, 0},
        {"left of the run on its first row", 20, {5, 5}, 1},
        {"start of a later row", 20, {5, 20}, 3},
        {"right of the last piece", 20, {30, 40}, 0},
        {"between the rows' bands", 0, {10, 14}, 0},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TTestCanvas Canvas;
        TCall Call{.X = Row.X, .Clip = {0, 0, 40, 100}, .Flags = {dfDontDraw}, .HitX = Row.Hit.X, .HitY = Row.Hit.Y};
        Call.Wrap(Canvas, "abcdefghij");
        EXPECT_EQ(Call.Result, Row.Expected);
    }
}

// The routines as first described, measuring prefixes one character at a time.
struct TReference {
    std::vector<TPaint> Pieces;
    TPoint Pen;
    int Hit = 0;
};

// Tries the shortest prefix first, so a zero-width mark never wins over the character before it:
// both end at the same x, and the lower number is returned.
int ReferenceHit(TCanvas& Canvas, std::string_view Text, int X, int Top, int HitX, int HitY) {
    if (HitX == 0 || HitY == 0 || HitY < Top || HitY >= Top + 13) return 0;
    const int N = CharCount(Text);
    for (int I = 1; I <= N; ++I)
        if (X + Canvas.TextWidth(CutChars(Text, 1, I)) > HitX) return I;
    return 0;
}

TReference ReferenceWrap(TCanvas& Canvas, std::string_view Text, int X, int Y, int LineHeight, const TRect& Clip,
                         int HitX, int HitY) {
    TReference Out;
    std::string_view Rest = Text;
    int Placed = 0;
    // Each turn either places at least one character or moves to the clip's left edge, and from
    // that edge the next turn must place one, so the loop ends even if the clip is narrower than a
    // character or inverted.
    while (!Rest.empty()) {
        int Piece = 0;
        const int N = CharCount(Rest);
        while (Piece < N && X + Canvas.TextWidth(CutChars(Rest, 1, Piece + 1)) <= Clip.Right) ++Piece;
        if (Piece == 0) {
            if (X != Clip.Left) {
                X = Clip.Left;
                Y += LineHeight;
                continue;
            }
            // A character wider than a row takes one alone, with the marks after it.
            Piece = 1;
            while (Piece < N && Canvas.TextWidth(CutChars(Rest, Piece + 1, 1)) == 0) ++Piece;
        }
        const std::string_view Chars = CutChars(Rest, 1, Piece);
        const int R = ReferenceHit(Canvas, Chars, X, Y, HitX, HitY);
        if (Out.Hit == 0 && R > 0) Out.Hit = Placed + R;
        TRect Band;
        IntersectRect(Band, TRect{X, Y, X + Canvas.TextWidth(Chars), Y + 13}, Clip);
        Out.Pieces.push_back({std::string(Chars), Band, {X, Y}});
        X += Canvas.TextWidth(Chars);
        Rest.remove_prefix(Chars.size());
        Placed += Piece;
        // The row changes only if text remains, so the pen stays behind the last piece.
        if (!Rest.empty()) {
            X = Clip.Left;
            Y += LineHeight;
        }
    }
    Out.Pen = {X, Y};
    return Out;
}

TEST(DrawWrappedText, MatchesMeasuringOneCharacterAtATimeWithZeroWidthCharacters) {
    const std::vector<std::string> Alphabet = {"a", "W", "i", "\xCC\x81", "\xC3\xA9", "\xF0\x9F\x98\x80", " "};
    // The fixed seed repeats the same cases from run to run; how the distribution maps the numbers
    // is up to the standard library, so another one may draw other cases.
    std::mt19937 Random(20240601);
    const auto Pick = [&](int Lo, int Hi) { return std::uniform_int_distribution<int>(Lo, Hi)(Random); };
    for (int Round = 0; Round < 2000; ++Round) {
        std::string Text;
        for (int I = Pick(1, 30); I > 0; --I) Text += Alphabet[static_cast<std::size_t>(Pick(0, 6))];
        // Right may fall at or below Left, giving clips where nothing of any width fits. At most
        // 31 rows of 16 pixels are used, so the bottom at 1000 cuts nothing.
        const TRect Clip{Pick(0, 20), 0, Pick(0, 80), 1000};
        const int X = Pick(-10, 90);
        const int HitX = Pick(-5, 90);
        const int HitY = Pick(-2, 120);
        SCOPED_TRACE(testing::Message() << "round " << Round << " text \"" << Text << "\" clip " << Clip.Left << ".."
                                        << Clip.Right << " X " << X << " hit " << HitX << ',' << HitY);

        TVariableCanvas Canvas;
        const TReference Expected = ReferenceWrap(Canvas, Text, X, 0, 16, Clip, HitX, HitY);
        TCall Call{.X = X, .Clip = Clip, .HitX = HitX, .HitY = HitY};
        Call.Wrap(Canvas, Text);
        // Each piece as its text, painted character by character or as one shaped run
        // (there are no highlights to cut it); a piece that shows nothing may be painted or not.
        const auto Showing = [](std::vector<TPaint> Paints) {
            std::erase_if(Paints, [](const TPaint& P) { return P.Rect.Left >= P.Rect.Right || P.Rect.Top >= P.Rect.Bottom; });
            return Paints;
        };
        // Takes Op.Text and not the result of Painted, which for a shaped run lists the clusters
        // shown, while the reference holds the piece's whole text.
        std::vector<TPaint> Pieces;
        for (const TCanvasOp& Op : Canvas.Ops)
            if (Op.Kind == TCanvasOpKind::TextRect || Op.Kind == TCanvasOpKind::ShapedRun)
                Pieces.push_back({Op.Text, Op.Rect, {Op.X, Op.Y}, Op.FontColor, Op.BrushColor});
        ASSERT_EQ(Showing(Pieces), Showing(Expected.Pieces));
        ASSERT_EQ((TPoint{Call.X, Call.Y}), Expected.Pen);
        ASSERT_EQ(Call.Result, Expected.Hit);

        TVariableCanvas Single;
        TCall Run{.X = X, .HitX = HitX, .HitY = HitY};
        Run.Run(Single, Text);
        ASSERT_EQ(Run.Result, ReferenceHit(Single, Text, X, 0, HitX, HitY));
    }
}

TEST(PointInArea, FollowsItsOwnComparisonsAtEveryBorder) {
    struct TRow {
        const char* Name;
        TRect Bounds;
        TPoint Pt;
        bool Inside;
    };
    // Flowed begins at x 10 on its first row, is open on both sides between, and ends before x 50
    // on its last row, y 32 to 47. Crossed ends left of where it starts and compares differently:
    // x at Right is in, while y at 16 and at 32 is not part of the middle.
    const TRect Flowed{10, 0, 50, 48};
    const TRect Crossed{40, 0, 20, 48};
    const TRect OneRow{10, 0, 50, 16};
    // Not a whole number of rows: the last one begins at 40 - 16 = 24, so y 30 is on it and y 20
    // lies between first and last.
    const TRect Image{10, 0, 42, 40};
    const TRow Rows[] = {
        {"first row, left of Left", Flowed, {5, 8}, false},
        {"first row, right of Right", Flowed, {60, 8}, true},
        {"middle row, left of Left", Flowed, {5, 20}, true},
        {"last row, right of Right", Flowed, {60, 40}, false},
        {"last row, inside", Flowed, {30, 40}, true},
        {"x at Right above the last row", Flowed, {50, 16}, true},
        {"x at Right on the last row", Flowed, {50, 32}, false},
        {"y at Bottom", Flowed, {30, 48}, false},
        {"y above Top", Flowed, {30, -1}, false},
        {"crossed: x at Right counts", Crossed, {20, 40}, true},
        {"crossed: y at the first row's border is out", Crossed, {30, 16}, false},
        {"crossed: just below it is in", Crossed, {30, 17}, true},
        {"crossed: last pixel before the last row", Crossed, {30, 31}, true},
        {"crossed: top of the last row is out", Crossed, {30, 32}, false},
        {"one row: Left", OneRow, {10, 0}, true},
        {"one row: last pixel", OneRow, {49, 15}, true},
        {"one row: Right", OneRow, {50, 0}, false},
        {"one row: left of Left", OneRow, {9, 0}, false},
        {"one row: Bottom", OneRow, {10, 16}, false},
        {"tall image: right of it on its first row", Image, {60, 10}, true},
        {"tall image: right of it lower down", Image, {60, 30}, false},
        {"tall image: left of it lower down", Image, {5, 20}, true},
        {"tall image: left of it on its first row", Image, {5, 10}, false},
    };
    const TRect Everything{-1000, -1000, 1000, 1000};
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        EXPECT_EQ(PointInArea(Row.Pt, Row.Bounds, 16, Everything), Row.Inside);
    }
}

TEST(PointInArea, NothingOutsideTheClipIsInside) {
    const TRect Clip{0, 0, 30, 30};
    // The points turned away by the first clip lie inside these bounds, so the clip alone decides.
    // Its right edge is exclusive, and an inverted clip holds no point.
    const TRect Bounds{10, 0, 50, 48};
    EXPECT_TRUE(PointInArea({20, 8}, Bounds, 16, Clip));
    EXPECT_FALSE(PointInArea({40, 8}, Bounds, 16, Clip));
    EXPECT_FALSE(PointInArea({20, 40}, Bounds, 16, Clip));
    EXPECT_FALSE(PointInArea({30, 8}, Bounds, 16, Clip));
    EXPECT_FALSE(PointInArea({20, 8}, Bounds, 16, TRect{30, 30, 0, 0}));
}

TEST(RecordedAreaContains, AnAreaThatCoveredNothingHoldsNoPoint) {
    const TRect Everything{-1000, -1000, 1000, 1000};
    // Left equals Right within one row, so no pixel was covered. The last check has Left equal to
    // Right too, but over two rows, and x 5 lies right of the start on the first.
    EXPECT_FALSE(RecordedAreaContains({10, 4}, TRect{10, 0, 10, 16}, 16, Everything));
    EXPECT_FALSE(RecordedAreaContains({0, 0}, TRect{}, 0, TRect{}));
    // Moved to the next row without painting: no longer the empty shape.
    EXPECT_TRUE(RecordedAreaContains({5, 4}, TRect{0, 0, 0, 32}, 16, Everything));
}

} // namespace
} // namespace Zarn
