// Painting a line from its last layout's records gives what laying it out again paints,
// and refuses where the records no longer stand for such a layout.
#include "LayoutRecord.h"
#include "LineLayout.h"
#include "StandInOwner.h"
#include "TestCanvas.h"
#include "ZarnLine.h"
#include "ZarnLines.h"
#include "ZarnPart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace Zarn {
namespace {

// Links underlined in the link colour, as a control with that look shows them.
class TLinkLookOwner : public TStandInOwner {
public:
    // Has to be on before text is added: the link row relies on the plain URL being cut into a
    // linked part, for which LinkLook then supplies underline and colour.
    TLinkLookOwner() { Options.DetectLinks = true; }
    void LinkLook(const TZarnPart&, bool& Underline, TColor& Fore) const override {
        Underline = true;
        Fore = clLink;
    }
};

// Writes the recorded operations in order, each with its place, text, colours and style, followed
// by the state left on the canvas. Equal strings thus mean the same painting in the same order. An
// operation opens with its kind as a number, and the image test searches for one of these numbers,
// so the order of the enumerators matters.
std::string OpsText(const TTestCanvas& Canvas) {
    std::ostringstream Out;
    for (const TCanvasOp& Op : Canvas.Ops)
        Out << int(Op.Kind) << ' ' << Op.Rect << ' ' << Op.X << ' ' << Op.Y << " '" << Op.Text << "' " << Op.FontColor
            << ' ' << Op.BrushColor << ' ' << int(Op.Style.Bits()) << '\n';
    return Out.str() + CanvasRecord(Canvas);
}

class LinePaint : public testing::Test {
protected:
    // Ten characters of 8 wide, and 50 high: three rows of 16 fit when starting at the top, and a
    // fourth shows its first 2 pixels.
    static constexpr TRect Clip{4, 10, 84, 60};
    TLinkLookOwner Owner;
    TZarnLines Lines{&Owner};
    TTestCanvas Canvas;
    TIndent Indent;

    // Layout and painting must start from the same colours and style, because painting from
    // records is refused when they differ from those the layout began with.
    void StartLine() {
        Canvas.SetFontColor(clBlack);
        Canvas.SetBrushColor(clWhite);
        Canvas.SetFontStyle({});
    }
    // Indent is taken from the fixture, so a test sets it before calling DrawnAt or
    // PaintedFromRecords, and both calls then see the same value.
    TLayoutContext Context(TDrawFlags Flags, const TLineHighlights& Marks) {
        return TLayoutContext{Canvas, 16, Clip, Flags, {}, {}, 0, 0, Marks, Indent, nullptr};
    }
    // What laying Line out at Top paints and leaves on the canvas.
    std::string DrawnAt(TZarnLine& Line, int Top, TDrawFlags Flags, const TLineHighlights& Marks) {
        StartLine();
        Canvas.Ops.clear();
        TPoint Pen{Clip.Left, Top};
        Line.Draw(Context(Flags, Marks), Pen);
        return OpsText(Canvas);
    }
    // What painting Line from its records paints and leaves, or "refused".
    std::string PaintedFromRecords(TZarnLine& Line, TDrawFlags Flags, const TLineHighlights& Marks) {
        StartLine();
        Canvas.Ops.clear();
        // No row is passed in: the place comes from the records alone. The operations were cleared
        // before this, so they hold only what this attempt painted, and a caller may inspect them
        // afterwards.
        if (!Line.Paint(Context(Flags, Marks))) return "refused";
        return OpsText(Canvas);
    }
};

TEST_F(LinePaint, PaintsWhatALayoutPaintsWithoutMeasuring) {
    struct TRow {
        const char* Name;
        const char* Text;
        TDrawFlags Flags;
        int Top;
        TLineHighlights Marks;
        TIndent Indent = {};
    };
    const TLineHighlights Selection{{0, 3, 2, 2, clWhite, clBlack}};
    const TLineHighlights Nested{{0, 2, 4, 1, clBlack, 0x99FFFF}, {2, 1, 2, 3, clHighlightText, clHighlight}};
    // The tops are chosen against the clip's 10 to 60. Starting at 20, wrapped rows begin at 20,
    // 36 and 52, and the next one, at 68, lies wholly outside. Starting at -20, the first row ends
    // at -4, the second crosses the clip's top, and the third begins at 12.
    const TRow Rows[] = {
        {"plain", "hello world", {}, 10, {}},
        {"colours and styles", "a\x03" "4,2red\x02" "bold\x0f plain \x1funder", {}, 10, {}},
        {"a link in its look", "see http://example.com now", {}, 10, {}},
        {"wrapped, rows past the clip's bottom", "one two three four five six seven eight nine ten eleven", {dfWordWrap}, 20, {}},
        {"wrapped by words", "one two three four five six seven eight nine ten", {dfWordWrap, dfWordBreak}, 10, {}},
        {"above the clip", "one two three four five six seven eight nine", {dfWordWrap}, -20, {}},
        {"a selection across parts", "ab\x02" "cdef\x02" "ghij", {dfWordWrap}, 10, Selection},
        {"highlights over each other", "abc\x03" "4de\x03" "fgh\x02" "xy", {}, 10, Nested},
        {"middle and bottom alignment", "abc\x02" "de", {dfAlignMiddle, dfAlignBottom}, 10, {}},
        {"tab stops and rows from the first TAB's end", "nick\tone two\tthree four five six seven eight",
         {dfWordWrap}, 10, Selection, TIndent{-1, 24, 8}},
        {"a hanging indent", "one two three four five six seven eight nine ten", {dfWordWrap}, 10, {},
         TIndent{16, 0, 8}},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        Indent = Row.Indent;
        Lines.Add(Row.Text);
        TZarnLine& Line = Lines.Items(Lines.Count() - 1);
        const std::string Drawn = DrawnAt(Line, Row.Top, Row.Flags, Row.Marks);
        const std::string Records = LayoutRecord(Line);
        // Read between layout and painting, so any width asked for while painting from the records
        // shows up as a difference.
        const int Measured = Canvas.WidthCalls;
        EXPECT_EQ(PaintedFromRecords(Line, Row.Flags, Row.Marks), Drawn);
        EXPECT_EQ(Canvas.WidthCalls, Measured) << "nothing measured";
        EXPECT_EQ(LayoutRecord(Line), Records) << "nothing recorded";
    }
}

TEST_F(LinePaint, RefusesWhereTheRecordsNoLongerStand) {
    Lines.Add("abc\x02" "def");
    TZarnLine& Line = Lines.Items(0);
    DrawnAt(Line, 10, {}, {});
    // Unchanged, the records do paint, so the refusals that follow come from what each one alters.
    EXPECT_NE(PaintedFromRecords(Line, {}, {}), "refused");
    EXPECT_EQ(PaintedFromRecords(Line, {dfWordWrap}, {}), "refused") << "other flags";
    StartLine();
    Canvas.SetBrushColor(0x0000FF);
    EXPECT_FALSE(Line.Paint(Context({}, {}))) << "other colours";
    TTestCanvas Other;
    EXPECT_FALSE(Line.Paint(TLayoutContext{Other, 16, Clip, {}, {}, {}, 0, 0, {}, {}, nullptr})) << "another canvas";

    // This pass records a layout but paints nothing, and a painting call with ordinary flags must
    // not take it for a drawn one.
    DrawnAt(Line, 10, {dfDontDraw}, {});
    EXPECT_EQ(PaintedFromRecords(Line, {}, {}), "refused") << "laid out by a measuring pass";

    // Lays the line out for painting again, so that the records are current and the edit below is
    // what makes them stale.
    DrawnAt(Line, 10, {}, {});
    EXPECT_FALSE(Line.LaidOutStale());
    Line.Parts(0).SetText("changed");
    EXPECT_TRUE(Line.LaidOutStale());
    EXPECT_EQ(PaintedFromRecords(Line, {}, {}), "refused") << "content changed";
}

TEST_F(LinePaint, AnImagePaintsIntoTheRectangleItWasLaidOut) {
    // A bitmap whose size changes without its line hearing of it.
    struct TResizable : TBitmap {
        // Plain fields, so a test can resize the bitmap without going through the part, and the
        // line gets no notice of it.
        int W = 70;
        int H = 10;
        int Width() const override { return W; }
        int Height() const override { return H; }
    } Bitmap;
    Lines.Add("abc");
    TZarnLine& Line = Lines.Items(0);
    // "abc" ends at 4 + 24 = 28 and the image is 70 wide. Without wrapping it would reach 98, past
    // the clip's right edge at 84; with wrapping it starts the next row at 4 and ends at 74.
    Line.AddPart().SetImage(&Bitmap);
    Line.AddPart().SetText("de");
    // On the pen's row; wrapped to the next; stretched to the row; in the band's bottom.
    for (const TDrawFlags Flags : {TDrawFlags{}, TDrawFlags{dfWordWrap}, TDrawFlags{dfStretchImages},
                                   TDrawFlags{dfWordWrap, dfAlignBottom}}) {
        SCOPED_TRACE(int(Flags.Bits()));
        const std::string Drawn = DrawnAt(Line, 10, Flags, {});
        ASSERT_NE(Drawn.find("3 "), std::string::npos) << "the layout drew the image";
        EXPECT_EQ(PaintedFromRecords(Line, Flags, {}), Drawn);
    }
    // Grown unseen, it is shown where a click finds it until the next layout.
    DrawnAt(Line, 10, {}, {});
    const TRect Laid = Line.Parts(1).Bounds();
    Bitmap.W = 20;
    Bitmap.H = 30;
    // The result is not needed, only the operations it leaves in Canvas.Ops.
    PaintedFromRecords(Line, {}, {});
    const auto Drawn = std::find_if(Canvas.Ops.begin(), Canvas.Ops.end(),
                                    [](const TCanvasOp& Op) { return Op.Kind == TCanvasOpKind::StretchDraw; });
    ASSERT_NE(Drawn, Canvas.Ops.end());
    TRect Shown;
    // The laid out rectangle sticks out of the clip on the right, and what is painted is its
    // visible part. A painter that asked the bitmap for its size again would use 20 by 30 here.
    ASSERT_TRUE(IntersectRect(Shown, Laid, Clip));
    EXPECT_EQ(Drawn->Rect, Shown);
}

TEST_F(LinePaint, ALayoutOfUnchangedContentInTheSameFontMeasuresNothing) {
    Lines.Add("abc\x02" "def\x02 ghi");
    TZarnLine& Line = Lines.Items(0);
    DrawnAt(Line, 10, {}, {});
    const int First = Canvas.WidthCalls;
    EXPECT_GT(First, 0);
    DrawnAt(Line, 40, {dfWordWrap}, {});
    // Widths depend on content and font, not on the pen or the flags, so a new row and new
    // wrapping can reuse them.
    EXPECT_EQ(Canvas.WidthCalls, First) << "moved and wrapped otherwise, measured alike";
    Line.Parts(0).SetText("abcd");
    DrawnAt(Line, 10, {}, {});
    EXPECT_GT(Canvas.WidthCalls, First) << "an edit is measured again";
    // A fresh baseline, so that the calls caused by the edit are not credited to the font.
    const int Edited = Canvas.WidthCalls;
    TFontSpec Other;
    Other.Family = "other";
    // StartLine sets colours and style but no family, so this font is still the one in force when
    // the line is laid out.
    Canvas.SetFont(Other);
    DrawnAt(Line, 10, {}, {});
    EXPECT_GT(Canvas.WidthCalls, Edited) << "another font is measured again";
}

TEST_F(LinePaint, TabStopsTurnedOffGiveATabItsGlyphWidthAgain) {
    Lines.Add("ab\tcd");
    TZarnLine& Line = Lines.Items(0);
    Indent = TIndent{0, 40, 1};
    DrawnAt(Line, 10, {}, {});
    // Characters count from 1, so 3 is the TAB. It runs from the end of "ab" to the stop at 40,
    // which is 40 - 2 * 8 = 24 wide.
    EXPECT_EQ(Line.Parts(0).CharRect(3).Right - Line.Parts(0).CharRect(3).Left, 40 - 2 * Canvas.Advance());
    // Neither text nor font changes here, and those alone would let measured widths be reused. The
    // stretched width of the TAB must still not carry over into a layout without stops.
    Indent = TIndent{};
    DrawnAt(Line, 10, {}, {});
    EXPECT_EQ(Line.Parts(0).CharRect(3).Right - Line.Parts(0).CharRect(3).Left, Canvas.Advance());
}

} // namespace
} // namespace Zarn
