// Hover, links, clicks, the drag selection and its copy, driven by real Qt pointer
// events on the deterministic canvas.
#include "MemoTestKit.h"

#include "ZarnCredit.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QSignalSpy>
#include <QUrl>

#include <string>
#include <vector>

namespace Zarn::Testing {
namespace {

// Takes what the desktop would open.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Opened;
public slots:
    void open(const QUrl& Url) { Opened.push_back(Url); }
};

// Row 0: a link, then plain text; row 1: two links side by side; row 2: plain text.
class MemoPointer : public MemoFixture {
protected:
    void SetUp() override {
        MemoFixture::SetUp();
        Memo->Lines().Add("\x19link\x1a plain");
        Memo->Lines().Add("\x19one\x1a\x19two\x1a");
        Memo->Lines().Add("abcdefgh");
        Memo->SetOnLinkClick([this](TObject*, const std::string& Link) { Log.push_back("link " + Link); });
        Memo->SetOnClick([this](TObject*) { Log.push_back("click"); });
        Memo->SetOnDblClick([this](TObject*) { Log.push_back("dblclick"); });
        Memo->SetOnMouseDown([this](TObject*, Qt::MouseButton, TShiftState, int X, int Y) {
            Log.push_back("down " + std::to_string(X) + "," + std::to_string(Y) +
                          (Memo->HoverPart() ? " on " + Memo->HoverPart()->Text() : std::string()));
        });
        Memo->SetOnMouseUp([this](TObject*, Qt::MouseButton, TShiftState, int, int) { Log.push_back("up"); });
        Memo->SetOnMouseIn([this](TObject*) { Log.push_back("in"); });
        Memo->SetOnMouseOut([this](TObject*) { Log.push_back("out"); });
        QApplication::clipboard()->setText("before");
    }

    Qt::CursorShape Shape() const { return Memo->cursor().shape(); }
    QString Clip() const { return QApplication::clipboard()->text(); }
    QPoint Empty() const { return QPoint(C().Right - 2, C().Top + 1); }

    std::vector<std::string> Log;
};

TEST_F(MemoPointer, HoverOverALinkShowsTheHandAndLeavingItRestoresTheArrow) {
    Move(*Memo, At(0, 2), Qt::NoButton);
    EXPECT_EQ(Shape(), Qt::PointingHandCursor);
    ASSERT_NE(Memo->HoverPart(), nullptr);
    EXPECT_EQ(Memo->HoverPart()->Text(), "link");
    Move(*Memo, At(0, 7), Qt::NoButton);
    EXPECT_EQ(Shape(), Qt::ArrowCursor);
    EXPECT_EQ(Memo->HoverPart()->Text(), " plain");
}

TEST_F(MemoPointer, MovingFromOneLinkStraightOntoAnotherKeepsTheHand) {
    Move(*Memo, At(1, 2), Qt::NoButton);
    Move(*Memo, At(1, 5), Qt::NoButton);
    EXPECT_EQ(Memo->HoverPart()->Text(), "two");
    EXPECT_EQ(Shape(), Qt::PointingHandCursor);
}

TEST_F(MemoPointer, MovingOntoEmptySpaceOfTheLineClearsTheHoverPart) {
    Move(*Memo, At(0, 2), Qt::NoButton);
    Move(*Memo, At(0, 30), Qt::NoButton);
    EXPECT_EQ(Memo->HoverPart(), nullptr);
    EXPECT_EQ(Shape(), Qt::ArrowCursor);
}

TEST_F(MemoPointer, EnteringAndLeavingMoveToTheOriginThenFireInAndOut) {
    std::vector<std::string> Moves;
    Memo->SetOnMouseMove([&](TObject*, TShiftState Shift, int X, int Y) {
        Log.push_back("move " + std::to_string(X) + "," + std::to_string(Y) + (Shift.Buttons ? " held" : ""));
    });
    Move(*Memo, At(0, 2), Qt::NoButton);
    Log.clear();
    Enter(*Memo, At(0, 2));
    EXPECT_EQ(Memo->HoverPart(), nullptr);
    EXPECT_EQ(Shape(), Qt::ArrowCursor);
    Move(*Memo, At(0, 2), Qt::NoButton);
    Leave(*Memo);
    EXPECT_EQ(Memo->HoverPart(), nullptr);
    EXPECT_EQ(Shape(), Qt::ArrowCursor);
    const std::string Point = std::to_string(At(0, 2).x()) + "," + std::to_string(At(0, 2).y());
    EXPECT_EQ(Log, (std::vector<std::string>{"move 0,0", "in", "move " + Point, "move 0,0", "out"}));
}

TEST_F(MemoPointer, ClickOnALinkDeliversItAndNoClick) {
    QSignalSpy Links(Memo.get(), &TZarnMemo::linkClicked);
    Click(*Memo, At(0, 2));
    const std::string Down = "down " + std::to_string(At(0, 2).x()) + "," + std::to_string(At(0, 2).y()) + " on link";
    EXPECT_EQ(Log, (std::vector<std::string>{Down, "link link", "up"}));
    ASSERT_EQ(Links.count(), 1);
    EXPECT_EQ(Links.at(0).at(0).toString(), "link");
    EXPECT_EQ(Clip(), "before");
}

TEST_F(MemoPointer, ClickOnALinkWithoutAHandlerDoesNothing) {
    Memo->SetOnLinkClick({});
    Click(*Memo, At(0, 2));
    EXPECT_EQ(Log.size(), 2u) << "down and up only";
}

TEST_F(MemoPointer, CreditLinkGoesToTheShellAndOtherCaseToTheHost) {
    LinkCatcher Catcher;
    QDesktopServices::setUrlHandler("mailto", &Catcher, "open");
    Memo->Lines().Clear();
    Memo->Lines().Add("\x19" + std::string(CreditLink) + "\x1a");
    std::string Upper(CreditLink);
    Upper[0] = 'M';
    Memo->Lines().Add("\x19" + Upper + "\x1a");
    Click(*Memo, At(0, 2));
    Click(*Memo, At(1, 2));
    QDesktopServices::unsetUrlHandler("mailto");
    ASSERT_EQ(Catcher.Opened.size(), 1);
    EXPECT_EQ(Catcher.Opened[0].toString().toStdString(), std::string(CreditLink));
    EXPECT_EQ(Log[2], "down " + std::to_string(At(1, 2).x()) + "," + std::to_string(At(1, 2).y()) + " on " + Upper);
    EXPECT_EQ(Log[3], "link " + Upper);
    EXPECT_EQ(Log.size(), 5u);
}

TEST_F(MemoPointer, ClickOnAPartWithoutALinkFiresOnClickOnce) {
    QSignalSpy Clicks(Memo.get(), &TZarnMemo::clicked);
    Click(*Memo, At(2, 3));
    EXPECT_EQ(Log[1], "click");
    EXPECT_EQ(Log.size(), 3u);
    EXPECT_EQ(Clicks.count(), 1);
}

TEST_F(MemoPointer, ClickOnEmptySpaceFiresNoClick) {
    Click(*Memo, Empty());
    EXPECT_EQ(Log.size(), 2u);
    EXPECT_EQ(Log[1], "up");
}

TEST_F(MemoPointer, ModifiedPressDeliversNothingButPaintsAndFiresMouseDown) {
    for (Qt::KeyboardModifier Mod : {Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier}) {
        SCOPED_TRACE(Mod);
        Log.clear();
        const int Passes = Canvas->Passes;
        Press(*Memo, At(0, 2), Qt::LeftButton, Mod);
        EXPECT_EQ(Canvas->Passes, Passes + 1);
        Release(*Memo, At(0, 2), Qt::LeftButton, Mod);
        ASSERT_EQ(Log.size(), 2u);
        EXPECT_EQ(Log[1], "up");
    }
}

TEST_F(MemoPointer, DoubleClickDeliversTheLinkOnceAndFiresOnDblClick) {
    QSignalSpy Doubles(Memo.get(), &TZarnMemo::doubleClicked);
    Click(*Memo, At(0, 2));
    DoublePress(*Memo, At(0, 2));
    Release(*Memo, At(0, 2));
    std::vector<std::string> Kinds;
    for (const std::string& S : Log) Kinds.push_back(S.substr(0, S.find(' ')));
    EXPECT_EQ(Kinds, (std::vector<std::string>{"down", "link", "up", "dblclick", "down", "up"}));
    EXPECT_EQ(Doubles.count(), 1);
}

TEST_F(MemoPointer, PressAndOnePixelMoveCopiesInsteadOfClicking) {
    Press(*Memo, At(2, 3));
    Move(*Memo, At(2, 3) + QPoint(1, 0));
    Release(*Memo, At(2, 3) + QPoint(1, 0));
    EXPECT_EQ(Clip(), "c");
    EXPECT_EQ(Log.size(), 2u) << "no link and no click";
}

TEST_F(MemoPointer, PressThenReleaseOutsideFiresOnClickFromMouseUp) {
    Press(*Memo, At(0, 2));
    Release(*Memo, QPoint(-10, -10));
    ASSERT_EQ(Log.size(), 3u);
    EXPECT_EQ(Log[1], "click");
    EXPECT_EQ(Log[2], "up");
}

TEST_F(MemoPointer, PressOnALinkReleasedOverEmptySpaceIsAPlainClick) {
    Press(*Memo, At(0, 2));
    Move(*Memo, Empty());
    Release(*Memo, Empty());
    ASSERT_EQ(Log.size(), 3u);
    EXPECT_EQ(Log[1], "click");
    EXPECT_EQ(Clip(), "before");
}

TEST_F(MemoPointer, RightPressSetsTheHoverBeforeOnMouseDownAndStartsNothing) {
    QSignalSpy Presses(Memo.get(), &TZarnMemo::mousePressed);
    Press(*Memo, At(2, 3), Qt::RightButton);
    Move(*Memo, At(2, 5), Qt::RightButton);
    Release(*Memo, At(2, 5), Qt::RightButton);
    EXPECT_EQ(Log[0].substr(Log[0].find(" on ")), " on abcdefgh");
    EXPECT_EQ(Log.size(), 2u);
    EXPECT_EQ(Presses.count(), 1);
    EXPECT_EQ(Presses.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(Presses.at(0).at(3).toPoint(), At(2, 3));
    EXPECT_EQ(Clip(), "before");
}

TEST_F(MemoPointer, DragCopiesExactlyTheCharactersCrossed) {
    struct Row {
        const char* Name;
        QPoint From;
        QPoint To;
        const char* Copied;
    };
    const Row Rows[] = {
        {"within a part", At(2, 3), At(2, 5), "cde"},
        {"backwards within a part", At(2, 5), At(2, 3), "cde"},
        {"across lines", At(1, 5), At(2, 2), "wo\r\nab"},
        {"upwards across lines", At(2, 2), At(1, 5), "wo\r\nab"},
        {"across parts", At(0, 3), At(0, 6), "nk p"},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        Press(*Memo, R.From);
        Move(*Memo, R.To);
        Release(*Memo, R.To);
        EXPECT_EQ(Clip().toStdString(), R.Copied);
    }
}

TEST_F(MemoPointer, DragEndingOverEmptySpaceCopiesUpToTheLastPartCrossed) {
    Press(*Memo, At(2, 2));
    Move(*Memo, At(2, 4));
    Move(*Memo, Empty());
    Release(*Memo, Empty());
    EXPECT_EQ(Clip(), "bcd");
}

TEST_F(MemoPointer, DragHighlightsWhiteOnBlackAndTheReleaseErasesIt) {
    Press(*Memo, At(2, 2));
    Canvas->Ops.clear();
    Move(*Memo, At(2, 4));
    std::vector<std::string> Highlighted;
    for (const TCanvasOp& Op : Canvas->TextOps())
        if (Op.BrushColor == clBlack && Op.FontColor == clWhite) Highlighted.push_back(Op.Text);
    EXPECT_EQ(Highlighted, std::vector<std::string>{"bcd"});
    EXPECT_TRUE(Memo->Selection().FSelecting);

    Canvas->Ops.clear();
    Release(*Memo, At(2, 4));
    EXPECT_FALSE(Memo->Selection().FSelecting);
    ASSERT_FALSE(Canvas->Ops.empty());
    for (const TCanvasOp& Op : Canvas->TextOps()) EXPECT_NE(Op.BrushColor, clBlack) << Op.Text;
}

TEST_F(MemoPointer, AReleaseWithoutAPressDoesNothing) {
    Release(*Memo, At(0, 2));
    EXPECT_EQ(Log, std::vector<std::string>{"up"});
    EXPECT_EQ(Clip(), "before");
}

TEST_F(MemoPointer, OnlyTheLinesTheLastPassDrewAreHit) {
    Memo->Lines().Clear();
    for (int I = 0; I < 40; ++I) Memo->Lines().Add("\x19" "l" + std::to_string(I) + "\x1a");
    Memo->SetTopIndex(5);
    Memo->SetTopIndex(0); // lines below the view keep the areas of the first scroll
    const int LastRow = (C().Bottom - C().Top) / Memo->LineHeight();
    Click(*Memo, At(LastRow - 1, 1));
    EXPECT_EQ(Log[1], "link l" + std::to_string(LastRow - 1));
}

} // namespace
} // namespace Zarn::Testing

#include "MemoPointerTest.moc"
