// The control on the Qt canvas: what reaches the screen is what the pass painted, and a
// drag highlights, and copies, exactly the glyphs under the pointer.
#include "MemoTestKit.h"

#include "QtCanvas.h"

#include <QClipboard>
#include <QPixmap>

#include <functional>
#include <string>
#include <vector>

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

std::vector<TRect> LineAreas(const TZarnMemo& Memo) {
    std::vector<TRect> Out;
    for (int I = 0; I < Memo.Lines().Count(); ++I) Out.push_back(Memo.Lines().Items(I).Bounds());
    return Out;
}

// A control that paints every pass in full onto an image of the test's: it is handed
// its Qt canvas, so it has no picture of its own to reuse.
class FullPainter {
public:
    explicit FullPainter(QSize Size) : Image(Size, QImage::Format_ARGB32_Premultiplied) {
        Image.fill(Qt::transparent);
        auto Owned = std::make_unique<TQtCanvas>();
        Owned->SetTarget(&Image);
        Owned->SetPalette(QApplication::palette());
        Memo = std::make_unique<TZarnMemo>(nullptr, std::move(Owned));
        Memo->resize(Size);
    }
    QImage Image;
    std::unique_ptr<TZarnMemo> Memo;
};

TEST(MemoReuse, PicturesMadeByMovingLinesEqualFullPasses) {
    struct Row {
        const char* Name;
        TStickText Stick;
        bool Wrap;
        std::function<void(TZarnMemo&, int)> Step;
    };
    const auto Line = [](int I) {
        return "\x02" "n" + std::to_string(I) + "\x02 \x03" + std::to_string(I % 16) + ",1 colour\x0f and \x19" "link\x1a " +
               std::string(std::size_t(I % 7) * 9, 'w');
    };
    const Row Rows[] = {
        {"appending at the bottom", stBottom, false, [&](TZarnMemo& M, int I) { M.Lines().Add(Line(I)); }},
        {"appending wrapped lines", stBottom, true, [&](TZarnMemo& M, int I) { M.Lines().Add(Line(I)); }},
        {"scrolling from the top", stTop, false,
         [&](TZarnMemo& M, int I) {
             M.Lines().Add(Line(I));
             M.SetTopIndex(I % 5 == 0 ? I / 2 : std::max(0, M.TopIndex() - 1));
         }},
        {"deleting and changing lines in view", stTop, true,
         [&](TZarnMemo& M, int I) {
             M.Lines().Add(Line(I));
             if (I % 3 == 0) M.Lines().Delete(M.Lines().Count() / 2);
             if (I % 4 == 0) M.Lines().Items(0).SetFormattedText(Line(I + 1));
         }},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        TZarnMemo Memo;
        Memo.resize(260, 150);
        FullPainter Full(Memo.size());
        for (TZarnMemo* M : {&Memo, Full.Memo.get()}) {
            M->SetStickText(R.Stick);
            if (R.Wrap) M->SetDrawFlags(TDrawFlags{dfWordWrap});
        }
        for (int I = 0; I < 40; ++I) {
            SCOPED_TRACE(I);
            R.Step(Memo, I);
            R.Step(*Full.Memo, I);
            ASSERT_TRUE(Memo.Image() == Full.Image);
            ASSERT_EQ(LineAreas(Memo), LineAreas(*Full.Memo));
        }
    }
}

} // namespace
} // namespace Zarn::Testing
