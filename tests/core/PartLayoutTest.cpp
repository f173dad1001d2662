/*
 * Draws single text, image, colour and style parts on a recording canvas and checks where the pen
 * ends, what area the part keeps and which operations were painted. A draw also leaves a record in
 * the part (start position, clip, flags, canvas state), and the hit tests and character cells
 * answer from it, so those tests draw first and ask afterwards. Colours not set by a part come
 * from what the line recorded in its own draw, which is why the selection and ColorsAt tests draw
 * the whole line beforehand. Expected positions follow from 8-pixel characters that paint 13
 * pixels high, usually in a 16-pixel row. Canvas operations are cleared between steps wherever
 * earlier painting would hide what a later call did.
 */
#include "LayoutFixture.h"
#include "PaintedText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Zarn {
namespace {

// Distinct from the canvas's starting black on white, so a colour that was not applied, or was
// applied to the wrong side, shows up in a comparison.
constexpr TColor F1 = 0x0000AA;
constexpr TColor B1 = 0x00AA00;
constexpr TColor F2 = 0xAA0000;

using PartLayout = TLayoutFixture;

// With no characters the pen stays put and the area has no width, but it still spans the row, from
// 20 to 20 + 16 = 36. Having no width it contains no point, not even its own corner.
TEST_F(PartLayout, EmptyTextPaintsNothingAndKeepsAOneRowArea) {
    TZarnPart& P = AddText("");
    EXPECT_EQ(DrawPart(P, 10, 20, 16, Wide, {}), (TPoint{10, 20}));
    EXPECT_TRUE(Canvas.Ops.empty());
    EXPECT_EQ(P.Bounds(), (TRect{10, 20, 10, 36}));
    EXPECT_EQ(P.Width(), 0);
    EXPECT_FALSE(P.ContainsPoint(10, 20));
}

TEST_F(PartLayout, DrawRecordsTheStateItBeganWith) {
    TZarnPart& P = AddText("abc");
    Canvas.SetFontColor(F1);
    Canvas.SetBrushColor(B1);
    Canvas.SetFontStyle({fsBold});
    const TRect Clip{5, 6, 300, 200};
    const TDrawFlags Flags{dfWordWrap, dfAlignBottom};
    // Three characters move the pen from 12 to 12 + 24 = 36. Bottom alignment shifts only the
    // painted area: its top is 30 + 20 - 13 = 37 and its bottom 50, while the pen and DrawY stay
    // at the row's top, 30.
    EXPECT_EQ(DrawPart(P, 12, 30, 20, Clip, Flags), (TPoint{36, 30}));
    EXPECT_EQ(P.DrawFontColor(), F1);
    EXPECT_EQ(P.DrawBackColor(), B1);
    EXPECT_EQ(P.DrawStyle(), TFontStyles{fsBold});
    EXPECT_EQ(P.DrawCanvas(), &Canvas);
    EXPECT_EQ(P.DrawX(), 12);
    EXPECT_EQ(P.DrawY(), 30);
    EXPECT_EQ(P.DrawLineHeight(), 20);
    EXPECT_EQ(P.DrawClip(), Clip);
    EXPECT_EQ(P.DrawFlags(), Flags);
    EXPECT_EQ(P.Width(), 24);
    EXPECT_EQ(P.Height(), 13);
    EXPECT_EQ(P.Bounds(), (TRect{12, 37, 36, 50}));
}

TEST_F(PartLayout, SelectionHighlightsThePartsCharactersBetweenTheEnds) {
    struct TRow {
        const char* Name;
        bool Selecting;
        TPartPos Start;
        TPartPos End;
        std::vector<TPaint> Expected;
    };
    // The canvas colours as they stand, and the line's recorded colours (ColorsAt).
    constexpr TColor Fg = 0x333333;
    // Chosen to differ from the line's black on white, so the expected paints tell apart the text
    // before a highlight and the text after it.
    constexpr TColor Bg = 0x444444;
    // A start at character 0 selects from the part's first character, while an end at character 0
    // stops before it, so nothing in the part is highlighted. Ends in other parts select the whole
    // part only when it lies between them in reading order.
    const std::vector<TRow> Rows = {
        {"both ends in the part", true, {0, 1, 3}, {0, 1, 5},
         {{"ab", {10, 0, 26, 13}, {10, 0}, Fg, Bg},
          {"cde", {26, 0, 50, 13}, {26, 0}, clWhite, clBlack},
          {"fg", {50, 0, 66, 13}, {50, 0}, clBlack, clWhite}}},
        {"backwards drag: the ends in reading order", true, {0, 1, 5}, {0, 1, 3},
         {{"ab", {10, 0, 26, 13}, {10, 0}, Fg, Bg},
          {"cde", {26, 0, 50, 13}, {26, 0}, clWhite, clBlack},
          {"fg", {50, 0, 66, 13}, {50, 0}, clBlack, clWhite}}},
        {"from an earlier part to a later one", true, {0, 0, 2}, {0, 2, 1},
         {{"abcdefg", {10, 0, 66, 13}, {10, 0}, clWhite, clBlack}}},
        {"start recorded with character 0", true, {0, 1, 0}, {0, 1, 3},
         {{"abc", {10, 0, 34, 13}, {10, 0}, clWhite, clBlack}, {"defg", {34, 0, 66, 13}, {34, 0}, clBlack, clWhite}}},
        {"end recorded with character 0 selects nothing here", true, {0, 0, 1}, {0, 1, 0},
         {{"abcdefg", {10, 0, 66, 13}, {10, 0}, Fg, Bg}}},
        {"all characters outside", true, {0, 2, 1}, {0, 2, 3}, {{"abcdefg", {10, 0, 66, 13}, {10, 0}, Fg, Bg}}},
        {"in another line", true, {1, 1, 1}, {1, 1, 3}, {{"abcdefg", {10, 0, 66, 13}, {10, 0}, Fg, Bg}}},
        {"no drag in progress", false, {0, 1, 3}, {0, 1, 5}, {{"abcdefg", {10, 0, 66, 13}, {10, 0}, Fg, Bg}}},
    };
    AddText("xyz");
    TZarnPart& P = AddText("abcdefg");
    AddText("uvw");
    DrawLine(0, 0, 16, Wide, {dfDontDraw}); // records black on white as the line's colours
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        Owner.Sel.FSelecting = Row.Selecting;
        Owner.Sel.FSelStart = Row.Start;
        Owner.Sel.FSelEnd = Row.End;
        Canvas.Ops.clear();
        // Set again for each row, because painting a highlight changes the canvas colours and the
        // next row expects to begin with these.
        Canvas.SetFontColor(Fg);
        Canvas.SetBrushColor(Bg);
        DrawPart(P, 10, 0, 16, Wide, {});
        EXPECT_EQ(Painted(Canvas), Row.Expected);
    }
}

// Four characters still advance the pen by 32, and the layout is kept although nothing is painted.
// The point at x = 20 is 10 pixels into the text, past the first 8-pixel cell, so it hits
// character 2.
TEST_F(PartLayout, HiddenTextTakesItsPlaceAndCanBeHitButPaintsNothing) {
    TZarnPart& P = AddText("abcd");
    P.SetVisible(false);
    EXPECT_EQ(DrawPart(P, 10, 0, 16, Wide, {}), (TPoint{42, 0}));
    EXPECT_TRUE(Canvas.Ops.empty());
    EXPECT_EQ(P.Width(), 32);
    EXPECT_EQ(P.Bounds(), (TRect{10, 0, 42, 13}));
    EXPECT_EQ(P.DrawFlags(), TDrawFlags{});
    EXPECT_EQ(P.HitTest(20, 5), 2);
}

// clNone leaves that side of the canvas alone, and a style replaces the set rather than adding to
// it. Neither kind of part takes any room: the pen stays, and the area is an empty one-row strip
// at the pen.
TEST_F(PartLayout, ColourAndStylePartsActOnTheCanvasUnlessOnlyMeasuring) {
    struct TRow {
        const char* Name;
        TColor Fore;
        TColor Back;
        // When set, the row tests a style part and its Fore and Back are not used.
        std::optional<TFontStyles> Style;
        TDrawFlags Flags;
        TColor CanvasFore;
        TColor CanvasBack;
        TFontStyles CanvasStyle;
    };
    const TRow Rows[] = {
        {"both colours", F1, B1, {}, {}, F1, B1, {fsBold, fsItalic}},
        {"no foreground: only the brush", clNone, clBlue, {}, {}, clBlack, clBlue, {fsBold, fsItalic}},
        {"no background: only the font", F2, clNone, {}, {}, F2, clWhite, {fsBold, fsItalic}},
        {"colours while measuring", F1, B1, {}, {dfDontDraw}, clBlack, clWhite, {fsBold, fsItalic}},
        {"style replaces the whole set", clNone, clNone, TFontStyles{fsUnderline}, {}, clBlack, clWhite,
         {fsUnderline}},
        {"style while measuring", clNone, clNone, TFontStyles{fsUnderline}, {dfDontDraw}, clBlack, clWhite,
         {fsBold, fsItalic}},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        // A new canvas per row, since the colours one row applies would otherwise carry over into
        // rows that expect the starting black on white.
        TTestCanvas Fresh;
        Fresh.SetFontStyle({fsBold, fsItalic});
        TZarnPart& P = Line.AddPart();
        if (Row.Style) {
            P.SetStyle(*Row.Style);
        } else {
            P.SetFontColor(Row.Fore);
            P.SetBackColor(Row.Back);
        }
        int X = 10;
        int Y = 0;
        P.Draw(Fresh, X, Y, 16, Wide, Row.Flags);
        EXPECT_EQ(Fresh.FontColor(), Row.CanvasFore);
        EXPECT_EQ(Fresh.BrushColor(), Row.CanvasBack);
        EXPECT_EQ(Fresh.FontStyle(), Row.CanvasStyle);
        EXPECT_EQ((TPoint{X, Y}), (TPoint{10, 0}));
        EXPECT_EQ(P.Bounds(), (TRect{10, 0, 10, 16}));
        EXPECT_EQ(P.Width(), 0);
        EXPECT_TRUE(Fresh.Ops.empty());
    }
}

// Measuring text gives the pen and area a real draw would give. Measuring an image leaves the pen
// at 34 and the area without width, though Width and Height still report the bitmap's 32 by 20;
// code that adds up a measured line cannot rely on the pen for images.
TEST_F(PartLayout, MeasuringMovesThePenForTextButNotForImages) {
    const TTestBitmap Bitmap(32, 20);
    TZarnPart& Text = AddText("abc");
    TZarnPart& Image = AddImage(&Bitmap);
    EXPECT_EQ(DrawPart(Text, 10, 0, 16, Wide, {dfDontDraw}), (TPoint{34, 0}));
    EXPECT_EQ(Text.Bounds(), (TRect{10, 0, 34, 13}));
    EXPECT_EQ(DrawPart(Image, 34, 0, 16, Wide, {dfDontDraw, dfWordWrap}), (TPoint{34, 0}));
    EXPECT_EQ(Image.Bounds(), (TRect{34, 0, 34, 16}));
    EXPECT_EQ(Image.Width(), 32);
    EXPECT_EQ(Image.Height(), 20);
    EXPECT_TRUE(Canvas.Ops.empty());
}

// The bitmap's size, the flags and the clip decide three separate results: the rectangle painted,
// the area the part keeps and the pen. The area and the pen ignore clipping, so an image cut off
// or wholly outside still takes its full width.
TEST_F(PartLayout, ImagesArePlacedScaledAndClipped) {
    struct TRow {
        const char* Name;
        int W;
        int H;
        bool Visible;
        int X;
        TRect Clip;
        TDrawFlags Flags;
        // Empty when no operation at all is expected, as for a hidden image or one outside the
        // clip.
        std::optional<TRect> Drawn;
        TRect Bounds;
        TPoint Pen;
    };
    // A 10-pixel image in a 16-pixel row starts at (16 - 10) / 2 = 3 in the middle and at 16 - 10
    // = 6 at the bottom. Stretching fits the height to the row and leaves the width at 32. With
    // wrapping, 20 + 30 passes the clip's 40, so the image goes to the clip's left edge one row
    // down, at y = 16. An image 50 wide can't fit in 40 anywhere, yet it moves down once too: it
    // is painted 40 wide, while its area and the pen reach 50.
    const TRow Rows[] = {
        {"stretched to the row", 32, 32, true, 10, Wide, {dfStretchImages}, TRect{10, 0, 42, 16}, {10, 0, 42, 16},
         {42, 0}},
        {"at the top", 20, 10, true, 10, Wide, {}, TRect{10, 0, 30, 10}, {10, 0, 30, 10}, {30, 0}},
        {"in the middle", 20, 10, true, 10, Wide, {dfAlignMiddle}, TRect{10, 3, 30, 13}, {10, 3, 30, 13}, {30, 0}},
        {"at the bottom", 20, 10, true, 10, Wide, {dfAlignBottom}, TRect{10, 6, 30, 16}, {10, 6, 30, 16}, {30, 0}},
        {"bottom wins over middle", 20, 10, true, 10, Wide, {dfAlignBottom, dfAlignMiddle}, TRect{10, 6, 30, 16},
         {10, 6, 30, 16}, {30, 0}},
        {"taller than the row", 20, 40, true, 10, Wide, {}, TRect{10, 0, 30, 40}, {10, 0, 30, 40}, {30, 0}},
        {"wrapped past the edge", 30, 10, true, 20, {0, 0, 40, 100}, {dfWordWrap}, TRect{0, 16, 30, 26},
         {0, 16, 30, 26}, {30, 16}},
        {"wider than the clip moves down even at its left", 50, 10, true, 0, {0, 0, 40, 100}, {dfWordWrap},
         TRect{0, 16, 40, 26}, {0, 16, 50, 26}, {50, 16}},
        {"squeezed into the visible part", 32, 32, true, 20, {0, 0, 40, 20}, {}, TRect{20, 0, 40, 20},
         {20, 0, 52, 32}, {52, 0}},
        {"wholly outside the clip", 32, 32, true, 100, {0, 0, 40, 100}, {}, std::nullopt, {100, 0, 132, 32},
         {132, 0}},
        {"hidden takes its place", 32, 32, false, 10, Wide, {}, std::nullopt, {10, 0, 42, 32}, {42, 0}},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        const TTestBitmap Bitmap(Row.W, Row.H);
        TZarnPart& P = AddImage(&Bitmap);
        P.SetVisible(Row.Visible);
        Canvas.Ops.clear();
        EXPECT_EQ(DrawPart(P, Row.X, 0, 16, Row.Clip, Row.Flags), Row.Pen);
        EXPECT_EQ(P.Bounds(), Row.Bounds);
        if (Row.Drawn) {
            ASSERT_EQ(Canvas.Ops.size(), 1u);
            EXPECT_EQ(Canvas.Ops[0].Kind, TCanvasOpKind::StretchDraw);
            EXPECT_EQ(Canvas.Ops[0].Rect, *Row.Drawn);
            EXPECT_EQ(Canvas.Ops[0].Bitmap, &Bitmap);
        } else {
            EXPECT_TRUE(Canvas.Ops.empty());
        }
    }
}

// A missing bitmap behaves like empty text: no width, no pen movement and a row-high empty area,
// even with wrapping on.
TEST_F(PartLayout, ImageWithoutBitmapDrawsNothingAndStaysPut) {
    TZarnPart& P = AddImage(nullptr);
    EXPECT_EQ(DrawPart(P, 10, 0, 16, Wide, {dfWordWrap}), (TPoint{10, 0}));
    EXPECT_EQ(P.Bounds(), (TRect{10, 0, 10, 16}));
    EXPECT_EQ(P.Width(), 0);
    EXPECT_TRUE(Canvas.Ops.empty());
}

// Ten characters in a 40-pixel clip make two rows of five. The point (10, 20) lies on the second
// row, in its second cell, so the answer is 5 + 2 = 7. A point left of a row takes that row's
// first character, but one past its right end finds none.
TEST_F(PartLayout, HitTestRepeatsTheLastLayoutWithoutPainting) {
    TZarnPart& P = AddText("abcdefghij");
    Canvas.SetFontColor(F1);
    Canvas.SetBrushColor(B1);
    const TDrawFlags Flags{dfWordWrap};
    // The second row ends exactly at the clip's edge, and the pen stays there at (40, 16) instead
    // of moving on to a third row.
    EXPECT_EQ(DrawPart(P, 0, 0, 16, {0, 0, 40, 100}, Flags), (TPoint{40, 16}));
    const TRect Bounds = P.Bounds();
    Canvas.Ops.clear();
    // Other colours than the draw began with, so the first hit test shows that it puts the
    // recorded ones back.
    Canvas.SetFontColor(F2);
    Canvas.SetBrushColor(clBlue);

    struct TRow {
        const char* Name;
        TPoint Pt;
        int Expected;
    };
    const TRow Rows[] = {
        {"second character of the second piece", {10, 20}, 7},
        {"left of the run on its band", {-3, 5}, 1},
        {"at the run's end", {45, 5}, 0},
        {"x = 0 is a point like any other", {0, 5}, 1},
        {"y = 0 is a point like any other", {10, 0}, 2},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        EXPECT_EQ(P.HitTest(Row.Pt.X, Row.Pt.Y), Row.Expected);
        EXPECT_EQ(P.HitChar(), Row.Expected);
        EXPECT_TRUE(Canvas.Ops.empty());
        EXPECT_EQ(P.Bounds(), Bounds);
        EXPECT_EQ(P.DrawFlags(), Flags);
        // The recorded canvas state is put back and left there.
        EXPECT_EQ(Canvas.FontColor(), F1);
        EXPECT_EQ(Canvas.BrushColor(), B1);
    }
}

// Cells come from the positions the draw stored: character 7 is the second on row two, so it spans
// 8 to 16. A cell has the full row height of 16, although the text paints only 13.
TEST_F(PartLayout, HitTestAndCharacterCellsReadTheLayoutWithoutMeasuring) {
    TZarnPart& P = AddText("abcdefghij");
    DrawPart(P, 0, 0, 16, {0, 0, 40, 100}, {dfWordWrap});
    Canvas.Ops.clear();
    // Counted from here, after the draw, which may measure; the lookups below must leave it at
    // zero.
    Canvas.WidthCalls = 0;
    struct TRow {
        const char* Name;
        int Char;
        TRect Cell;
    };
    const TRow Rows[] = {
        {"the first character", 1, {0, 0, 8, 16}},
        {"the last of the first row", 5, {32, 0, 40, 16}},
        {"the second of the second row", 7, {8, 16, 16, 32}},
        {"the last character", 10, {32, 16, 40, 32}},
        {"none before the first", 0, {}},
        {"none past the last", 11, {}},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        EXPECT_EQ(P.CharRect(Row.Char), Row.Cell);
        // The empty cells of characters 0 and 11 have no point to test. For the others, the first
        // and last pixel columns must both lead back to the same character.
        if (Row.Cell.Right > Row.Cell.Left) {
            EXPECT_EQ(P.HitTest(Row.Cell.Left, Row.Cell.Top + 1), Row.Char);
            EXPECT_EQ(P.CharAt(Row.Cell.Right - 1, Row.Cell.Top + 12), Row.Char);
        }
    }
    EXPECT_EQ(Canvas.WidthCalls, 0) << "nothing is measured again";
    EXPECT_TRUE(Canvas.Ops.empty());
}

// The order of calls matters: CharAt must be asked before HitTest, because HitTest lays out the
// new text and CharAt then answers from that layout. At x = 70 the point is 60 pixels in, which is
// character 8 of the new text but past the end of the old three.
TEST_F(PartLayout, CharAtAnswersByTheLastLayoutWhileHitTestLaysOutTheChangedText) {
    TZarnPart& P = AddText("abc");
    DrawPart(P, 10, 0, 16, Wide, {});
    P.SetText("abcdefgh");
    EXPECT_EQ(P.CharAt(70, 5), 0) << "the layout holds three characters";
    EXPECT_EQ(P.CharAt(27, 5), 3);
    EXPECT_EQ(P.HitTest(70, 5), 8);
    EXPECT_EQ(P.CharAt(70, 5), 8);
}

TEST_F(PartLayout, HitTestLaysOutTheCurrentText) {
    TZarnPart& P = AddText("abc");
    DrawPart(P, 10, 0, 16, Wide, {});
    P.SetText("abcdefgh");
    EXPECT_EQ(P.HitTest(70, 5), 8);
    // The area grows with the text as a result of the hit test alone: 10 + 8 * 8 = 74.
    EXPECT_EQ(P.Bounds(), (TRect{10, 0, 74, 13}));
}

TEST_F(PartLayout, HitTestFindsNothingOnPartsWithoutTextOrNeverDrawn) {
    const TTestBitmap Bitmap(32, 32);
    TZarnPart& Empty = Line.AddPart();
    TZarnPart& Colour = AddColors(F1, B1);
    TZarnPart& Style = Line.AddPart();
    Style.SetStyle({fsBold});
    TZarnPart& Image = AddImage(&Bitmap);
    for (TZarnPart* P : {&Empty, &Colour, &Style, &Image}) {
        DrawPart(*P, 0, 0, 16, Wide, {});
        EXPECT_EQ(P->HitTest(5, 5), 0);
    }
    // A part that was never drawn has no recorded canvas to lay out on, so the answer is 0 and its
    // area stays the default empty rectangle.
    TZarnPart& Undrawn = AddText("abc");
    EXPECT_EQ(Undrawn.HitTest(5, 5), 0);
    EXPECT_EQ(Undrawn.DrawCanvas(), nullptr);
    EXPECT_EQ(Undrawn.Bounds(), TRect{});
}

// The search runs from the given part back towards the first, for each colour on its own. From
// index 4 the background is found at part 3, while the foreground, clNone there, comes from part
// 1. Index 0 and indexes outside the line skip the search and give the line's colours, even though
// part 0 sets both.
TEST_F(PartLayout, ColorsAtTakesEachColourFromTheNearestPartThatSetsIt) {
    AddColors(F1, B1);
    AddColors(F2, clNone);
    AddText("abc");
    Line.AddPart().SetBackColor(clBlue); // back only, fore stays clNone
    AddText("def");
    // The line records these when its draw begins, before its colour parts act, and two unusual
    // values keep them apart from the parts' colours.
    Canvas.SetFontColor(0x010101);
    Canvas.SetBrushColor(0x020202);
    DrawLine(0, 0, 16, Wide, {dfDontDraw});

    struct TRow {
        const char* Name;
        int Index;
        TColor Back;
        TColor Fore;
    };
    const TRow Rows[] = {
        {"index 0 gives the line's colours", 0, 0x020202, 0x010101},
        {"below 0", -1, 0x020202, 0x010101},
        {"past the last part", 5, 0x020202, 0x010101},
        {"fore from the nearer part, back from the farther", 2, B1, F2},
        {"at a colour part, its own colours count", 1, B1, F2},
        {"back from the nearer part, fore from further back", 4, clBlue, F2},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TColor Back = 0;
        TColor Fore = 0;
        Line.ColorsAt(Row.Index, Back, Fore);
        EXPECT_EQ(Back, Row.Back);
        EXPECT_EQ(Fore, Row.Fore);
    }
}

// Only the background is set by a part, so the foreground search reaches the start of the line
// without a result and takes the colour the canvas had when the line was drawn.
TEST_F(PartLayout, ColorsAtFallsBackToTheLineWhenNoPartSetsAColour) {
    AddColors(clNone, B1);
    AddText("abc");
    Canvas.SetFontColor(0x010101);
    DrawLine(0, 0, 16, Wide, {});
    TColor Back = 0;
    TColor Fore = 0;
    Line.ColorsAt(1, Back, Fore);
    EXPECT_EQ(Back, B1);
    EXPECT_EQ(Fore, 0x010101u);
}

} // namespace
} // namespace Zarn
