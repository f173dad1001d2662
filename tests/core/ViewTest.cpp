// The view without a toolkit: its bar, cursor, clipboard and gesture seen through a
// recording host, on the deterministic canvas.
#include "FakeViewHost.h"
#include "NearestPosition.h"
#include "PaintedText.h"
#include "TestCanvas.h"
#include "ZarnView.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace Zarn {
namespace {

constexpr int Advance = 8;
constexpr int TextHigh = 13;

class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The view takes the host by reference, so the host's pointer back to it can only be set
        // once both exist.
        Host.View = &View;
        // A fatal failure in SetUp keeps the test body from running, which matters because At
        // turns characters into pixels with Advance.
        ASSERT_EQ(Canvas.TextWidth("a"), Advance) << "the deterministic canvas's premise";
    }
    // The content rectangle: the client area left of the bar and its one-pixel column,
    // inside the frame of 2 and the margins of 3 and 4.
    TRect C() const { return TRect{5, 6, Host.Width - Host.BarWidth - 1 - 5, Host.Height - 6}; }
    // The middle of character Char (1-based) of row Row, for lines of one row drawn top-down.
    TPoint At(int Row, int Char) const {
        // Character 2 of row 0 lies at x 5 + 8 + 4 = 17 and y 6 + 0 + 6 = 12.
        return TPoint{C().Left + (Char - 1) * Advance + Advance / 2, C().Top + Row * View.LineHeight() + TextHigh / 2};
    }
    void Press(TPoint P) { View.MouseDown(TMouseButton::Left, true, P.X, P.Y); }
    void Move(TPoint P) { View.MouseMove(true, P.X, P.Y); }
    // A release inside the client area clicks first, as the platform does.
    void Release(TPoint P) {
        View.Click();
        View.MouseUp(TMouseButton::Left, P.X, P.Y);
    }
    void AddNumbered(int Count) {
        for (int I = 0; I < Count; ++I) View.Lines().Add("l" + std::to_string(I));
    }

    TFakeViewHost Host;
    TTestCanvas Canvas{Advance, TextHigh};
    // Declared after the host and the canvas it refers to, so it is built last and destroyed
    // first.
    TZarnView View{Host, Canvas};
};

TEST_F(ViewFixture, TheBarCountsTheLinesThatDoNotFitAndStickingKeepsItAtItsEnd) {
    Host.Height = 212; // a content height of 200
    View.SetLineHeight(20);
    AddNumbered(30);
    EXPECT_EQ(Host.Max, 19);
    EXPECT_EQ(Host.Value, 0);
    Host.Events.clear();
    View.SetStickText(stBottom);
    EXPECT_EQ(Host.Value, 19);
    // Stuck to the bottom, the bar at its end goes with a top index of 0; in the wheel test, which
    // leaves the default, the two numbers are equal.
    EXPECT_EQ(View.TopIndex(), 0);
    EXPECT_EQ(Host.Events, std::vector<std::string>{"scroll 19"});
    // No Paint call comes between, so the bounds must already be current when SetStickText
    // returns.
    const TRect& Last = View.Lines().Items(29).Bounds();
    EXPECT_EQ(Last.Bottom, C().Bottom);
}

TEST_F(ViewFixture, HoverOverALinkShowsTheHandAndOffItTheArrow) {
    // The codes around the link take no cell: the link covers characters 1 to 4, and character 8
    // is the a of "plain".
    View.Lines().Add("\x19link\x1a plain");
    View.MouseMove(false, At(0, 2).X, At(0, 2).Y);
    EXPECT_EQ(Host.Cursor, crHandPoint);
    View.MouseMove(false, At(0, 8).X, At(0, 8).Y);
    EXPECT_EQ(Host.Cursor, crDefault);
}

// A line out of view holds its text alone: the part under the pointer goes with the
// view of it, unless the host was handed it.
TEST_F(ViewFixture, APartUnderThePointerScrolledOutOfViewGoesUnlessHandedOut) {
    Host.Height = 212; // ten rows of 20
    View.SetLineHeight(20);
    View.Lines().Add("\x19link\x1a plain");
    AddNumbered(30);
    for (const bool HandedOut : {false, true}) {
        SCOPED_TRACE(HandedOut ? "handed out" : "only hovered");
        View.SetTopIndex(0);
        View.MouseMove(false, At(0, 2).X, At(0, 2).Y);
        ASSERT_EQ(Host.Cursor, crHandPoint);
        // Shown, the line keeps its parts through a change of the list.
        View.Lines().Add("more");
        ASSERT_EQ(Host.Cursor, crHandPoint);
        const TZarnPart* Held = HandedOut ? View.HoverPart() : nullptr;
        View.SetTopIndex(5);
        EXPECT_EQ(View.HoverPart(), Held);
        EXPECT_EQ(Host.Cursor, HandedOut ? crHandPoint : crDefault);
        if (Held) EXPECT_EQ(&View.Lines().Items(0).ReadPart(Held->Index()), Held);
        // A press there is on a part of line 5 or on none, never on the link.
        Press(At(0, 2));
        Release(At(0, 2));
        EXPECT_NE(Host.Events.back(), "link link");
    }
}

TEST_F(ViewFixture, APressThatShakesIsAClickAndADragCopies) {
    View.Lines().Add("\x19link\x1a plain");
    View.Lines().Add("abcdefgh");
    Press(At(0, 2));
    // One pixel short of the host's drag distance, so the press must still end as a click.
    Move(TPoint{At(0, 2).X + Host.Distance - 1, At(0, 2).Y});
    Release(TPoint{At(0, 2).X + Host.Distance - 1, At(0, 2).Y});
    EXPECT_EQ(Host.Events.back(), "link link");
    EXPECT_FALSE(Host.Copied);

    // The link event of the first gesture has to go, or the check for no click after the drag
    // would find it.
    Host.Events.clear();
    Press(At(1, 2));
    Move(At(1, 5));
    EXPECT_TRUE(View.Selection().FSelecting);
    Release(At(1, 5));
    // Both end characters belong to the selection: 2 to 5 of "abcdefgh" is "bcde".
    EXPECT_EQ(Host.Copied, "bcde");
    EXPECT_FALSE(View.Selection().FSelecting);
    EXPECT_TRUE(Host.Events.empty()) << "no click after a drag";
}

TEST_F(ViewFixture, ADragHeldBelowTheContentAutoscrollsExceptAtTheBottom) {
    AddNumbered(40);
    Press(At(2, 1));
    const TPoint Below{At(2, 1).X, Host.Height + 10};
    Move(Below);
    ASSERT_EQ(Host.AutoScrollMs, 50);
    // The steps are called by hand in place of a timer, and each moves the view by one line.
    for (int Step = 0; Step < 3; ++Step) View.AutoScrollStep();
    EXPECT_EQ(View.TopIndex(), 3);
    EXPECT_EQ(Host.Value, 3);
    Release(Below);
    EXPECT_EQ(Host.AutoScrollMs, 0);
    ASSERT_TRUE(Host.Copied);
    EXPECT_EQ(Host.Copied->substr(0, 8), "l2\r\nl3\r\n");

    View.SetStickText(stBottom);
    const TRect& Last = View.Lines().Items(39).Bounds();
    Press(TPoint{C().Left + 2, Last.Top + 2});
    Move(TPoint{C().Left + 2, -20});
    // With the text stuck to the bottom, a drag held above the client area starts no auto-scroll.
    EXPECT_EQ(Host.AutoScrollMs, 0);
    Release(TPoint{C().Left + 2, -20});
}

TEST_F(ViewFixture, WheelTurnsAtTheExtremesClampTheBar) {
    struct Row {
        const char* Name;
        int First;
        int Then;
        int From;
        // A negative value stands for the bar's maximum.
        int Expected;
    };
    AddNumbered(40);
    // A notch is 120 units, so 60 + 60 at 3 lines a notch takes the bar from 20 to 17. In the
    // other rows the half notch kept from the first turn would push a plain int sum with INT_MAX
    // or INT_MIN out of range.
    const Row Rows[] = {
        {"two half notches make one", 60, 60, 20, 17},
        {"a half notch, then the largest turn away", 60, INT_MAX, 20, 0},
        {"a half notch back, then the largest turn towards", -60, INT_MIN, 20, -1},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        Host.SetBarValue(R.From);
        View.Wheel(R.First, 3);
        EXPECT_EQ(Host.Value, R.From);
        View.Wheel(R.Then, 3);
        EXPECT_EQ(Host.Value, R.Expected < 0 ? Host.Max : R.Expected);
        EXPECT_EQ(View.TopIndex(), Host.Value);
    }
}

TEST_F(ViewFixture, HugeRowsKeepThePassArithmeticInRange) {
    AddNumbered(5);
    for (TStickText Stick : {stBottom, stTop}) {
        // Two rows of INT_MAX / 2 + 1 add up to 2^31, one more than an int holds; at 1000000000
        // the third row passes the limit.
        for (int Height : {1000000000, INT_MAX / 2 + 1}) {
            SCOPED_TRACE(Height);
            View.SetStickText(Stick);
            View.SetLineHeight(Height);
            View.Paint();
            // No row fits, so nothing is taken off the last index 4.
            EXPECT_EQ(Host.Max, 4);
            if (Stick == stBottom) {
                EXPECT_EQ(View.Lines().Items(4).Bounds().Bottom, C().Bottom);
                EXPECT_EQ(Host.Value, 4);
            }
        }
    }
}

TEST_F(ViewFixture, ATextDirectionForcesEveryLinesOrderAndAutoFollowsEachLine) {
    const std::string Shalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";
    // The same four letters in reverse, as they appear from left to right on screen.
    const std::string ShalomShown = "\xD7\x9D\xD7\x95\xD7\x9C\xD7\xA9";
    View.Lines().Add("abc!");
    View.Lines().Add(Shalom + " ab");
    struct TRow {
        TTextDirection Direction;
        std::string Latin;
        std::string Hebrew;
    };
    const TRow Rows[] = {
        {TTextDirection::RightToLeft, "!abc", "ab " + ShalomShown},
        {TTextDirection::LeftToRight, "abc!", ShalomShown + " ab"},
        {TTextDirection::Auto, "abc!", "ab " + ShalomShown},
    };
    EXPECT_EQ(View.TextDirection(), TTextDirection::Auto);
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(static_cast<int>(Row.Direction));
        // The view paints on its own when the direction changes, so the old output must be gone
        // before the setter runs. The rows are ordered so that each one sets a direction different
        // from the one before.
        Canvas.Ops.clear();
        View.SetTextDirection(Row.Direction);
        EXPECT_EQ(View.TextDirection(), Row.Direction);
        EXPECT_EQ(ShownLeftToRight(Canvas, C().Top), Row.Latin);
        EXPECT_EQ(ShownLeftToRight(Canvas, C().Top + View.LineHeight()), Row.Hebrew);
        // What is hit is what is shown: the leftmost cell of the Hebrew line.
        const TPartPos Hit = NearestPosition(View.Lines(), 0, 1, C(), At(1, 1));
        // In reading order the Hebrew word is characters 1 to 4, the space 5 and "ab" 6 and 7.
        // Forced left to right, the leftmost cell shows the word's last letter, 4; otherwise it
        // shows the a, 6.
        EXPECT_EQ(Hit.Char, Row.Direction == TTextDirection::LeftToRight ? 4 : 6);
    }
}

} // namespace
} // namespace Zarn
