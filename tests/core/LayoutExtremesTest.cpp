// Geometry at the ends of the int range: every recorded value is the true one or, where
// that does not fit an int, saturated at the end of the range; never wrapped around.
// Run under the sanitizers, these also prove that no sum on the way overflows.
#include "LayoutFixture.h"
#include "PaintedText.h"
#include "TestCanvas.h"
#include "TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Zarn {
namespace {

constexpr int Max = INT_MAX;
constexpr int Min = INT_MIN;

TEST(LayoutExtremes, TextRunsAtTheEndsOfTheRangeSaturate) {
    // A case names just what differs from a plain run at (10, 0) in a row of 16. Designated
    // initialisers must follow the order of the fields here.
    struct TRow {
        const char* Name;
        int Advance = 8;
        int X = 10;
        int Y = 0;
        int LineHeight = 16;
        TDrawFlags Flags{};
        TPoint Hit{0, 0};
        TRect Bounds;
        int PenX = 0;
        int Result = 0;
    };
    // "abc" is 24 pixels wide and 13 high. From INT_MAX the right edge cannot move and the width
    // becomes 0, while from INT_MIN the true Min + 24 fits. Three advances of 2^30 sum to
    // 3,221,225,472 and saturate at 2,147,483,647. At the bottom of a row INT_MAX high the top is
    // the true Max - 13. A hit at x = 20 is 10 pixels into the run, so it finds character 2; one
    // far to the left finds the first character, one far to the right none.
    const TRow Rows[] = {
        {.Name = "pen at the right end", .X = Max, .Bounds = {Max, 0, Max, 13}, .PenX = Max},
        {.Name = "pen at the left end", .X = Min, .Bounds = {Min, 0, Min + 24, 13}, .PenX = Min + 24},
        {.Name = "middle of a row INT_MAX high at INT_MAX", .Y = Max, .LineHeight = Max, .Flags = {dfAlignMiddle},
         .Bounds = {10, Max, 34, Max}, .PenX = 34},
        {.Name = "bottom of a row INT_MIN high at INT_MIN", .Y = Min, .LineHeight = Min, .Flags = {dfAlignBottom},
         .Bounds = {10, Min, 34, Min}, .PenX = 34},
        {.Name = "bottom of a row INT_MAX high", .LineHeight = Max, .Flags = {dfAlignBottom},
         .Bounds = {10, Max - 13, 34, Max}, .PenX = 34},
        {.Name = "advances summing past INT_MAX", .Advance = 1 << 30, .X = 0, .Bounds = {0, 0, Max, 13}, .PenX = Max},
        {.Name = "hit at the right end", .Hit = {Max, 5}, .Bounds = {10, 0, 34, 13}, .PenX = 34},
        {.Name = "hit at the left end", .Hit = {Min, 5}, .Bounds = {10, 0, 34, 13}, .PenX = 34, .Result = 1},
        {.Name = "hit at the bottom end of a band there", .Y = Max - 13, .Hit = {20, Max - 1},
         .Bounds = {10, Max - 13, 34, Max}, .PenX = 34, .Result = 2},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TTestCanvas Canvas(Row.Advance);
        int X = Row.X;
        int Y = Row.Y;
        TRect Bounds;
        // The clip spans the whole range, so it cuts nothing and any limit seen in the bounds
        // comes from saturation.
        const int Result = DrawTextRun("abc", Canvas, X, Y, Row.LineHeight, TRect{Min, Min, Max, Max}, Row.Flags,
                                       Bounds, Row.Hit.X, Row.Hit.Y, Min, Max, 0, 0);
        EXPECT_EQ(Bounds, Row.Bounds);
        // A single run moves the pen sideways and leaves its Y alone, also at the ends of the
        // range.
        EXPECT_EQ((TPoint{X, Y}), (TPoint{Row.PenX, Row.Y}));
        EXPECT_EQ(Result, Row.Result);
        // A highlight from INT_MIN to INT_MAX is the whole run, by the cut rule.
        ASSERT_EQ(Canvas.TextOps().size(), 1u);
        EXPECT_EQ(Canvas.TextOps()[0].Text, "abc");
        // The last two arguments of the call are 0, and the run is still expected on
        // SelectionBack.
        EXPECT_EQ(Canvas.TextOps()[0].BrushColor, SelectionBack);
    }
}

TEST(LayoutExtremes, WrappedRowsPastTheRangeAreCountedAndSaturated) {
    constexpr int Height = 1000000;
    constexpr int Fitting = Max / Height + 1; // rows whose tops still fit: the last at 2,147,000,000
    struct TRow {
        const char* Name;
        int Chars;
        int Y;
        int LineHeight;
        TRect Bounds;
        TPoint Pen;
    };
    // The clip is 8 pixels wide, one character a row, so the number of characters is the number of
    // rows. INT_MAX / 1,000,000 is 2,147, which makes 2,148 rows that fit: the last has its top at
    // 2,147,000,000 and its text ends 13 lower, still in range. One more row would start at
    // 2,148,000,000, so the pen and the bottom stop at INT_MAX. With rows of INT_MAX the second
    // top is the last true one.
    const TRow Rows[] = {
        {"INT_MAX / LineHeight + 1 rows: every top fits", Fitting, 0, Height,
         {0, 0, 8, (Fitting - 1) * Height + 13}, {8, (Fitting - 1) * Height}},
        {"one row more: the last row saturates", Fitting + 1, 0, Height, {0, 0, 8, Max}, {8, Max}},
        {"rows of INT_MAX", 3, 0, Max, {0, 0, 8, Max}, {8, Max}},
        {"from the bottom end of the range", 3, Max, 16, {0, Max, 8, Max}, {8, Max}},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TTestCanvas Canvas;
        const std::string Text(static_cast<std::size_t>(Row.Chars), 'w');
        int X = 0;
        int Y = Row.Y;
        TRect Bounds;
        DrawWrappedText(Text, Canvas, X, Y, Row.LineHeight, TRect{0, 0, 8, 200}, {dfWordWrap}, Bounds, 0, 0, 0, 0,
                        0, 0);
        EXPECT_EQ(Bounds, Row.Bounds);
        EXPECT_EQ((TPoint{X, Y}), Row.Pen);
        // Only rows whose band begins above the clip's bottom are painted.
        EXPECT_EQ(Canvas.TextOps().size(), Row.Y < 200 ? 1u : 0u);
    }
}

// A wrapped run laid out in a clip cut off at Bottom records what it records when the clip
// reaches the end of the range, paints exactly the rows whose band begins above Bottom,
// and leaves the canvas colours as that does.
TEST(LayoutExtremes, RowsBelowTheClipAreCountedToTheSameRecordedResult) {
    std::mt19937 Random(20261215);
    const auto Pick = [&](int Lo, int Hi) { return std::uniform_int_distribution<int>(Lo, Hi)(Random); };
    const TDrawFlags FlagSets[] = {{}, {dfAlignMiddle}, {dfAlignBottom}};
    const int Heights[] = {1, 5, 16, 40};
    for (int Round = 0; Round < 500; ++Round) {
        const std::string Text(static_cast<std::size_t>(Pick(1, 60)), 'x');
        const int LineHeight = Heights[Pick(0, 3)];
        const TDrawFlags Flags = FlagSets[Pick(0, 2)];
        // A bottom of 0 or less leaves no row to paint, since the pen starts at 0; the recorded
        // result must be the same even then.
        const int Bottom = Pick(-20, 200);
        const int X = Pick(0, 60);
        const TPoint Hit{Pick(-5, 70), Pick(-20, 400)};
        const int SelFrom = Pick(0, 40);
        // The end is not before the start, but both may lie past the end of the text: 20
        // characters can meet a selection of 30 to 50. A start of 0 gives the range 0..0.
        const int SelTo = SelFrom == 0 ? 0 : Pick(SelFrom, 60);
        SCOPED_TRACE(testing::Message() << "round " << Round << " chars " << Text.size() << " row " << LineHeight
                                        << " bottom " << Bottom << " X " << X << " hit " << Hit.X << ',' << Hit.Y
                                        << " selection " << SelFrom << ".." << SelTo);
        // The two layouts differ in the clip's bottom alone. The clip is 64 wide, eight
        // characters, and X may be as much as 60, so a first row can begin with less than one
        // character of room. Its top of -1000 leaves space for text that alignment lifts above its
        // row: 13 pixels at the bottom of a row 1 high start at -12.
        const auto Lay = [&](int ClipBottom, TTestCanvas& Canvas, TRect& Bounds, TPoint& Pen) {
            Pen = {X, 0};
            return DrawWrappedText(Text, Canvas, Pen.X, Pen.Y, LineHeight, TRect{0, -1000, 64, ClipBottom}, Flags,
                                   Bounds, Hit.X, Hit.Y, SelFrom, SelTo, 0x0B0B0B, 0x0F0F0F);
        };
        TTestCanvas Cut;
        TTestCanvas Whole;
        TRect CutBounds;
        TRect WholeBounds;
        TPoint CutPen;
        TPoint WholePen;
        // The value returned is the character hit. The hit point may lie as low as 400, below
        // Bottom, so a row that is not painted must still be searched.
        EXPECT_EQ(Lay(Bottom, Cut, CutBounds, CutPen), Lay(Max, Whole, WholeBounds, WholePen));
        EXPECT_EQ(CutBounds, WholeBounds);
        EXPECT_EQ(CutPen, WholePen);
        // Drawing leaves its colours on the canvas, so skipping the lower rows must not change
        // what a later paint would start with.
        EXPECT_EQ(Cut.FontColor(), Whole.FontColor());
        EXPECT_EQ(Cut.BrushColor(), Whole.BrushColor());
        std::vector<std::string> Seen;
        // The back colour is part of each entry, so a highlight cut at another character fails
        // even where the texts join to the same string.
        for (const TCanvasOp& Op : Whole.TextOps())
            if (Op.Y < Bottom) Seen.push_back(Op.Text + '/' + std::to_string(Op.BrushColor));
        std::vector<std::string> Painted;
        for (const TCanvasOp& Op : Cut.TextOps()) Painted.push_back(Op.Text + '/' + std::to_string(Op.BrushColor));
        ASSERT_EQ(Painted, Seen);
    }
}

using LineExtremes = TLayoutFixture;

// Covers a whole line rather than a single run, so its height, the pen below it and the search for
// a part have to agree on the saturated values.
TEST_F(LineExtremes, ALineInRowsOfAnyPositiveHeightKeepsItsTrueOrSaturatedHeight) {
    AddText("abc");
    struct TRow {
        const char* Name;
        int LineHeight;
        TDrawFlags Flags;
        TRect PartBounds;
        int Height;
    };
    // The pen starts inside a one-pixel frame, as the control's does.
    const TRow Rows[] = {
        {"INT_MAX at the top", Max, {}, {1, 1, 25, 14}, Max - 1},
        {"INT_MAX at the bottom", Max, {dfAlignBottom}, {1, Max - 12, 25, Max}, Max - 1},
        {"INT_MAX in the middle", Max, {dfAlignMiddle}, {1, 1073741818, 25, 1073741831}, Max - 1},
        {"INT_MAX wrapped", Max, {dfWordWrap}, {1, 1, 25, 14}, Max - 1},
        {"one pixel", 1, {dfAlignBottom}, {1, -11, 25, 2}, 1},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        const TPoint Pen = DrawLine(1, 1, Row.LineHeight, TRect{1, 1, 299, 199}, Row.Flags);
        EXPECT_EQ(Line.Parts(0).Bounds(), Row.PartBounds);
        EXPECT_EQ(Line.Height(), Row.Height);
        // The sum is made in 64 bits and then limited, because 1 + INT_MAX overflows an int, which
        // is undefined behaviour.
        EXPECT_EQ(Pen, (TPoint{25, static_cast<int>(std::min<std::int64_t>(std::int64_t{1} + Row.LineHeight, Max))}));
        // A part is found just where the clip shows it. Text that alignment put at -11 or far
        // below 199 is not found, even at its own recorded top.
        const bool InClip = Row.PartBounds.Top >= 1 && Row.PartBounds.Top < 199;
        EXPECT_EQ(Line.PartAt(5, Row.PartBounds.Top), InClip ? &Line.Parts(0) : nullptr);
        EXPECT_FALSE(Line.ContainsPoint(Max - 1, Max - 1));
    }
}

// 102,400 characters at 37 a row make 2,768 rows. A million pixels each is 2,768,000,000, past
// INT_MAX, so the height saturates. Without dfWordBreak the rows break inside words and are
// filled, which the division relies on.
TEST_F(LineExtremes, AHundredKilobytesOfWordsInRowsOfAMillionPixelsRecordASaturatedHeight) {
    std::string Text;
    for (int I = 0; I < 20480; ++I) Text += "word ";
    const TRect Clip{0, 0, 300, 200};
    Line.SetFormattedText(Text);
    const TPoint Pen = DrawLine(0, 0, 1000000, Clip, {dfWordWrap});
    // 37 characters of 8 pixels fill a row of 300.
    const std::int64_t Rows = (static_cast<std::int64_t>(Text.size()) + 36) / 37;
    EXPECT_EQ(Line.Height(), std::min<std::int64_t>(Rows * 1000000, Max));
    // The line is the sole one, so the total must equal its height and saturate with it.
    EXPECT_EQ(Lines.TotalHeight(), Line.Height());
    EXPECT_EQ(Pen.Y, Max);
    EXPECT_EQ(Canvas.TextOps().size(), 1u) << "only the first row reaches into the clip";
}

TEST_F(LineExtremes, BitmapsOfAnySizeArePlacedWithoutOverflow) {
    // Drawn is the visible piece, cut to the clip, or nothing where no paint is expected. Bounds
    // is the whole place of the bitmap, saturated but not clipped.
    struct TRow {
        const char* Name;
        int W;
        int H;
        int X;
        TDrawFlags Flags;
        std::optional<TRect> Drawn;
        TRect Bounds;
        TPoint Pen;
    };
    const TRect Clip{0, 0, 200, 100};
    // At the bottom of a row of 16 the top is the true 16 - Max; in the middle it is 8 - Max / 2.
    // When wrapped, the bitmap does not fit beside the pen at 10 and moves to the next row, at (0,
    // 16). Negative sizes are carried through: a width of -5 from 10 takes the pen back to 5. With
    // INT_MIN the top would be 16 - Min, past the range, and becomes Max.
    const TRow Rows[] = {
        {"INT_MAX square", Max, Max, 10, {}, TRect{10, 0, 200, 100}, {10, 0, Max, Max}, {Max, 0}},
        {"INT_MAX square stretched", Max, Max, 10, {dfStretchImages}, TRect{10, 0, 200, 16}, {10, 0, Max, 16},
         {Max, 0}},
        {"INT_MAX square wrapped", Max, Max, 10, {dfWordWrap}, TRect{0, 16, 200, 100}, {0, 16, Max, Max}, {Max, 16}},
        {"INT_MAX square at the bottom", Max, Max, 10, {dfAlignBottom}, TRect{10, 0, 200, 16},
         {10, 16 - Max, Max, 16}, {Max, 0}},
        {"INT_MAX square in the middle", Max, Max, 10, {dfAlignMiddle}, TRect{10, 0, 200, 100},
         {10, 8 - Max / 2, Max, 8 - Max / 2 + Max}, {Max, 0}},
        {"at the right end of the range", Max, Max, Max - 5, {}, std::nullopt, {Max - 5, 0, Max, Max}, {Max, 0}},
        {"negative size", -5, -7, 10, {}, std::nullopt, {10, 0, 5, -7}, {5, 0}},
        {"INT_MIN size at the bottom: the top saturates, the bottom is true", Min, Min, -10, {dfAlignBottom},
         std::nullopt, {-10, Max, Min, 16}, {Min, 0}},
        {"INT_MIN size stretched and wrapped", Min, Min, -10, {dfStretchImages, dfWordWrap}, std::nullopt,
         {-10, 0, Min, 16}, {Min, 0}},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        const TTestBitmap Bitmap(Row.W, Row.H);
        TZarnPart& P = AddImage(&Bitmap);
        // The fixture's canvas serves all the cases, so the last one's operations must go before
        // counting.
        Canvas.Ops.clear();
        EXPECT_EQ(DrawPart(P, Row.X, 0, 16, Clip, Row.Flags), Row.Pen);
        EXPECT_EQ(P.Bounds(), Row.Bounds);
        // The width is the bitmap's own, even where the bounds were saturated and have become
        // narrower.
        EXPECT_EQ(P.Width(), Row.W);
        if (Row.Drawn) {
            ASSERT_EQ(Canvas.Ops.size(), 1u);
            EXPECT_EQ(Canvas.Ops[0].Rect, *Row.Drawn);
        } else {
            EXPECT_TRUE(Canvas.Ops.empty());
        }
        (void)P.ContainsPoint(Max, Min);
        // The part was given the address of Bitmap, which ends with this pass of the loop, so the
        // part has to go first.
        P.Delete();
    }
}

} // namespace
} // namespace Zarn
