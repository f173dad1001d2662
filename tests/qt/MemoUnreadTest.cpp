// The unread cues through real Qt events: the marker line following its line at the cap,
// and the count of lines added while the last line is out of view.
#include "MemoTestKit.h"

#include <QSignalSpy>
#include <QWheelEvent>

#include <string>
#include <vector>

namespace Zarn::Testing {
namespace {

void WheelUp(TZarnMemo& Memo) {
    QWheelEvent Event(QPointF(50, 50), QPointF(Memo.mapToGlobal(QPoint(50, 50))), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Memo, &Event);
}

class MemoUnread : public MemoFixture {
protected:
    void Flood(int From, int Count) {
        for (int I = From; I < From + Count; ++I) {
            Memo->Lines().Add("line " + std::to_string(I));
            Canvas->Ops.clear(); // nothing here reads what was painted
        }
    }
    std::string TextOf(int Line) const { return Memo->Lines().Items(Line).Parts(0).Text(); }
    static std::vector<int> Told(const QSignalSpy& Spy) {
        std::vector<int> Out;
        for (const QList<QVariant>& Args : Spy) Out.push_back(Args.at(0).toInt());
        return Out;
    }
};

TEST_F(MemoUnread, TheMarkerIsNoneByDefaultAndTakesOnlyALineThatExists) {
    EXPECT_EQ(Memo->MarkerLine(), -1);
    Flood(0, 3);
    QSignalSpy Changed(Memo.get(), &TZarnMemo::markerLineChanged);
    EXPECT_TRUE(Memo->setProperty("MarkerLine", 2));
    Memo->SetMarkerLine(3);
    Memo->SetMarkerLine(-2);
    EXPECT_EQ(Memo->MarkerLine(), 2);
    Memo->SetMarkerLine(-1);
    EXPECT_EQ(Told(Changed), (std::vector<int>{2, -1}));
}

TEST_F(MemoUnread, TheMarkerFollowsItsLineAtTheCapAndGoesWithIt) {
    Flood(0, MaxLines - 1);
    Memo->SetMarkerLine(2);
    QSignalSpy Changed(Memo.get(), &TZarnMemo::markerLineChanged);
    ASSERT_EQ(TextOf(2), "line 2");
    Flood(MaxLines - 1, 2);
    EXPECT_EQ(Memo->MarkerLine(), 0);
    EXPECT_EQ(TextOf(0), "line 2") << "the same line";
    Flood(MaxLines + 1, 1);
    EXPECT_EQ(Memo->MarkerLine(), -1) << "gone with its line";
    EXPECT_EQ(Told(Changed), (std::vector<int>{1, 0, -1}));
}

TEST_F(MemoUnread, LinesAddedDuringAFloodAwayFromTheBottomAreCountedUntilTheEndIsInView) {
    Memo->SetStickText(stFollow);
    Flood(0, 100);
    EXPECT_EQ(Memo->unseenCount(), 0) << "followed, every line is seen";
    QSignalSpy Unseen(Memo.get(), &TZarnMemo::unseenChanged);
    WheelUp(*Memo);
    ASSERT_FALSE(Memo->Following());
    EXPECT_EQ(Memo->unseenCount(), 0) << "scrolling away adds nothing";
    Flood(100, 30);
    EXPECT_EQ(Memo->unseenCount(), 30);
    std::vector<int> OneByOne;
    for (int I = 1; I <= 30; ++I) OneByOne.push_back(I);
    EXPECT_EQ(Told(Unseen), OneByOne);

    // Some way down, but not to the end: the lines still below bound the count.
    QScrollBar& Bar = *Memo->VertScrollBar();
    Bar.setValue(Bar.maximum() - 10);
    const int Below = Memo->Lines().Count() - 1 - Memo->LastShownLine();
    ASSERT_GT(Below, 0);
    ASSERT_LT(Below, 30);
    EXPECT_EQ(Memo->unseenCount(), Below);

    Bar.triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(Memo->unseenCount(), 0);
    EXPECT_EQ(Told(Unseen).back(), 0);
}

TEST_F(MemoUnread, AtTheCapTheLinesBelowTheViewBoundTheCount) {
    Flood(0, MaxLines - 1);
    Memo->SetStickText(stNone);
    QScrollBar& Bar = *Memo->VertScrollBar();
    Bar.setValue(Bar.maximum() - 2);
    const int Below = Memo->Lines().Count() - 1 - Memo->LastShownLine();
    ASSERT_GT(Below, 0);
    ASSERT_LT(Below, 20);
    // Each new line takes the oldest: the view keeps its place, as many lie below it.
    Flood(MaxLines, 20);
    EXPECT_EQ(Memo->unseenCount(), Below);
}

TEST_F(MemoUnread, ALineAddedWhereItIsShownIsSeen) {
    Flood(0, 3);
    EXPECT_EQ(Memo->unseenCount(), 0) << "top-down with room below";
    Memo->SetTopIndex(2);
    Flood(3, 1);
    EXPECT_EQ(Memo->unseenCount(), 0) << "shown under the top line";
}

} // namespace
} // namespace Zarn::Testing
