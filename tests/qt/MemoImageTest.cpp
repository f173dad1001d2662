// The control on the Qt canvas: what reaches the screen is what the pass painted, and a
// drag highlights, and copies, exactly the glyphs under the pointer.
#include "MemoTestKit.h"

#include <QClipboard>
#include <QPixmap>

#include <string>

namespace Zarn::Testing {
namespace {

// Share of the pixels of a logical rectangle of the image that are nearly black.
double DarkShare(const QImage& Image, const TRect& R) {
    const qreal Ratio = Image.devicePixelRatio();
    int Dark = 0, All = 0;
    for (int Y = int(R.Top * Ratio); Y < int(R.Bottom * Ratio); ++Y)
        for (int X = int(R.Left * Ratio); X < int(R.Right * Ratio); ++X, ++All)
            if (qGray(Image.pixel(X, Y)) < 40) ++Dark;
    return All ? double(Dark) / All : 0;
}

class MemoImage : public ::testing::Test {
protected:
    void SetUp() override {
        Memo.resize(400, 120);
        Memo.Lines().Clear();
        Memo.Lines().Add(Text);
        Band = TextHigh();
    }
    int TextHigh() { return Memo.Canvas().TextHeight(HeightSample); }
    // Left edge of character Char (1-based) of the first line, as the pass placed it.
    int Left(int Char) { return ContentRect(Memo).Left + Memo.Canvas().TextWidth(Text.substr(0, Char - 1)); }
    QPoint Middle(int Char) { return QPoint((Left(Char) + Left(Char + 1)) / 2, ContentRect(Memo).Top + Band / 2); }
    TRect Glyph(int Char) {
        const int Top = ContentRect(Memo).Top;
        return TRect{Left(Char), Top, Left(Char + 1), Top + Band};
    }

    const std::string Text = "abcdefghij";
    TZarnMemo Memo;
    int Band = 0;
};

TEST_F(MemoImage, TheScreenShowsWhatThePassPainted) {
    // Left of the scroll bar, which paints itself.
    const QRect Area(0, 0, Memo.VertScrollBar()->x(), Memo.height());
    const QImage Shown = Memo.grab(Area).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qreal Ratio = Memo.Image().devicePixelRatio();
    const QImage Painted = Memo.Image()
                               .copy(QRect(QPoint(0, 0), QSizeF(QSizeF(Area.size()) * Ratio).toSize()))
                               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(Shown.size(), Painted.size());
    EXPECT_TRUE(Shown == Painted);
}

TEST_F(MemoImage, ADragHighlightsAndCopiesExactlyTheGlyphsUnderThePointer) {
    ASSERT_GT(Left(2), Left(1)) << "the font has width";
    Press(Memo, Middle(3));
    Move(Memo, Middle(6));
    const QImage During = Memo.grab().toImage();
    for (int Char = 1; Char <= int(Text.size()); ++Char) {
        SCOPED_TRACE(Char);
        const double Share = DarkShare(During, Glyph(Char));
        if (Char >= 3 && Char <= 6)
            EXPECT_GT(Share, 0.5);
        else
            EXPECT_LT(Share, 0.5);
    }
    Release(Memo, Middle(6));
    EXPECT_EQ(QApplication::clipboard()->text(), "cdef");
    const QImage After = Memo.grab().toImage();
    for (int Char = 3; Char <= 6; ++Char) EXPECT_LT(DarkShare(After, Glyph(Char)), 0.5) << Char;
}

} // namespace
} // namespace Zarn::Testing
