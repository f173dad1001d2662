// Every pass leaves a settled picture: the rows it shows and the areas it records are
// those the next pass would give, whatever changed the lines' heights in between.
#include "MemoTestKit.h"

#include "TextLayout.h"

#include <QImage>

#include <string>
#include <vector>

namespace Zarn::Testing {
namespace {

// The recorded area of every line the control holds.
std::vector<TRect> Areas(const TZarnMemo& Memo) {
    std::vector<TRect> Out;
    for (int I = 0; I < Memo.Lines().Count(); ++I) Out.push_back(Memo.Lines().Items(I).Bounds());
    return Out;
}

// Lines placed bottom-up sit edge to edge above the content's bottom, each a whole
// number of rows high.
void ExpectStackedFromTheBottom(const TZarnMemo& Memo) {
    const TRect C = ContentRect(Memo);
    int Bottom = C.Bottom;
    for (int I = Memo.Lines().Count() - 1; I >= 0 && Bottom > C.Top; --I) {
        SCOPED_TRACE(I);
        const TRect& B = Memo.Lines().Items(I).Bounds();
        EXPECT_EQ(B.Bottom, Bottom);
        EXPECT_GT(B.Bottom - B.Top, 0);
        EXPECT_EQ((B.Bottom - B.Top) % Memo.LineHeight(), 0);
        Bottom = B.Top;
    }
}

// A pass run with no input in between changes nothing the last one recorded.
void ExpectSettled(TZarnMemo& Memo) {
    const std::vector<TRect> Before = Areas(Memo);
    Memo.Paint();
    EXPECT_EQ(Areas(Memo), Before) << "the next pass moved lines";
}

class MemoSettled : public MemoFixture {
protected:
    void SetUp() override {
        MemoFixture::SetUp();
        Memo->SetStickText(stBottom);
        Memo->SetDrawFlags(TDrawFlags{dfWordWrap});
    }
    // Text that wraps over Rows rows of the content rectangle.
    std::string Wrapping(int Rows) const {
        const int PerRow = (C().Right - C().Left) / Advance;
        return std::string(std::size_t(PerRow * (Rows - 1) + PerRow / 2), 'w');
    }
};

TEST_F(MemoSettled, AWrappedLineAppendedAtTheBottomIsWholeInViewAfterTheOneAdd) {
    Memo->Lines().Add("first");
    Canvas->Ops.clear();
    Memo->Lines().Add(Wrapping(3));
    const TZarnLine& Line = Memo->Lines().Items(1);
    const int Row = Memo->LineHeight();
    EXPECT_EQ(Line.Bounds().Bottom, C().Bottom);
    EXPECT_EQ(Line.Bounds().Top, C().Bottom - 3 * Row);
    ExpectStackedFromTheBottom(*Memo);

    // The last paint of each row of the new line lies inside the content, at that row.
    std::vector<int> RowTops;
    for (const TCanvasOp& Op : Canvas->TextOps())
        if (Op.Text[0] == 'w') RowTops.push_back(Op.Y);
    ASSERT_GE(RowTops.size(), 3u);
    const std::vector<int> Last(RowTops.end() - 3, RowTops.end());
    EXPECT_EQ(Last, (std::vector<int>{C().Bottom - 3 * Row, C().Bottom - 2 * Row, C().Bottom - Row}));

    const TPoint InLastRow{C().Left + 2, C().Bottom - 2};
    EXPECT_TRUE(PointInArea(InLastRow, Line.Bounds(), Line.DrawLineHeight(), Line.DrawClip()));
    Move(*Memo, QPoint(InLastRow.X, InLastRow.Y), Qt::NoButton);
    ASSERT_NE(Memo->HoverPart(), nullptr);
    EXPECT_EQ(Memo->HoverPart()->Text()[0], 'w');
    ExpectSettled(*Memo);
}

TEST_F(MemoSettled, ResizingInSingleStepsKeepsWrappedLinesEdgeToEdge) {
    Memo->show();
    Memo->resize(770, 331);
    for (int I = 0; I < 12; ++I) Memo->Lines().Add(std::to_string(I) + " " + Wrapping(1 + I % 3));
    for (int Width : {1500, 770, 1500, 770}) {
        SCOPED_TRACE(Width);
        Memo->resize(Width, 331);
        ExpectStackedFromTheBottom(*Memo);
        ExpectSettled(*Memo);
    }
}

TEST_F(MemoSettled, ALineHeightWrittenFromCodeShowsItsSpacingAtOnce) {
    for (int I = 0; I < 12; ++I) Memo->Lines().Add(std::to_string(I) + " " + Wrapping(1 + I % 2));
    for (int Height : {20, 30, 40, 25}) {
        SCOPED_TRACE(Height);
        Memo->SetLineHeight(Height);
        ASSERT_EQ(Memo->LineHeight(), Height);
        ExpectStackedFromTheBottom(*Memo);
        ExpectSettled(*Memo);
    }
}

TEST_F(MemoSettled, TopDownPassesToo) {
    Memo->SetStickText(stTop);
    for (int I = 0; I < 12; ++I) Memo->Lines().Add(Wrapping(1 + I % 3));
    for (int Height : {20, 30, 40, 25}) {
        SCOPED_TRACE(Height);
        Memo->SetLineHeight(Height);
        for (int I = 1; I < Memo->Lines().Count(); ++I) {
            if (Memo->Lines().Items(I - 1).Bounds().Bottom <= C().Bottom) {
                EXPECT_EQ(Memo->Lines().Items(I).Bounds().Top, Memo->Lines().Items(I - 1).Bounds().Bottom) << I;
            }
        }
        ExpectSettled(*Memo);
    }
}

TEST_F(MemoSettled, ATallerTextRaisesTheLineHeightForTheRowsOfTheSamePass) {
    for (int I = 0; I < 6; ++I) Memo->Lines().Add(Wrapping(1 + I % 2));
    Canvas->SetTextHeightValue(21);
    Memo->Paint();
    EXPECT_EQ(Memo->LineHeight(), 21);
    ExpectStackedFromTheBottom(*Memo);
    ExpectSettled(*Memo);
}

// On the Qt canvas, where fonts and pixels are real.
class MemoSettledPixels : public ::testing::Test {
protected:
    void SetUp() override {
        Memo.resize(400, 200);
        Memo.SetStickText(stBottom);
        Memo.SetDrawFlags(TDrawFlags{dfWordWrap});
        Memo.Lines().Clear();
        // Fewer lines than rows, so that no change of height moves the bar, whose own
        // passes would hide a stale one.
        for (int I = 0; I < 3; ++I)
            Memo.Lines().Add(std::to_string(I) + std::string(std::size_t(20 + 25 * I), 'x') + " end");
    }
    TZarnMemo Memo;
};

TEST_F(MemoSettledPixels, ALeftPressAfterLineHeightChangesRepaintsNothingDifferently) {
    for (int Height : {20, 30, 40, 25}) Memo.SetLineHeight(Height);
    const QImage Before = Memo.Image().copy();
    const TRect& Pressed = Memo.Lines().Items(Memo.Lines().Count() - 1).Bounds();
    Press(Memo, QPoint(Pressed.Left + 3, Pressed.Top + 3));
    EXPECT_TRUE(Memo.Image() == Before) << "the press's pass painted over a settled picture";
    Release(Memo, QPoint(Pressed.Left + 3, Pressed.Top + 3));
}

TEST_F(MemoSettledPixels, ALargerFontShowsItsRaisedLineHeightAtOnce) {
    const int Old = Memo.LineHeight();
    QFont Big = Memo.font();
    Big.setPixelSize(3 * Old);
    Memo.setFont(Big);
    ASSERT_GT(Memo.LineHeight(), Old);
    EXPECT_EQ(Memo.LineHeight(), Memo.Canvas().TextHeight(HeightSample));
    ExpectStackedFromTheBottom(Memo);
    ExpectSettled(Memo);
}

TEST_F(MemoSettledPixels, TheColumnBesideTheBarShowsTheBackgroundAfterNarrowing) {
    Memo.show();
    Memo.SetColor(0x00FF00);
    for (int Width : {390, 371, 350}) {
        SCOPED_TRACE(Width);
        Memo.resize(Width, 200);
        const QImage& Image = Memo.Image();
        const qreal Ratio = Image.devicePixelRatio();
        const int X = int((Memo.VertScrollBar()->x() - 1) * Ratio);
        for (int Y = 0; Y < Image.height(); Y += 7)
            ASSERT_EQ(Image.pixel(X, Y), qRgb(0, 0xFF, 0)) << Y;
    }
}

} // namespace
} // namespace Zarn::Testing
