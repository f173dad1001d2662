// The control's scroll bar: its range, value and signals as QScrollBar's, its repaint
// left to the frame and left out when the frame would show the same bar.
#include "MemoTestKit.h"
#include "ZarnScrollBar.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace Zarn {
namespace {

using namespace Testing;

// Counts the paint events a widget receives.
class TPaints : public QObject {
public:
    explicit TPaints(QWidget& W) { W.installEventFilter(this); }
    int Count = 0;
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Paint) ++Count;
        return QObject::eventFilter(Watched, Event);
    }
};

// A bar of 0..100 in a shown window, its first frames done.
class ScrollBarFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Window.resize(60, 300);
        Bar->setGeometry(20, 0, 16, 300);
        Bar->setRange(0, 100);
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
        Settle();
    }
    static void Settle() {
        for (int I = 0; I < 3; ++I) QApplication::processEvents();
    }

    QWidget Window;
    TZarnScrollBar* Bar = new TZarnScrollBar(Qt::Vertical, &Window);
};

TEST_F(ScrollBarFixture, ValueAndRangeChangesSignalAtOnceButPaintOnlyAtTheFrame) {
    const QImage Before = Bar->grab().toImage();
    TPaints Paints(*Bar);
    QSignalSpy Values(Bar, &QScrollBar::valueChanged);
    Bar->setValue(50);
    Bar->setValue(60);
    Bar->setMaximum(55); // pulls the value down, and says so at once
    EXPECT_EQ(Bar->value(), 55);
    ASSERT_EQ(Values.count(), 3);
    EXPECT_EQ(Values.at(2).at(0).toInt(), 55);
    EXPECT_EQ(Paints.Count, 0) << "nothing painted before the frame";
    Settle();
    EXPECT_EQ(Paints.Count, 1) << "one repaint for the moved thumb, at the frame";
    EXPECT_NE(Bar->grab().toImage(), Before);
}

TEST_F(ScrollBarFixture, ARangeAndValueThatCameBackWithinAFrameRepaintNothing) {
    Bar->setValue(40);
    Settle();
    TPaints Paints(*Bar);
    const int Styled = Bar->StyledPaints();
    Bar->setMaximum(1000);
    Bar->setValue(900);
    Bar->setValue(40);
    Bar->setMaximum(100);
    Settle();
    EXPECT_EQ(Paints.Count, 0);
    EXPECT_EQ(Bar->StyledPaints(), Styled);
}

TEST_F(ScrollBarFixture, AMoveTooSmallToShiftTheThumbRepaintsNothing) {
    Bar->setRange(0, 100000);
    Bar->setValue(50000);
    Settle();
    TPaints Paints(*Bar);
    Bar->setValue(50001);
    Settle();
    EXPECT_EQ(Paints.Count, 0);
}

TEST_F(ScrollBarFixture, TheBarLooksAsAPlainScrollBarInTheSameState) {
    // Away from the corner where the offscreen pointer rests, which would hover it.
    QScrollBar Plain(Qt::Vertical, &Window);
    Plain.setGeometry(40, 0, 16, 300);
    Plain.show();
    const int States[][2] = {{100, 0}, {100, 30}, {100, 100}, {0, 0}, {5000, 2500}};
    for (const auto& S : States) {
        SCOPED_TRACE(std::to_string(S[0]) + "/" + std::to_string(S[1]));
        for (QScrollBar* B : {static_cast<QScrollBar*>(Bar), &Plain}) {
            B->setRange(0, S[0]);
            B->setValue(S[1]);
        }
        Settle();
        // The opaque bar grabs without an alpha channel.
        EXPECT_EQ(Bar->grab().toImage().convertToFormat(QImage::Format_RGB32),
                  Plain.grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
}

TEST_F(ScrollBarFixture, TheBarPaintsItsWholeAreaItself) {
    EXPECT_TRUE(Bar->testAttribute(Qt::WA_OpaquePaintEvent));
    QPalette Red = Window.palette();
    Red.setColor(QPalette::Window, Qt::red);
    Window.setPalette(Red);
    Window.setAutoFillBackground(true);
    Bar->setPalette(QPalette());
    Settle();
    const QImage Shown = Window.grab(Bar->geometry()).toImage();
    for (int Y = 0; Y < Shown.height(); ++Y)
        for (int X = 0; X < Shown.width(); ++X) ASSERT_NE(Shown.pixel(X, Y), qRgb(255, 0, 0)) << X << "," << Y;
}

TEST(ScrollBarSize, AHugeBarIsStyledEachTimeInsteadOfKeptAsAPicture) {
    // A bar a million pixels tall would be a picture of 64 MB; it is styled as a plain bar.
    TZarnScrollBar Bar(Qt::Vertical);
    QScrollBar Plain(Qt::Vertical);
    for (QScrollBar* B : {static_cast<QScrollBar*>(&Bar), &Plain}) {
        B->resize(16, 1000000);
        B->setRange(0, 100);
        B->setValue(0);
    }
    auto Top = [](QWidget& W) {
        QImage Image(16, 300, QImage::Format_RGB32);
        W.render(&Image, QPoint(), QRegion(0, 0, 16, 300));
        return Image;
    };
    const int Styled = Bar.StyledPaints();
    const QImage First = Top(Bar);
    EXPECT_EQ(Top(Bar), First);
    EXPECT_EQ(Bar.StyledPaints(), Styled + 2);
    EXPECT_EQ(First, Top(Plain));
}

// The control full to the line cap, sticking to the bottom: an appended line takes the
// bar's range up and back within one pass, and its value stays at the end.
TEST_F(MemoFixture, AnAppendAtTheLineCapRepaintsTheControlButDoesNotStyleTheBarAgain) {
    Memo->SetStickText(stBottom);
    for (int I = 0; I < MaxLines; ++I) Memo->Lines().Add("line " + std::to_string(I));
    Memo->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Memo.get()));
    for (int I = 0; I < 3; ++I) QApplication::processEvents();
    auto* Bar = qobject_cast<TZarnScrollBar*>(Memo->VertScrollBar());
    ASSERT_NE(Bar, nullptr);
    const int Maximum = Bar->maximum();
    ASSERT_GT(Maximum, 0);
    TPaints MemoPaints(*Memo);
    QSignalSpy Ranges(Bar, &QScrollBar::rangeChanged);
    const int Styled = Bar->StyledPaints();

    Memo->Lines().Add("one more");
    EXPECT_GE(Ranges.count(), 2) << "the range went up for the empty line and back at the cap";
    QApplication::processEvents();

    EXPECT_EQ(MemoPaints.Count, 1);
    EXPECT_EQ(Bar->maximum(), Maximum);
    EXPECT_EQ(Bar->value(), Maximum);
    EXPECT_EQ(Bar->StyledPaints(), Styled);
}

} // namespace
} // namespace Zarn
