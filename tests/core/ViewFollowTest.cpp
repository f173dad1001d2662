// stFollow on the view without a toolkit: held at the bottom while the bar is at its
// end, let go by a scroll away, held again at the end; and the links the pointer enters.
#include "FakeViewHost.h"
#include "TenRowView.h"
#include "TestCanvas.h"
#include "ZarnView.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Zarn {
namespace {

// Drives a view against the fake host and checks the bar's Max and Value, where lines lie, and
// Host.Following and Host.Hovered, the lists of what the view told its host. The scrolling tests
// append numbered lines, move the bar or the wheel, then append again to see whether the lines on
// screen moved. Both lists grow through a test, so Host.Following is cleared where only later
// reports count. In the tests with few lines Max comes out as the line count less 11: 30 lines
// give 19, 37 give 26.
class ViewFollow : public Testing::TenRowView {
protected:
    TRect C() const { return TRect{5, 6, Host.Width - Host.BarWidth - 1 - 5, Host.Height - 6}; }
    void AddNumbered(int From, int Count) { TenRowView::AddNumbered("l", From, Count); }
    // The text and place of every line the last pass laid out, top to bottom.
    std::vector<std::string> Shown() const {
        // Pairing text with pixel position makes two snapshots differ when other lines are shown
        // and also when the same lines merely shift.
        std::vector<std::string> Out;
        for (int I = View.DrawnFirst(); I <= View.DrawnLast(); ++I) {
            const TZarnLine& Line = View.Lines().Items(I);
            Out.push_back(Line.Parts(0).Text() + " at " + std::to_string(Line.Bounds().Top));
        }
        return Out;
    }
    // Needs at least one line, since an empty view would ask for item -1.
    int BottomOfLast() const { return View.Lines().Items(View.Lines().Count() - 1).Bounds().Bottom; }
};

TEST_F(ViewFollow, AtTheBottomItHoldsTheViewThereAsAppendsArrive) {
    View.SetStickText(stFollow);
    EXPECT_TRUE(View.Following()) << "an empty view is at the bottom";
    AddNumbered(0, 30);
    EXPECT_EQ(Host.Max, 19);
    EXPECT_EQ(Host.Value, 19);
    EXPECT_EQ(BottomOfLast(), C().Bottom);
    EXPECT_TRUE(View.Following());
    EXPECT_EQ(Host.Following, std::vector<bool>{true}) << "choosing it held the view; appends keep the hold";
}

TEST_F(ViewFollow, TheFirstScrollAwayLetsGoAndTheViewStaysThroughAppends) {
    struct Row {
        const char* Name;
        std::function<void(TFakeViewHost&, TZarnView&)> Scroll;
        int Expected; // the bar's value, and TopIndex, after the scroll
    };
    // Each scroll starts from 19, the end of the bar for 30 lines: a notch of three lines gives
    // 16, one line up gives 18.
    const Row Rows[] = {
        {"one wheel notch up", [](TFakeViewHost&, TZarnView& V) { V.Wheel(120, 3); }, 16},
        {"the bar one line up", [](TFakeViewHost& H, TZarnView&) { H.SetBarValue(H.Max - 1); }, 18},
        {"the bar to its start", [](TFakeViewHost& H, TZarnView&) { H.SetBarValue(0); }, 0},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        // The row before ended let go. Emptying the view and passing through stTop chooses
        // stFollow afresh, at the bottom of an empty view, so each row starts held.
        View.Lines().Clear();
        View.SetStickText(stTop);
        View.SetStickText(stFollow);
        AddNumbered(0, 30);
        ASSERT_TRUE(View.Following());
        Host.Following.clear();

        R.Scroll(Host, View);
        EXPECT_EQ(Host.Value, R.Expected);
        EXPECT_EQ(View.TopIndex(), R.Expected);
        EXPECT_FALSE(View.Following());
        EXPECT_EQ(Host.Following, std::vector<bool>{false});
        EXPECT_EQ(View.Lines().Items(R.Expected).Bounds().Top, C().Top);

        // Five more lines raise Max from 19 to 24, yet Value and the lines shown stay, and the
        // host hears nothing after the one false.
        const std::vector<std::string> Before = Shown();
        AddNumbered(30, 5);
        EXPECT_EQ(Shown(), Before);
        EXPECT_EQ(Host.Value, R.Expected);
        EXPECT_EQ(Host.Max, 24);
        EXPECT_EQ(Host.Following, std::vector<bool>{false});
    }
}

TEST_F(ViewFollow, BackAtTheEndOfTheBarItHoldsTheViewAgain) {
    View.SetStickText(stFollow);
    AddNumbered(0, 30);
    Host.Following.clear();
    Host.SetBarValue(5);
    AddNumbered(30, 3);
    ASSERT_FALSE(View.Following());
    // Max has grown to 22 with the 33 lines although the view was let go, so the end is read from
    // the host now.
    Host.SetBarValue(Host.Max);
    EXPECT_TRUE(View.Following());
    EXPECT_EQ(Host.Following, (std::vector<bool>{false, true}));
    EXPECT_EQ(BottomOfLast(), C().Bottom);
    AddNumbered(33, 4);
    EXPECT_EQ(Host.Value, Host.Max);
    EXPECT_EQ(Host.Max, 26);
    EXPECT_EQ(BottomOfLast(), C().Bottom);
}

TEST_F(ViewFollow, ChoosingItHoldsAViewAtTheBottomOnlyAndLeavingItLetsGo) {
    AddNumbered(0, 30);
    View.SetStickText(stFollow);
    EXPECT_FALSE(View.Following()) << "the bar is at its start";
    EXPECT_EQ(View.Lines().Items(0).Bounds().Top, C().Top);
    View.SetStickText(stBottom);
    View.SetStickText(stFollow);
    EXPECT_TRUE(View.Following()) << "stBottom left the bar at its end";
    View.SetStickText(stTop);
    EXPECT_FALSE(View.Following());
    // The first choice, made with the bar at its start, told the host nothing; only the hold
    // gained after stBottom and its loss are listed.
    EXPECT_EQ(Host.Following, (std::vector<bool>{true, false}));
}

TEST_F(ViewFollow, LetGoAtTheLineCapTheLinesOnScreenStayStill) {
    View.SetStickText(stFollow);
    AddNumbered(0, MaxLines - 1);
    ASSERT_EQ(View.Lines().Count(), MaxLines - 1);
    // Far enough from both ends that the view is let go and the seven lines dropped from the front
    // all lie above it.
    Host.SetBarValue(Host.Max - 100);
    const int Top = View.TopIndex();
    const std::vector<std::string> Before = Shown();
    AddNumbered(MaxLines, 7);
    EXPECT_EQ(View.Lines().Count(), MaxLines - 1);
    EXPECT_EQ(View.TopIndex(), Top - 7);
    EXPECT_EQ(Host.Value, Top - 7) << "the thumb stays on the lines shown";
    EXPECT_EQ(Shown(), Before);
    EXPECT_FALSE(View.Following());

    // The view's own top line goes: the new first line takes its place.
    Host.SetBarValue(0);
    AddNumbered(2 * MaxLines, 2);
    EXPECT_EQ(View.TopIndex(), 0);
    EXPECT_EQ(Host.Value, 0);
    // Seven lines and then two were dropped from the front, l0 to l8, so l9 is now first.
    EXPECT_EQ(Shown().front(), "l9 at " + std::to_string(C().Top));
}

TEST_F(ViewFollow, HeldAtTheLineCapItShowsTheNewestLinesAsStBottomDoes) {
    View.SetStickText(stFollow);
    AddNumbered(0, MaxLines + 3);
    EXPECT_TRUE(View.Following());
    EXPECT_EQ(Host.Value, Host.Max);
    EXPECT_EQ(BottomOfLast(), C().Bottom);
}

TEST_F(ViewFollow, ALinkEnteredAndLeftIsToldOnceEach) {
    // The characters are abcd at 1 to 4, plain text with its spaces at 5 to 11, ef at 12 and 13.
    // The literal is split because a hex escape would swallow a following a, b, c, d or e.
    View.Lines().Add("\x19" "ab\x02" "cd\x1a plain \x19" "ef\x1a");
    const int Y = C().Top + 5;
    const auto MoveTo = [&](int Char) { View.MouseMove(false, C().Left + (Char - 1) * Advance + 2, Y); };
    MoveTo(1);
    MoveTo(3); // another part of the same link
    MoveTo(7);
    MoveTo(12);
    MoveTo(13);
    View.MouseMove(false, 0, 0);
    EXPECT_EQ(Host.Hovered, (std::vector<std::string>{"abcd", "", "ef", ""}));

    // Enters the link again, so the closing empty report can only come from the deletion, with no
    // pointer move after it.
    MoveTo(1);
    View.Lines().Delete(0);
    EXPECT_EQ(Host.Hovered.back(), "") << "the hovered link went with its line";
}

} // namespace
} // namespace Zarn
