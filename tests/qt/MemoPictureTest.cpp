// The backing picture holds only what of the control can be seen: a control far larger
// than its window costs a window's worth of pixels and shows what an ordinary one would.
#include "TZarnMemo.h"
#include "ZarnLines.h"

#include <QApplication>
#include <QScreen>
#include <QSet>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace Zarn {
namespace {

constexpr int Huge = 40000;

// Lines of every look, long enough to run past the part of the control compared.
void Fill(TZarnMemo& Memo) {
    Memo.Lines().Clear();
    for (int I = 0; I < 60; ++I)
        Memo.Lines().Add("line " + std::to_string(I) + " \x02" "bold\x02 \x03" "4,8colour\x03 \x1funderline\x1f \x16" +
                         "reverse\x16 and then plain words enough to reach well past the right edge of the view");
}

long long Pixels(const QImage& Image) { return static_cast<long long>(Image.width()) * Image.height(); }

QImage Rgb(const QImage& Image) { return Image.convertToFormat(QImage::Format_RGB32); }

int Colours(const QImage& Image) {
    QSet<QRgb> Seen;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X) Seen.insert(Image.pixel(X, Y));
    return static_cast<int>(Seen.size());
}

// A 40,000 by 40,000 control scrolled in a 400 by 300 window, and an ordinary control of
// the same content whose whole area fits on the screen.
class MemoPicture : public ::testing::Test {
protected:
    void SetUp() override {
        Window.resize(400, 300);
        Area = new QScrollArea(&Window);
        Area->setGeometry(0, 0, 400, 300);
        Memo = new TZarnMemo;
        Memo->resize(Huge, Huge);
        Fill(*Memo);
        Area->setWidget(Memo);
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));

        Ordinary.resize(600, 600);
        Fill(Ordinary);
        ASSERT_EQ(Ordinary.PictureRect(), Ordinary.rect()) << "the ordinary control is backed whole";
    }

    // The window's worth of pixels at the picture's pixel ratio.
    long long WindowPixels() const {
        const qreal Ratio = Memo->Image().devicePixelRatio();
        return static_cast<long long>(Window.width() * Ratio) * static_cast<long long>(Window.height() * Ratio);
    }

    // The viewport shows what the ordinary control shows at the same place of the control.
    void ExpectViewportShowsOrdinary() {
        QApplication::processEvents();
        const QRect Seen(-Memo->pos(), Area->viewport()->size());
        ASSERT_TRUE(Ordinary.rect().contains(Seen)) << "the comparison stays inside the ordinary control";
        const QImage Shown = Rgb(Area->viewport()->grab().toImage());
        const QImage Expected = Rgb(Ordinary.grab(Seen).toImage());
        ASSERT_EQ(Shown.size(), Expected.size());
        EXPECT_GT(Colours(Shown), 3) << "the view shows lines, not only background";
        EXPECT_TRUE(Shown == Expected);
    }

    QWidget Window;
    QScrollArea* Area = nullptr;
    TZarnMemo* Memo = nullptr;
    TZarnMemo Ordinary;
};

TEST_F(MemoPicture, AHugeControlInAWindowIsBackedByNoMoreThanTheWindowsPixels) {
    EXPECT_FALSE(Memo->Image().isNull());
    EXPECT_LE(Pixels(Memo->Image()), WindowPixels());
    EXPECT_EQ(Memo->PictureRect(), QRect(QPoint(0, 0), Area->viewport()->size()));
}

TEST_F(MemoPicture, AHugeControlShowsWhatAnOrdinaryOneShowsInTheSamePlace) { ExpectViewportShowsOrdinary(); }

TEST_F(MemoPicture, ThePictureFollowsTheScrollAreaAndStillShowsTheSame) {
    const QPoint Scrolls[] = {{150, 250}, {0, 100}, {37, 0}};
    for (const QPoint& To : Scrolls) {
        SCOPED_TRACE(testing::Message() << To.x() << "," << To.y());
        Area->horizontalScrollBar()->setValue(To.x());
        Area->verticalScrollBar()->setValue(To.y());
        ASSERT_EQ(Memo->pos(), -To);
        EXPECT_EQ(Memo->PictureRect(), QRect(To, Area->viewport()->size()));
        EXPECT_LE(Pixels(Memo->Image()), WindowPixels());
        ExpectViewportShowsOrdinary();
    }
}

TEST_F(MemoPicture, ThePictureFollowsTheWindowsResize) {
    Window.resize(500, 350);
    Area->setGeometry(0, 0, 500, 350);
    QApplication::processEvents();
    EXPECT_EQ(Memo->PictureRect(), QRect(QPoint(0, 0), Area->viewport()->size()));
    EXPECT_LE(Pixels(Memo->Image()), WindowPixels());
    ExpectViewportShowsOrdinary();
}

TEST(MemoPictureAlone, AHugeControlOfItsOwnIsBackedByNoMoreThanTheScreens) {
    TZarnMemo Memo;
    Memo.resize(Huge, Huge);
    Fill(Memo);
    const QRect Screens = Memo.screen()->virtualGeometry();
    const qreal Ratio = Memo.Image().devicePixelRatio();
    EXPECT_LE(Pixels(Memo.Image()), static_cast<long long>(Screens.width() * Ratio) * (Screens.height() * Ratio));
    EXPECT_EQ(Memo.PictureRect(), Screens.translated(-Memo.geometry().topLeft()) & Memo.rect());
}

} // namespace
} // namespace Zarn
