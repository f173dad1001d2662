/*
 * Checks what laying out a line records: its bounds and height, the canvas state at its start, and
 * the part or colours found at a place in it. A test adds its parts to the fixture's line, runs
 * DrawLine, and only then queries the line, because hit tests and recorded colours answer for the
 * last layout. Expected positions rest on the test canvas, where a character is 8 wide and text is
 * 13 high.
 */
#include "LayoutFixture.h"
#include "PaintedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zarn {
namespace {

using LineLayout = TLayoutFixture;

TEST_F(LineLayout, LineWithoutPartsMovesDownOneRowAndContainsNoPoint) {
    EXPECT_EQ(DrawLine(10, 20, 16, Wide, {}), (TPoint{10, 36}));
    // The pen never advances, so left and right are both 10. The right edge is exclusive, which
    // leaves no column for a point to fall in, not even the top left corner.
    EXPECT_EQ(Line.Bounds(), (TRect{10, 20, 10, 36}));
    EXPECT_EQ(Line.Height(), 16);
    for (const TPoint Pt : {TPoint{10, 20}, TPoint{5, 25}, TPoint{11, 35}}) {
        EXPECT_FALSE(Line.ContainsPoint(Pt.X, Pt.Y));
        EXPECT_EQ(Line.PartAt(Pt.X, Pt.Y), nullptr);
    }
}

TEST_F(LineLayout, PartsShareOnePenAndTheLineCoversWholeRows) {
    AddText("abc");
    AddColors(clBlue, clNone);
    AddText("defghijklm");
    Canvas.SetFontColor(0x010101);
    Canvas.SetBrushColor(0x020202);
    // From x 8, "abc" ends at 32 and only "d" fits before the clip's right edge at 40. The rest
    // wraps to the clip's left edge, 0: "efghi" fills 0 to 40 and "jklm" ends at 32. The pen
    // therefore stops at 32, below three rows of 16.
    EXPECT_EQ(DrawLine(8, 0, 16, {0, 0, 40, 100}, {dfWordWrap}), (TPoint{32, 48}));
    EXPECT_EQ(Line.Bounds(), (TRect{8, 0, 32, 48}));
    EXPECT_EQ(Line.Height(), 3 * 16);
    EXPECT_EQ(Line.DrawFontColor(), 0x010101u);
    EXPECT_EQ(Line.DrawBackColor(), 0x020202u);
    EXPECT_EQ(Line.DrawLineHeight(), 16);
    EXPECT_EQ(Line.DrawClip(), (TRect{0, 0, 40, 100}));
    const std::vector<std::string> Pieces = {"abc", "d", "efghi", "jklm"};
    std::vector<std::string> Texts;
    for (const TPaint& P : Painted(Canvas)) Texts.push_back(P.Text);
    EXPECT_EQ(Texts, Pieces);
    // Colour parts stay in force on the canvas after the line.
    EXPECT_EQ(Canvas.FontColor(), clBlue);
}

TEST_F(LineLayout, PartAtFindsThePartUnderThePointLaterPartsWinning) {
    const TTestBitmap Tall(20, 40);
    TZarnPart& Image = AddImage(&Tall);
    TZarnPart& Text = AddText("abc");
    TZarnPart& Second = AddText("de");
    DrawLine(0, 0, 30, Wide, {});
    // Premise of the rows below: the image moves the pen to 20, "abc" takes 24 more up to 44, and
    // "de" ends at 60.
    ASSERT_EQ(Text.Bounds(), (TRect{20, 0, 44, 13}));
    struct TRow {
        const char* Name;
        TPoint Pt;
        const TZarnPart* Expected;
    };
    const TRow Rows[] = {
        {"on the image", {5, 20}, &Image},
        {"on the image's first row and the text: the later part", {30, 5}, &Text},
        {"on the second run", {45, 5}, &Second},
        {"in the row below the band, beside the image", {30, 20}, nullptr},
        {"in the line, right of its last part", {70, 5}, nullptr},
        {"below the line", {5, 31}, nullptr},
        {"left of the line", {-1, 5}, nullptr},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        EXPECT_EQ(Line.PartAt(Row.Pt.X, Row.Pt.Y), Row.Expected);
    }
}

TEST_F(LineLayout, PointBelowTheTextBandIsInTheLineButInNoPart) {
    AddText("abc");
    DrawLine(0, 0, 30, Wide, {});
    EXPECT_TRUE(Line.ContainsPoint(5, 20));
    EXPECT_EQ(Line.PartAt(5, 20), nullptr);
    EXPECT_EQ(Line.PartAt(5, 5), &Line.Parts(0));
}

TEST_F(LineLayout, NothingOutsideTheRecordedClipIsInTheLine) {
    AddText("abcdefghij");
    DrawLine(0, 0, 16, {0, 0, 40, 100}, {});
    EXPECT_TRUE(Line.ContainsPoint(39, 5));
    // Ten characters would reach x 80, but the recorded clip ends at 40, exclusive.
    EXPECT_FALSE(Line.ContainsPoint(40, 5));
    EXPECT_EQ(Line.PartAt(50, 5), nullptr);
}

TEST_F(LineLayout, ColoursPutBackAfterAHighlightAreThoseColorsAtGives) {
    constexpr TColor F1 = 0x0000AA;
    constexpr TColor B1 = 0x00AA00;
    constexpr TColor F2 = 0xAA0000;
    AddColors(F1, B1);
    AddText("abc");
    Line.AddPart().SetStyle({fsBold});
    AddColors(F2, clNone);
    AddText("def");
    Line.AddPart().SetStyle({});
    Line.AddPart().SetBackColor(clBlue);
    AddText("ghi");
    // Gives the last text part a successor, whose recorded colours the loop reads at index 8.
    Line.AddPart();
    // Every text part is wholly highlighted; the part after each records the colours
    // the highlight left on the canvas.
    Owner.Sel.FSelecting = true;
    Owner.Sel.SetSelStart(0, 1, 1);
    Owner.Sel.SetSelEnd(0, 7, 3);
    DrawLine(0, 0, 16, Wide, {});
    struct TRow {
        int Index;
        TColor Back;
        TColor Fore;
    };
    // The indexes are those of the text parts. A colour given as clNone keeps the one in force, so
    // part 4 still has B1 behind it, and part 7 keeps F2 because only the background was set
    // before it.
    const TRow Rows[] = {{1, B1, F1}, {4, B1, F2}, {7, clBlue, F2}};
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Index);
        TColor Back = 0;
        TColor Fore = 0;
        Line.ColorsAt(Row.Index, Back, Fore);
        EXPECT_EQ(Back, Row.Back);
        EXPECT_EQ(Fore, Row.Fore);
        const TZarnPart& Next = Line.Parts(Row.Index + 1);
        EXPECT_EQ(Next.DrawBackColor(), Row.Back);
        EXPECT_EQ(Next.DrawFontColor(), Row.Fore);
    }
}

} // namespace
} // namespace Zarn
