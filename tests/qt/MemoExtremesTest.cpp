// The control at the edges of int: wheel turns of any size reach the bar clamped.
#include "MemoTestKit.h"

#include <QWheelEvent>

#include <climits>

namespace Zarn::Testing {
namespace {

using MemoExtremes = MemoFixture;

// Angle deltas come in eighths of a degree and a usual wheel notch is 120 of them, so a DeltaY of
// 60 is half a notch, positive meaning up.
void Wheel(TZarnMemo& Memo, int DeltaY) {
    QWheelEvent Event(QPointF(50, 50), QPointF(Memo.mapToGlobal(QPoint(50, 50))), QPoint(), QPoint(0, DeltaY),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Memo, &Event);
}

TEST_F(MemoExtremes, WheelTurnsOfAnySizeScrollToTheEndsAndNoFurther) {
    for (int I = 0; I < 60; ++I) Memo->Lines().Add("line");
    QScrollBar& Bar = *Memo->VertScrollBar();
    struct Row {
        const char* Name;
        int Half;
        int Turn;
        int Expected; // -1: the bar's maximum
    };
    const Row Rows[] = {
        {"a half notch up, then the largest turn up", 60, INT_MAX, 0},
        {"a half notch down, then the largest turn down", -60, INT_MIN, -1},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        Bar.setValue(20);
        // Half a notch must leave the bar at 20. It also sets up the next turn: were the 60 kept
        // and simply added to INT_MAX, the sum would no longer fit an int, and likewise -60 with
        // INT_MIN.
        Wheel(*Memo, R.Half);
        EXPECT_EQ(Bar.value(), 20);
        Wheel(*Memo, R.Turn);
        EXPECT_EQ(Bar.value(), R.Expected < 0 ? Bar.maximum() : R.Expected);
        // The view has to agree with the bar at both ends.
        EXPECT_EQ(Memo->TopIndex(), Bar.value());
    }
}

} // namespace
} // namespace Zarn::Testing
