// What the window shows is the control's picture after every frame, however the frame
// got there: moved rows scrolled where Qt keeps them, changed rows copied, everything
// else left as it was.
#include "MemoTestKit.h"
#include "QtBitmap.h"
#include "TZarnMemo.h"
#include "ZarnLines.h"

#include <QApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>

namespace Zarn {
namespace {

// Areas of the control's paint events since the last Clear.
class TPaintAreas : public QObject {
public:
    explicit TPaintAreas(QWidget& W) { W.installEventFilter(this); }
    QRegion Asked;
    int Paints = 0;
    void Clear() {
        Asked = QRegion();
        Paints = 0;
    }
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Paint) {
            Asked += static_cast<QPaintEvent*>(Event)->region();
            ++Paints;
        }
        return QObject::eventFilter(Watched, Event);
    }
};

std::string Line(int I) {
    return "line " + std::to_string(I) + " \x02" "bold\x02 \x03" "4,8colour\x03 \x1funderline\x1f " +
           (I % 3 == 0 ? "and a run long enough to wrap over a second row of the control's width" : "short");
}

// The control inside a window or a window of its own, its picture read by the host or
// not, full of lines and sticking to the bottom, its first frames done.
class MemoScreen : public ::testing::TestWithParam<std::tuple<bool, bool>> {
public:
    void SetUp() override {
        const auto [Alone, Reads] = GetParam();
        ReadsImage = Reads;
        Window = std::make_unique<QWidget>();
        Window->resize(420, 260);
        if (Alone) {
            Owned = std::make_unique<TZarnMemo>();
            Memo = Owned.get();
            Memo->resize(400, 240);
        } else {
            Memo = new TZarnMemo(Window.get());
            Memo->setGeometry(10, 10, 400, 240);
        }
        Memo->SetStickText(stBottom);
        Memo->Lines().Clear();
        for (; Next < 40; ++Next) Memo->Lines().Add(Line(Next));
        Shown().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Shown()));
        HandOut();
        Frames();
    }
    // The host reads the picture, where it does.
    void HandOut() const {
        if (ReadsImage) (void)Memo->Image();
    }
    QWidget& Shown() const { return *Memo->window(); }

    void Frames() {
        for (int I = 0; I < 4; ++I) QApplication::processEvents();
    }
    // The control's pixels as the window holds them, and as the control paints them whole.
    QImage OnScreen() const {
        const QPoint At = Memo->mapTo(&Shown(), QPoint());
        return Shown().screen()->grabWindow(Shown().winId(), At.x(), At.y(), Memo->width(), Memo->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    QImage Painted() const { return Memo->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    void ExpectScreenIsThePicture() {
        const QImage Screen = OnScreen();
        ASSERT_FALSE(Screen.isNull()) << "the platform hands out the window's pixels";
        EXPECT_EQ(Screen, Painted());
    }
    void Add() { Memo->Lines().Add(Line(Next++)); }

    std::unique_ptr<QWidget> Window;
    std::unique_ptr<TZarnMemo> Owned; // the control alone
    TZarnMemo* Memo = nullptr;        // Owned, or a child of Window
    bool ReadsImage = false;
    int Next = 0;
};

INSTANTIATE_TEST_SUITE_P(WindowedOrAloneReadOrNot, MemoScreen, ::testing::Combine(::testing::Bool(), ::testing::Bool()));

TEST_P(MemoScreen, EveryWayAFrameComesLeavesTheWindowShowingThePicture) {
    struct TStep {
        const char* Name;
        std::function<void(MemoScreen&)> Do;
    };
    const TStep Steps[] = {
        {"an append", [](MemoScreen& S) { S.Add(); }},
        {"three appends in one frame",
         [](MemoScreen& S) {
             for (int I = 0; I < 3; ++I) S.Add();
         }},
        {"an append whose picture was handed out before its frame",
         [](MemoScreen& S) {
             S.Add();
             S.HandOut();
             S.Add();
         }},
        {"a match painted for a grab of a corner before its frame",
         [](MemoScreen& S) {
             ASSERT_TRUE(S.Memo->Find("bold", TPartPos{S.Next - 3, 0, 0}));
             (void)S.Memo->grab(QRect(0, 0, 10, 10));
         }},
        {"the match gone and handed out, then an append before the frame",
         [](MemoScreen& S) {
             S.Memo->ClearFind();
             S.HandOut();
             S.Add();
         }},
        {"a wheel step up",
         [](MemoScreen& S) {
             const QPointF At(50, 50);
             QWheelEvent Wheel(At, S.Memo->mapToGlobal(At), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                               Qt::NoScrollPhase, false);
             QApplication::sendEvent(S.Memo, &Wheel);
         }},
        {"an append while scrolled up", [](MemoScreen& S) { S.Add(); }},
        {"a selection", [](MemoScreen& S) { S.Memo->selectAll(); }},
        {"back to the bottom", [](MemoScreen& S) { S.Memo->scrollToBottom(); }},
        {"an append with a selection", [](MemoScreen& S) { S.Add(); }},
        {"a repaint asked of Qt between a pass and its frame",
         [](MemoScreen& S) {
             S.Add();
             S.Memo->repaint();
             S.Add();
         }},
        {"a narrower control", [](MemoScreen& S) { S.Memo->resize(300, 200); }},
        {"an append after the resize", [](MemoScreen& S) { S.Add(); }},
    };
    for (const TStep& Step : Steps) {
        SCOPED_TRACE(Step.Name);
        Step.Do(*this);
        Frames();
        ExpectScreenIsThePicture();
    }
    // Frames painted straight where Qt shows them agree with the picture painted whole
    // into an image, which the first Image() asks for, left of the bar that paints itself.
    const QImage Screen = OnScreen();
    const QImage Picture = Memo->Image().convertToFormat(QImage::Format_RGB32);
    const QRect Content(0, 0, Memo->VertScrollBar()->x(), Memo->height());
    EXPECT_EQ(Screen.copy(Content), Picture.copy(Content));
}

TEST_P(MemoScreen, AFrameAfterAnAppendCopiesOnlyTheNewRowsAndScrollsTheRest) {
    TPaintAreas Areas(*Memo);
    Add(); // one row
    Frames();
    const QRect Asked = Areas.Asked.boundingRect();
    EXPECT_EQ(Areas.Paints, 1);
    EXPECT_LE(Asked.height(), 2 * Memo->LineHeight()) << "the new row and what Qt left of the one it scrolled";
    EXPECT_EQ(Asked.bottom() + 1, Testing::ContentRect(*Memo).Bottom);
    ExpectScreenIsThePicture();
}

TEST_P(MemoScreen, AnImageTallerThanItsRowsShowsInAPaintOfOtherRowsItReaches) {
    QImage Red(12, 5 * Memo->LineHeight(), QImage::Format_RGB32);
    Red.fill(Qt::red);
    const TQtBitmap Tall(Red);
    // A short line, whose image shows inside the control and reaches down over the next rows.
    TZarnLine& Line = Memo->Lines().Items(Memo->Lines().Count() - 3);
    Line.AddPart().SetImage(&Tall);
    Frames();
    ASSERT_GT(Line.Parts(Line.PartCount() - 1).Bounds().Bottom, Line.Bounds().Bottom + Memo->LineHeight());
    const QImage Whole = Painted();
    const int H = Memo->LineHeight();
    for (int Y = 0; Y < Memo->height(); Y += H) {
        SCOPED_TRACE(Y);
        const QRect Strip(0, Y, Memo->width(), std::min(H, Memo->height() - Y));
        EXPECT_EQ(Memo->grab(Strip).toImage().convertToFormat(QImage::Format_RGB32), Whole.copy(Strip));
    }
}

} // namespace
} // namespace Zarn
