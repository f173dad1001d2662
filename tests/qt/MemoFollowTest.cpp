// stFollow through real Qt events: a wheel turn during a flood lets the view go, the bar
// back at its end holds it again; held, it lays out and paints as stBottom does. And links that tell
// where they lead: linkHovered and the tooltip.
#include "MemoTestKit.h"

#include "LayoutRecord.h"
#include "QtCanvas.h"

#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include <string>
#include <vector>

namespace Zarn::Testing {
namespace {

// Turns the wheel one notch up, 120 units. The event is delivered before sendEvent returns, so
// callers can check the bar at once.
void WheelUp(TZarnMemo& Memo) {
    QWheelEvent Event(QPointF(50, 50), QPointF(Memo.mapToGlobal(QPoint(50, 50))), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Memo, &Event);
}

// The text and top of every line the last pass laid out.
std::vector<std::string> Shown(const TZarnMemo& Memo) {
    std::vector<std::string> Out;
    // LastShownLine is itself included. The first part stands for the whole line, which suits the
    // plain one-part lines that Flood adds.
    for (int I = Memo.FirstShownLine(); I <= Memo.LastShownLine(); ++I) {
        const TZarnLine& Line = Memo.Lines().Items(I);
        Out.push_back(Line.Parts(0).Text() + " at " + std::to_string(Line.Bounds().Top));
    }
    return Out;
}

class MemoFollow : public MemoFixture {
protected:
    // From merely numbers the texts; the lines go to the end of the list whatever it is.
    void Flood(int From, int Count) {
        for (int I = From; I < From + Count; ++I) {
            Memo->Lines().Add("line " + std::to_string(I));
            Canvas->Ops.clear(); // nothing here reads what was painted
        }
    }
};

TEST_F(MemoFollow, AWheelTurnDuringAFloodLetsGoAndTheBarBackAtItsEndFollowsAgain) {
    EXPECT_TRUE(Memo->setProperty("StickText", QVariant::fromValue(TZarnMemo::stFollow))) << "a stored form sets it";
    ASSERT_EQ(Memo->StickText(), stFollow);
    // Set up after the switch to stFollow, so that the count further down covers just the letting
    // go and the holding again.
    QSignalSpy Following(Memo.get(), &TZarnMemo::followingChanged);
    QScrollBar& Bar = *Memo->VertScrollBar();
    Flood(0, 100);
    ASSERT_TRUE(Memo->Following());
    ASSERT_EQ(Bar.value(), Bar.maximum());

    WheelUp(*Memo);
    // One notch moves the bar by the system's lines per notch: with 3 of them and a maximum of 90,
    // Top is 87.
    const int Top = Bar.maximum() - QApplication::wheelScrollLines();
    EXPECT_EQ(Bar.value(), Top) << "the first notch already scrolls";
    EXPECT_EQ(Memo->TopIndex(), Top);
    EXPECT_FALSE(Memo->Following());
    // Texts and tops are kept together, so a view that shows the same lines but shifted by some
    // pixels would fail too.
    const std::vector<std::string> Before = Shown(*Memo);
    Flood(100, 50);
    EXPECT_EQ(Shown(*Memo), Before);
    // The 50 new lines lengthen the bar's range, but its value must stay, as the lines above the
    // view have not changed.
    EXPECT_EQ(Bar.value(), Top);

    Bar.triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_TRUE(Memo->Following());
    Flood(150, 5);
    EXPECT_EQ(Bar.value(), Bar.maximum());
    EXPECT_EQ(Memo->Lines().Items(154).Bounds().Bottom, C().Bottom);
    // One signal for the wheel turn and one for the bar's return. The lines added in between must
    // not send more.
    ASSERT_EQ(Following.count(), 2);
    EXPECT_FALSE(Following[0][0].toBool());
    EXPECT_TRUE(Following[1][0].toBool());
}

TEST_F(MemoFollow, TheFirstBarStepAlreadyScrolls) {
    Memo->SetStickText(stFollow);
    Flood(0, 40);
    QScrollBar& Bar = *Memo->VertScrollBar();
    // Read before the step, as the expected values are counted back from where the bar stood.
    const int End = Bar.maximum();
    Bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(Bar.value(), End - 1);
    EXPECT_EQ(Memo->TopIndex(), End - 1);
    // Once let go, the view is laid out from its top line down, so that line starts exactly at the
    // content's top and is not cut off there.
    EXPECT_EQ(Memo->Lines().Items(End - 1).Bounds().Top, C().Top);
}

TEST_F(MemoFollow, LetGoAtTheLineCapTheSameLinesStayOnScreen) {
    Memo->SetStickText(stFollow);
    // This fills the list to the number of lines it keeps; from here on, a line added at the end
    // pushes the oldest one out.
    Flood(0, MaxLines - 1);
    QScrollBar& Bar = *Memo->VertScrollBar();
    // Two notches let the view go and leave it above the end, where lines can keep their place
    // while the list shifts.
    WheelUp(*Memo);
    WheelUp(*Memo);
    const int Top = Memo->TopIndex();
    const std::vector<std::string> Before = Shown(*Memo);
    Flood(MaxLines, 20);
    EXPECT_EQ(Memo->Lines().Count(), MaxLines - 1);
    EXPECT_EQ(Shown(*Memo), Before);
    EXPECT_EQ(Memo->TopIndex(), Top - 20);
    EXPECT_EQ(Bar.value(), Top - 20);
}

// Joins the record of each line, shown or not, with the state the canvas was left in, so two
// controls can be compared as one text.
std::string LayoutOf(const TZarnMemo& Memo) {
    std::string Out;
    for (int I = 0; I < Memo.Lines().Count(); ++I)
        Out += "line " + std::to_string(I) + ": " + LayoutRecord(Memo.Lines().Items(I));
    return Out + CanvasRecord(Memo.Canvas());
}

// The events a control fired, with the scroll bar as each saw it.
struct TEventLog {
    std::vector<std::string> Seen;
    // The handlers refer to this log and to the control, so both must stay in place while events
    // can fire. An entry reads like "change 12/40 top 12": what happened, the bar's value and
    // maximum, then the top line.
    void Watch(TZarnMemo& Memo) {
        const auto Bar = [&Memo] {
            return std::to_string(Memo.VertScrollBar()->value()) + "/" +
                   std::to_string(Memo.VertScrollBar()->maximum()) + " top " + std::to_string(Memo.TopIndex());
        };
        Memo.SetOnChange([this, Bar](TObject*) { Seen.push_back("change " + Bar()); });
        Memo.SetOnScrollVert([this, Bar](TObject*) { Seen.push_back("scroll " + Bar()); });
    }
};

TEST(MemoFollowLockstep, HeldItLaysOutRecordsPaintsAndFiresExactlyAsStBottom) {
    struct Row {
        const char* Name;
        TDrawFlags Flags;
        int Height;
    };
    const Row Rows[] = {
        {"appending", {}, 150},
        {"appending wrapped lines", {dfWordWrap}, 150},
        {"appending with the band at the bottom, resized on the way", {dfAlignBottom}, 90},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        TZarnMemo Bottom;
        TZarnMemo Follow;
        TEventLog BottomEvents;
        TEventLog FollowEvents;
        BottomEvents.Watch(Bottom);
        FollowEvents.Watch(Follow);
        for (TZarnMemo* M : {&Bottom, &Follow}) {
            M->resize(260, R.Height);
            M->SetDrawFlags(R.Flags);
        }
        Bottom.SetStickText(stBottom);
        Follow.SetStickText(stFollow);
        for (int I = 0; I < 40; ++I) {
            SCOPED_TRACE(I);
            // Mixes bold, colour and a link, with a tail of 0 to 54 letters, so that lines differ
            // in width and some can wrap. At step 8, for instance, the number is 8, the colour 8
            // and the tail nine letters long. The space after the colour number ends it.
            const std::string Line = "\x02n" + std::to_string(I) + "\x02 \x03" + std::to_string(I % 16) +
                                     " colour \x19link\x1a " + std::string(std::size_t(I % 7) * 9, 'w');
            for (TZarnMemo* M : {&Bottom, &Follow}) {
                M->Lines().Add(Line);
                // This happens in all three rows: at step 20 the height grows by 37, say from 150
                // to 187, after the line has been added, and both controls must take it alike.
                if (I == 20) M->resize(260, R.Height + 37);
            }
            // The two modes are comparable just as long as the view is held, so this is checked
            // before the rest. The asserts stop at the first step that differs, which is the one
            // worth looking at.
            ASSERT_TRUE(Follow.Following());
            ASSERT_EQ(LayoutOf(Follow), LayoutOf(Bottom));
            ASSERT_EQ(FollowEvents.Seen, BottomEvents.Seen);
            ASSERT_EQ(Follow.Image(), Bottom.Image());
        }
    }
}

class MemoLinkTell : public MemoFixture {
protected:
    void SetUp() override {
        MemoFixture::SetUp();
        // Bold switched on in the middle splits the first link into the parts "ab" and "cd",
        // though its target is "abcd". It covers characters 1 to 4, the plain text 5 to 11 and
        // "ef" 12 and 13. The literals are split because a, c and e are hex digits and would run
        // into the escapes before them.
        Memo->Lines().Add("\x19" "ab\x02" "cd\x1a plain \x19" "ef\x1a");
        Memo->show();
        HideToolTip();
    }
    void TearDown() override { HideToolTip(); }
    static void HideToolTip() {
        // Qt has one tooltip for the whole application and may take a moment to hide it. Without
        // the wait, one left over from before could pass for the result of this test.
        QToolTip::hideText();
        (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000);
    }
    // Sends the request itself instead of resting the pointer, so no hover delay has to pass.
    void AskToolTip(QPoint P) {
        QHelpEvent Event(QEvent::ToolTip, P, Memo->mapToGlobal(P));
        QApplication::sendEvent(Memo.get(), &Event);
    }
};

TEST_F(MemoLinkTell, EnteringAndLeavingALinkTellItsLinkThenNothing) {
    QSignalSpy Hovered(Memo.get(), &TZarnMemo::linkHovered);
    Move(*Memo, At(0, 1), Qt::NoButton);
    Move(*Memo, At(0, 3), Qt::NoButton); // the same link in another part
    Move(*Memo, At(0, 7), Qt::NoButton);
    Move(*Memo, At(0, 12), Qt::NoButton);
    Leave(*Memo);
    std::vector<QString> Told;
    for (const QList<QVariant>& Args : Hovered) Told.push_back(Args[0].toString());
    // Five pointer events give four signals. The move from character 1 to 3 changes the part but
    // not the link and stays silent; reaching the plain text and leaving the control from "ef"
    // each tell an empty link.
    EXPECT_EQ(Told, (std::vector<QString>{"abcd", "", "ef", ""}));
}

TEST_F(MemoLinkTell, ATooltipShowsTheTargetOverALinkOnly) {
    EXPECT_TRUE(Memo->LinkToolTips()) << "on by default";
    AskToolTip(At(0, 7));
    EXPECT_FALSE(QToolTip::isVisible()) << "plain text";

    QSignalSpy Switched(Memo.get(), &TZarnMemo::linkToolTipsChanged);
    EXPECT_TRUE(Memo->setProperty("LinkToolTips", false));
    EXPECT_EQ(Switched.count(), 1);
    AskToolTip(At(0, 2));
    EXPECT_FALSE(QToolTip::isVisible()) << "switched off";

    Memo->SetLinkToolTips(true);
    // The same place as when it was switched off, so the setting alone makes the difference.
    AskToolTip(At(0, 2));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "abcd");
}

} // namespace
} // namespace Zarn::Testing
