/*
 * Feeds arbitrary bytes, degenerate clips and row heights, and inputs of a million characters or
 * parts to the layout, and checks what was painted and recorded. The smaller cases paint on a
 * recording canvas and read the pieces back. The huge ones paint on a canvas that keeps running
 * totals and a flag for paint outside its clip. Drawing comes first in each test that asks for
 * hits, bounds or heights, since those answers describe the last layout.
 */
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

// Paints nothing it keeps: counts the text painted and notes anything outside Clip,
// so that passes over huge inputs need no memory for a record.
class TCountingCanvas : public TTestCanvas {
public:
    explicit TCountingCanvas(const TRect& Clip) : FClip(Clip) {}
    // The overrides do not call the base class, so no operation is recorded. Text is counted in
    // characters, not bytes, to compare with CharCount of the input.
    void TextRect(const TRect& R, int, int, std::string_view Text) override {
        Check(R);
        Chars += CharCount(Text);
        ++Calls;
    }
    // Counted apart as well, so that a test can subtract the shaping done for painting from all
    // shaping and be left with the measuring.
    void DrawShapedRun(const TRect& R, int, int, std::string_view Text, const TShapedRun&) override {
        Check(R);
        Chars += CharCount(Text);
        ++Calls;
        ++ShapedRuns;
    }
    void StretchDraw(const TRect& R, const TBitmap*) override {
        Check(R);
        ++Calls;
    }
    long long Chars = 0;
    long long Calls = 0;
    int ShapedRuns = 0;
    bool Outside = false;

private:
    // An empty rectangle covers no pixel and passes wherever it lies. The edges are half open, so
    // a right edge equal to the clip's is inside. Outside is not reset, so one look at the end
    // covers all the paints.
    void Check(const TRect& R) {
        if (R.Left >= R.Right || R.Top >= R.Bottom) return;
        if (R.Left < FClip.Left || R.Top < FClip.Top || R.Right > FClip.Right || R.Bottom > FClip.Bottom)
            Outside = true;
    }
    TRect FClip;
};

// Makes 1,024 bytes. The factors 37 and 111 are odd and give each byte value once in a scattered
// order; 74 is even and gives the even values twice. The last run is in ascending order, so lead
// bytes of UTF-8 follow each other without their continuation bytes.
std::string EveryByte() {
    std::string S;
    for (int Round = 0; Round < 3; ++Round)
        for (int B = 0; B < 256; ++B) S += static_cast<char>((B * (Round + 1) * 37) & 0xFF);
    for (int B = 0; B < 256; ++B) S += static_cast<char>(B);
    return S;
}

// Each case below paints on a canvas of its own, fresh or counting, not the fixture's.
using LayoutBadInput = TLayoutFixture;

// Equal bytes prove that nothing is lost, repeated or reordered; equal counts prove that no
// character is split. If C3 A9 were cut in two, its halves would count as two characters instead
// of one.
TEST_F(LayoutBadInput, WrappingNeverSplitsACharacterOfAnyBytes) {
    const std::string Text = EveryByte();
    for (const int Right : {1, 8, 17, 40, 1000}) {
        SCOPED_TRACE(Right);
        TTestCanvas Fresh;
        int X = 3;
        int Y = 0;
        TRect Bounds;
        // The selection from 5 to 700 adds cuts inside rows to those made by wrapping. The clip is
        // 100,000 high because rows below it are not painted: 1,024 characters, one to a row of
        // 16, need about 16,400 pixels.
        DrawWrappedText(Text, Fresh, X, Y, 16, TRect{0, 0, Right, 100000}, {}, Bounds, 0, 0, 5, 700, 0, 0);
        std::string Joined;
        int Chars = 0;
        for (const TPaint& P : Painted(Fresh)) {
            Joined += P.Text;
            Chars += CharCount(P.Text);
        }
        EXPECT_EQ(Joined, Text);
        EXPECT_EQ(Chars, CharCount(Text));
    }
}

TEST_F(LayoutBadInput, DegenerateRowsAndClipsEndAndPaintNothingOutsideTheClip) {
    const TTestBitmap Huge(20000, 20000);
    const TTestBitmap Nothing(0, 0);
    AddText(EveryByte());
    Line.AddPart().SetFontColor(clBlue);
    AddImage(&Huge);
    AddImage(&Nothing);
    AddImage(nullptr);
    AddText("abc");
    Line.AddPart().SetStyle({fsBold});
    AddText("");
    // The selection begins inside the long text and ends in "abc", which is part 5, so it runs
    // across the colour part and all three images.
    Owner.Sel.FSelecting = true;
    Owner.Sel.SetSelStart(0, 0, 300);
    Owner.Sel.SetSelEnd(0, 5, 2);

    struct TRow {
        const char* Name;
        TRect Clip;
    };
    const TRow Clips[] = {
        {"empty clip", {10, 10, 10, 10}},
        {"inverted clip", {50, 50, 0, 0}},
        {"clip narrower than a character", {0, 0, 5, 100}},
        {"ordinary clip", {0, 0, 300, 200}},
    };
    const TDrawFlags FlagSets[] = {
        {dfWordWrap},
        {dfWordWrap, dfAlignMiddle, dfStretchImages},
        {dfAlignBottom},
        {dfWordWrap, dfDontDraw},
        {dfWordWrap, dfWordBreak},
    };
    for (const TRow& Row : Clips) {
        for (const int LineHeight : {0, -16, 1, 16}) {
            for (const TDrawFlags Flags : FlagSets) {
                SCOPED_TRACE(testing::Message() << Row.Name << ", row height " << LineHeight << ", flags "
                                                << int(Flags.Bits()));
                TTestCanvas Fresh;
                // The pen's Y stays 0 even where the clip starts at 10 or 50, so drawing also
                // starts above the clip.
                int X = Row.Clip.Left + 2;
                int Y = 0;
                Line.Draw(Fresh, X, Y, LineHeight, Row.Clip, Flags);
                EXPECT_TRUE(PaintedInside(Fresh, Row.Clip));
                for (int I = 0; I < Line.PartCount(); ++I) {
                    TZarnPart& P = Line.Parts(I);
                    // Whatever the layout made of the part, a hit must be 0 for none or a
                    // character that exists.
                    const int Hit = P.HitTest(P.Bounds().Left + 9, P.Bounds().Top + 1);
                    EXPECT_GE(Hit, 0);
                    EXPECT_LE(Hit, P.TextLength());
                    (void)Line.PartAt(P.Bounds().Left, P.Bounds().Top);
                }
            }
        }
    }
}

// Unit is written as two literals because a hex escape takes all the hex digits after it: in one
// literal, the letters b to f would become part of \xFF.
TEST_F(LayoutBadInput, RunOfAMillionCharactersIsMeasuredOnceAndPlacedWhole) {
    constexpr int Million = 1000000;
    // Sequences of every length and a lone byte: ten characters a unit.
    const std::string_view Unit = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xFF" "bcdef";
    std::string Text;
    Text.reserve(Unit.size() * Million / 10);
    for (int I = 0; I < Million / 10; ++I) Text += Unit;
    const int Chars = CharCount(Text);
    ASSERT_EQ(Chars, Million);

    // A wrapped run paints only the rows whose band begins above the clip's bottom (125
    // rows of 16 in 2,000 pixels) and counts the rest; an unwrapped one paints its row.
    struct TRow {
        const char* Name;
        TRect Clip;
        TDrawFlags Flags;
        long long Rows;
        long long PaintedRows;
        long long PaintedChars;
    };
    // With 8 pixels a character, a row of 800 holds 100, so a million characters make 10,000 rows,
    // of which 125 are painted with 12,500 characters. In the inverted clip the bottom is 0, where
    // the first row begins, so nothing is painted but the rows still count.
    const TRow Rows[] = {
        {"wrapped a hundred characters a row", {0, 0, 800, 2000}, {dfWordWrap}, (Chars + 99) / 100, 125, 12500},
        {"one character a row in a clip narrower than one", {0, 0, 5, 2000}, {dfWordWrap}, Chars, 125, 125},
        {"one character a row in an inverted clip", {50, 50, 0, 0}, {dfWordWrap}, Chars, 0, 0},
        {"not wrapped", {0, 0, 800, 2000}, {}, 1, 1, Chars},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        // A new part and a new canvas for each case, so no earlier measurement can hide a second
        // one.
        TZarnPart& P = AddText(Text);
        TCountingCanvas Counting(Row.Clip);
        int X = Row.Clip.Left;
        int Y = 0;
        P.Draw(Counting, X, Y, 16, Row.Clip, Row.Flags);
        // Measured once; each run painted is shaped once more, for painting.
        EXPECT_EQ(Counting.WidthCalls + Counting.ShapeCalls - Counting.ShapedRuns, 1);
        EXPECT_EQ(Counting.Calls, Row.PaintedRows);
        EXPECT_EQ(Counting.Chars, Row.PaintedChars);
        EXPECT_FALSE(Counting.Outside);
        // The pen is left at the top of the last row, not below it: 10,000 rows end at 159,984.
        EXPECT_EQ(Y, (Row.Rows - 1) * 16);
        // The last character, found again on its row.
        EXPECT_EQ(P.HitTest(X - 1, Y + 1), Chars);
        P.Delete();
    }
}

TEST_F(LayoutBadInput, LineOfAMillionPartsIsLaidOutAndSearched) {
    constexpr int Million = 1000000;
    Line.SetUpdating(true);
    for (int I = 0; I < Million; ++I) {
        TZarnPart& P = Line.AddPart();
        // The parts repeat in threes: a text, a colour, and one left as it was added. The last
        // index, 999,999, is divisible by 3, so the line ends with a text.
        if (I % 3 == 0) P.SetText("ab");
        if (I % 3 == 1) P.SetFontColor(static_cast<TColor>(I));
    }
    // High enough for all rows: 333,334 texts at 50 a row make 6,667 rows, or 106,672 pixels.
    const TRect Clip{0, 0, 800, 1 << 30};
    TCountingCanvas Counting(Clip);
    int X = 0;
    int Y = 0;
    Line.Draw(Counting, X, Y, 16, Clip, {dfWordWrap});
    const int Texts = (Million + 2) / 3;
    EXPECT_EQ(Counting.Calls, Texts);
    EXPECT_FALSE(Counting.Outside);
    // Fifty runs of two characters fill a row of 800 pixels.
    EXPECT_EQ(Line.Height(), (Texts + 49) / 50 * 16);

    TZarnPart& Last = Line.Parts(Million - 1);
    ASSERT_EQ(Last.Kind(), pkText);
    EXPECT_EQ(Line.PartAt(Last.Bounds().Left + 1, Last.Bounds().Top + 1), &Last);
    EXPECT_EQ(Line.PartAt(0, 0), &Line.Parts(0));
    TColor Back = 0;
    TColor Fore = 0;
    // The nearest colour part before the last one has index 999,997, which is also the colour it
    // was given. No part sets a back colour, so the line's own is expected.
    Line.ColorsAt(Million - 1, Back, Fore);
    EXPECT_EQ(Fore, static_cast<TColor>(Million - 3));
    EXPECT_EQ(Back, Line.DrawBackColor());
}

} // namespace
} // namespace Zarn
