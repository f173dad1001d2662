// A view whose host has a picture of its own: passes lay out at once and paint nothing;
// the picture is painted once when the host asks, and lines that did not change keep
// their layouts from one pass to the next.
#include "FakeViewHost.h"
#include "LayoutRecord.h"
#include "TestCanvas.h"
#include "ZarnView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Zarn {
namespace {

// Starts each test with 40 lines laid out and their picture painted, so that what a test then
// finds painted or measured comes from its own steps.
class DeferredView : public ::testing::Test {
protected:
    void SetUp() override {
        Host.View = &View;
        Host.Holds = true;
        // Appended lines then come into view at the bottom and push the others up, which the test
        // of moves counts on.
        View.SetStickText(stBottom);
        for (int I = 0; I < 40; ++I) View.Lines().Add(Text(I));
        View.PaintPicture();
    }
    // The literal is split after \x03 because a hex escape takes in all hex digits that follow,
    // and the 4 would join it. The label is painted as a text of its own and no other text in the
    // line starts with l, so tests recognise painted lines by that letter.
    static std::string Text(int I) { return "\x02" "l" + std::to_string(I) + "\x02 \x03" "4,1red\x0f plain " + std::string(std::size_t(I % 5), 'w'); }
    // Joins the layouts of the drawn lines with the canvas's own record, so one comparison covers
    // both.
    std::string Records() const {
        std::string S;
        for (int I = View.DrawnFirst(); I <= View.DrawnLast(); ++I) S += LayoutRecord(View.Lines().Items(I));
        return S + CanvasRecord(Canvas);
    }
    // Width calls of laying out one line of Text(I) from scratch.
    static int CallsOfOneLine(int I) {
        TFakeViewHost OtherHost;
        TTestCanvas Other;
        TZarnView Alone(OtherHost, Other);
        Alone.Lines().Add(Text(I));
        // A canvas the line was never measured on.
        TTestCanvas Fresh;
        TZarnLine& Line = Alone.Lines().Items(0);
        int X = 0;
        int Y = 0;
        Line.Draw(Fresh, X, Y, 16, TRect{0, 0, 1000, 1000}, {});
        return Fresh.WidthCalls;
    }

    TFakeViewHost Host;
    TTestCanvas Canvas;
    // Declared last because it is given both members above: it is built after them and destroyed
    // before them.
    TZarnView View{Host, Canvas};
};

TEST_F(DeferredView, PassesPaintNothingAndThePictureIsPaintedOnceFromWhatTheyLeft) {
    Canvas.Ops.clear();
    const int Opened = Canvas.Passes;
    for (int I = 40; I < 45; ++I) View.Lines().Add(Text(I));
    EXPECT_TRUE(Canvas.Ops.empty());
    EXPECT_EQ(Canvas.Passes, Opened) << "a deferred pass does not open the canvas";
    const std::string Laid = Records();
    View.PaintPicture();
    EXPECT_EQ(Canvas.Passes, Opened + 1);
    const std::vector<TCanvasOp> Texts = Canvas.TextOps();
    EXPECT_TRUE(std::any_of(Texts.begin(), Texts.end(), [](const TCanvasOp& Op) { return Op.Text == "l44"; }));
    EXPECT_EQ(Records(), Laid) << "painting the picture lays nothing out";
    Canvas.Ops.clear();
    View.PaintPicture();
    EXPECT_TRUE(Canvas.Ops.empty()) << "nothing new to paint";
}

TEST_F(DeferredView, AnAppendLaysOutOnlyTheNewLine) {
    Canvas.WidthCalls = 0;
    View.Lines().Add(Text(40));
    // Equality with the cost of a single line shows that the lines above kept their layouts
    // although they moved.
    EXPECT_EQ(Canvas.WidthCalls, CallsOfOneLine(40));
    // What the moves recorded is what laying every line out again records: another font
    // (which measures alike on this canvas) has every line laid out anew.
    const std::string Moved = Records();
    TFontSpec Other;
    Other.Family = "other";
    View.SetFont(Other);
    // Reset after SetFont, so the count belongs to the Paint below; more than one line's cost
    // means that older lines were measured too.
    Canvas.WidthCalls = 0;
    View.Paint();
    EXPECT_GT(Canvas.WidthCalls, CallsOfOneLine(40));
    EXPECT_EQ(Records(), Moved);
}

TEST_F(DeferredView, APassShapesARightToLeftLineOnlyToMeasureItAndThePictureShapesWhatItPaints) {
    Canvas.ShapeCalls = 0;
    View.Lines().Add("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xd7\xa2\xd7\x95\xd7\x9c\xd7\x9d");
    EXPECT_EQ(Canvas.ShapeCalls, 1) << "one run measured; nothing shaped for pixels the pass never paints";
    View.PaintPicture();
    EXPECT_GT(Canvas.ShapeCalls, 1);
    const std::vector<TCanvasOp> Ops = Canvas.Ops;
    EXPECT_TRUE(std::any_of(Ops.begin(), Ops.end(), [](const TCanvasOp& Op) { return Op.Kind == TCanvasOpKind::ShapedRun; }));
}

TEST_F(DeferredView, ALineChangedUnseenKeepsItsRecordsThroughThePicture) {
    TZarnLine& Last = View.Lines().Items(View.Lines().Count() - 1);
    Last.SetUpdating(true);
    Last.Parts(0).SetText("a much longer text than before");
    // Taken after the text changed, so equality means that painting did not lay out the locked
    // line. Unlocking it does, with no further call.
    const std::string Before = Records();
    View.PaintPicture();
    EXPECT_EQ(Records(), Before);
    Last.SetUpdating(false);
    EXPECT_NE(Records(), Before);
}

TEST_F(DeferredView, APictureThatFollowsTheContentPaintsOnlyTheLinesItLacks) {
    // With Scrolls set the host can shift the picture it has, and the shifts are recorded in
    // Moves.
    Host.Scrolls = true;
    Canvas.Ops.clear();
    View.Paint();
    View.PaintPicture();
    const std::vector<TCanvasOp> First = Canvas.TextOps();
    EXPECT_FALSE(First.empty()) << "the first picture of the kind is painted whole";
    EXPECT_TRUE(Host.Moves.empty());
    const int Row = View.Lines().Items(View.DrawnLast()).Height();
    for (int I = 40; I < 42; ++I) View.Lines().Add(Text(I));
    Canvas.Ops.clear();
    View.PaintPicture();
    // Negative is upwards: two new lines of height Row make one shift of -2 * Row, not two of
    // -Row.
    EXPECT_EQ(Host.Moves, std::vector<int>{-2 * Row}) << "one move, however many passes ran";
    std::vector<std::string> Painted;
    // Each label stands for one painted line; rfind at position 0 looks at the start of the text
    // alone.
    for (const TCanvasOp& Op : Canvas.TextOps())
        if (Op.Text.rfind("l", 0) == 0) Painted.push_back(Op.Text);
    EXPECT_EQ(Painted, (std::vector<std::string>{"l40", "l41"})) << "only the new lines";
    // A highlight is one more thing a kept line's pixels must agree with.
    Host.Moves.clear();
    // Changes the highlight but not the position of the content, so the line found is repainted
    // where it is and no shift is recorded.
    View.Find("l38", TPartPos{});
    Canvas.Ops.clear();
    View.PaintPicture();
    EXPECT_TRUE(Host.Moves.empty());
    Painted.clear();
    for (const TCanvasOp& Op : Canvas.TextOps())
        if (Op.Text.rfind("l", 0) == 0) Painted.push_back(Op.Text);
    EXPECT_EQ(Painted, std::vector<std::string>{"l38"});
}

TEST_F(DeferredView, AForgottenPictureIsPaintedWholeAtItsNextPaintWithNoPassBetween) {
    Host.Scrolls = true;
    View.Paint();
    View.PaintPicture();
    Canvas.Ops.clear();
    // Establishes that nothing is pending, so what is painted after ForgetPicture has that call as
    // its cause.
    View.PaintPicture();
    ASSERT_TRUE(Canvas.Ops.empty());
    View.ForgetPicture();
    View.PaintPicture();
    std::vector<std::string> Painted;
    for (const TCanvasOp& Op : Canvas.TextOps())
        if (Op.Text.rfind("l", 0) == 0) Painted.push_back(Op.Text);
    std::vector<std::string> Shown;
    for (int I = View.DrawnFirst(); I <= View.DrawnLast(); ++I) Shown.push_back("l" + std::to_string(I));
    // Sorted because the order of painting is left open; a line missing or painted twice would
    // still show.
    std::sort(Painted.begin(), Painted.end());
    std::sort(Shown.begin(), Shown.end());
    EXPECT_EQ(Painted, Shown);
}

TEST_F(DeferredView, AHostThatPaintsAreasLaterHasTheirBackgroundFilledAndTheirLinesPaintedWhenItAsks) {
    Host.Scrolls = true;
    // With Later set, painting the picture fills backgrounds and leaves the lines until PaintArea
    // asks for them.
    Host.Later = true;
    const auto LinesPainted = [this] {
        std::vector<std::string> Painted;
        for (const TCanvasOp& Op : Canvas.TextOps())
            if (Op.Text.rfind("l", 0) == 0) Painted.push_back(Op.Text);
        return Painted;
    };
    View.Paint();
    Canvas.Ops.clear();
    View.PaintPicture();
    EXPECT_TRUE(LinesPainted().empty()) << "not even a whole picture paints a line";
    View.Lines().Add(Text(40));
    Canvas.Ops.clear();
    View.PaintPicture();
    EXPECT_TRUE(LinesPainted().empty());
    const TRect New = View.Lines().Items(View.Lines().Count() - 1).Bounds();
    EXPECT_TRUE(std::any_of(Canvas.Ops.begin(), Canvas.Ops.end(), [&](const TCanvasOp& Op) {
        return Op.Kind != TCanvasOpKind::TextRect && Op.Rect.Top <= New.Top && Op.Rect.Bottom >= New.Bottom;
    })) << "the new line's rows are filled";
    Canvas.Ops.clear();
    // Covers exactly the new line's rows, so a neighbour painted along with it would show as a
    // second label.
    const TRect Asked[] = {TRect{0, New.Top, 1000, New.Bottom}};
    View.PaintArea(Asked);
    EXPECT_EQ(LinesPainted(), std::vector<std::string>{"l40"}) << "the line there, and no other";
    // A new line with an image has every line painted again, which fills them all.
    const TTestBitmap Bitmap(4, 4);
    View.Lines().Add(Text(41));
    View.Lines().Items(View.Lines().Count() - 1).AddPart().SetImage(&Bitmap);
    Canvas.Ops.clear();
    View.PaintPicture();
    EXPECT_TRUE(LinesPainted().empty());
}

TEST_F(DeferredView, ALineChangedWhileLockedPaintsNothingNewUntilItsPass) {
    View.Lines().Add(Text(40)); // the picture is stale
    TZarnLine& Last = View.Lines().Items(View.Lines().Count() - 1);
    // The lock comes before the text change, so no pass lays NEW out before the picture is
    // painted.
    Last.SetUpdating(true);
    Last.Parts(1).SetText("NEW");
    Canvas.Ops.clear();
    View.PaintPicture();
    const auto Shows = [this](const std::string& Text) {
        const std::vector<TCanvasOp> Texts = Canvas.TextOps();
        return std::any_of(Texts.begin(), Texts.end(), [&Text](const TCanvasOp& Op) { return Op.Text == Text; });
    };
    EXPECT_TRUE(Shows("l39")) << "the other lines are painted";
    EXPECT_FALSE(Shows("NEW")) << "not where the old text's areas are hit";
    // Unlocking lets the held-back pass run, after which the picture shows the new text.
    Last.SetUpdating(false);
    Canvas.Ops.clear();
    View.PaintPicture();
    EXPECT_TRUE(Shows("NEW"));
}

// A canvas handed in has no picture to hold: each change is painted once it settles,
// however many passes ran inside it.
TEST(HandedInCanvas, IsPaintedOnceAsEachOutermostPassEnds) {
    // Holds keeps its default here, unlike in the fixture, so passes paint the canvas without
    // PaintPicture being called.
    TFakeViewHost Host;
    TTestCanvas Canvas;
    TZarnView View(Host, Canvas);
    Host.View = &View;
    int Before = Canvas.Passes;
    View.SetLineHeight(1); // the pass raises it to the sample's height in a pass of its own
    EXPECT_GT(View.LineHeight(), 1);
    EXPECT_EQ(Canvas.Passes, Before + 1);
    Before = Canvas.Passes;
    Canvas.Ops.clear();
    View.Lines().Add("one");
    EXPECT_EQ(Canvas.Passes, Before + 2) << "the empty line, then the filled one";
    // The op list holds both paintings, the empty line's and the filled one's; the last text
    // belongs to the second.
    const std::vector<TCanvasOp> Texts = Canvas.TextOps();
    ASSERT_FALSE(Texts.empty());
    EXPECT_EQ(Texts.back().Text, "one");
    View.PaintPicture();
    EXPECT_EQ(Canvas.Passes, Before + 2) << "nothing left to paint";
}

} // namespace
} // namespace Zarn
