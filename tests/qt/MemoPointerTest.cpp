// Hover, links, clicks, the drag selection and its copy, driven by real Qt pointer
// events on the deterministic canvas.
#include "MemoTestKit.h"

#include "ZarnCredit.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <string>
#include <vector>

namespace Zarn::Testing {
namespace {

// Takes what the desktop would open.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    // Filled while the handler below is registered, in the order the links are opened.
    QList<QUrl> Opened;
public slots:
    // Qt calls this slot by its name, the text given to setUrlHandler, so renaming it breaks the
    // link test at run time and not at compile time.
    void open(const QUrl& Url) { Opened.push_back(Url); }
};

// Row 0: a link, then plain text; row 1: two links side by side; row 2: plain text.
class MemoPointer : public MemoFixture {
protected:
    // The base SetUp runs first because Memo must exist before lines and handlers are added. Every
    // handler appends to the one Log, so a test can check the order of events across kinds and not
    // only their number.
    void SetUp() override {
        MemoFixture::SetUp();
        // \x19 and \x1a enclose a link and take up no column. Columns count from 1, so At(0, 2) is
        // the i of "link" and At(0, 7) the l of " plain".
        Memo->Lines().Add("\x19link\x1a plain");
        Memo->Lines().Add("\x19one\x1a\x19two\x1a");
        Memo->Lines().Add("abcdefgh");
        Memo->SetOnLinkClick([this](TObject*, const std::string& Link) { Log.push_back("link " + Link); });
        Memo->SetOnClick([this](TObject*) { Log.push_back("click"); });
        Memo->SetOnDblClick([this](TObject*) { Log.push_back("dblclick"); });
        Memo->SetOnMouseDown([this](TObject*, Qt::MouseButton, TShiftState, int X, int Y) {
            // The hovered part's text is logged from inside the handler, which shows that the
            // hover is already up to date when mouse down fires.
            Log.push_back("down " + std::to_string(X) + "," + std::to_string(Y) +
                          (Memo->HoverPart() ? " on " + Memo->HoverPart()->Text() : std::string()));
        });
        Memo->SetOnMouseUp([this](TObject*, Qt::MouseButton, TShiftState, int, int) { Log.push_back("up"); });
        Memo->SetOnMouseIn([this](TObject*) { Log.push_back("in"); });
        Memo->SetOnMouseOut([this](TObject*) { Log.push_back("out"); });
        // A known text on the clipboard lets a test tell that nothing was copied: it must still
        // read "before".
        QApplication::clipboard()->setText("before");
    }

    Qt::CursorShape Shape() const { return Memo->cursor().shape(); }
    QString Clip() const { return QApplication::clipboard()->text(); }
    // Two pixels inside the right edge at the height of row 0, beyond the end of its short text.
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

// Column 2 lies in "one" and column 5 in "two", with no plain text between them. The hover part
// has to change although the cursor stays the same.
TEST_F(MemoPointer, MovingFromOneLinkStraightOntoAnotherKeepsTheHand) {
    Move(*Memo, At(1, 2), Qt::NoButton);
    Move(*Memo, At(1, 5), Qt::NoButton);
    EXPECT_EQ(Memo->HoverPart()->Text(), "two");
    EXPECT_EQ(Shape(), Qt::PointingHandCursor);
}

TEST_F(MemoPointer, MovingOntoEmptySpaceOfTheLineClearsTheHoverPart) {
    Move(*Memo, At(0, 2), Qt::NoButton);
    // Row 0 has ten visible characters, so column 30 is still on the line but on no part.
    Move(*Memo, At(0, 30), Qt::NoButton);
    EXPECT_EQ(Memo->HoverPart(), nullptr);
    EXPECT_EQ(Shape(), Qt::ArrowCursor);
}

TEST_F(MemoPointer, EnteringAndLeavingMoveToTheOriginThenFireInAndOut) {
    std::vector<std::string> Moves;
    Memo->SetOnMouseMove([&](TObject*, TShiftState Shift, int X, int Y) {
        Log.push_back("move " + std::to_string(X) + "," + std::to_string(Y) + (Shift.Buttons ? " held" : ""));
    });
    // Puts the hover on the link first, so that the enter below has a part and a hand cursor to
    // clear.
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
    // Both enter and leave send a move to 0,0 ahead of their own event. None of the moves ends in
    // " held", so they report no mouse button.
    EXPECT_EQ(Log, (std::vector<std::string>{"move 0,0", "in", "move " + Point, "move 0,0", "out"}));
}

// The link is delivered between mouse down and mouse up, and takes the place of the click. The
// signal carries the same text as the handler.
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
    // An empty handler removes the one set in SetUp. The press must not fall back to a plain
    // click, which would make a third entry.
    Memo->SetOnLinkClick({});
    Click(*Memo, At(0, 2));
    EXPECT_EQ(Log.size(), 2u) << "down and up only";
}

// The match with CreditLink is case-sensitive. The first click logs only down and up, as the link
// goes to the desktop; the second logs down, link and up. That makes five entries, with the second
// click's down at index 2 and its link at index 3.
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
    // Qt keeps a pointer to Catcher, so the handler is removed before the first ASSERT, which
    // could leave the test early and destroy Catcher while it is still registered.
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

// The press hits no part, so there is neither a link nor a click to deliver, only down and up.
TEST_F(MemoPointer, ClickOnEmptySpaceFiresNoClick) {
    Click(*Memo, Empty());
    EXPECT_EQ(Log.size(), 2u);
    EXPECT_EQ(Log[1], "up");
}

TEST_F(MemoPointer, ModifiedPressDeliversNothingButPaintsAndFiresMouseDown) {
    for (Qt::KeyboardModifier Mod : {Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier}) {
        SCOPED_TRACE(Mod);
        Log.clear();
        // The count is taken before each press, since passes add up over the loop. A modified
        // press still paints exactly once, even though its release delivers no link.
        const int Passes = Canvas->Passes;
        Press(*Memo, At(0, 2), Qt::LeftButton, Mod);
        EXPECT_EQ(Canvas->Passes, Passes + 1);
        Release(*Memo, At(0, 2), Qt::LeftButton, Mod);
        ASSERT_EQ(Log.size(), 2u);
        EXPECT_EQ(Log[1], "up");
    }
}

TEST_F(MemoPointer, OnlyTheLeftButtonDoubleClicks) {
    QSignalSpy Doubles(Memo.get(), &TZarnMemo::doubleClicked);
    // Each button goes through the full sequence Qt sends for a double click: press, release,
    // double-click event, release.
    for (Qt::MouseButton Button : {Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(Button);
        Press(*Memo, At(2, 3), Button);
        Release(*Memo, At(2, 3), Button);
        DoublePress(*Memo, At(2, 3), Button);
        Release(*Memo, At(2, 3), Button);
    }
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "dblclick"), 0);
    EXPECT_EQ(Doubles.count(), 0);
}

// The bar is a widget of its own, so the pointer can leave the content while it is still inside
// the control. Entering the bar must count as leaving the content, or the link would keep its
// hover and hand.
TEST_F(MemoPointer, MovingFromALinkOntoTheScrollBarLeavesTheContent) {
    Move(*Memo, At(0, 2), Qt::NoButton);
    ASSERT_EQ(Shape(), Qt::PointingHandCursor);
    Log.clear();
    QScrollBar& Bar = *Memo->VertScrollBar();
    const QPoint OnBar(Bar.width() / 2, Bar.height() / 2);
    Enter(Bar, OnBar);
    EXPECT_EQ(Memo->HoverPart(), nullptr);
    EXPECT_EQ(Shape(), Qt::ArrowCursor);
    EXPECT_EQ(Bar.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(Log, std::vector<std::string>{"out"});
    // Back onto the content, the pointer enters it again; leaving the control from
    // there leaves once.
    Move(*Memo, At(0, 2), Qt::NoButton);
    // No enter event was sent to the control here: the move alone has to produce the "in". The
    // later leave then gives one "out", not a second one for the bar.
    EXPECT_EQ(Shape(), Qt::PointingHandCursor);
    Leave(*Memo);
    EXPECT_EQ(Log, (std::vector<std::string>{"out", "in", "out"}));
}

// Qt sends the second press as a double-click event. It fires dblclick and then down, and its
// release delivers no second link.
TEST_F(MemoPointer, DoubleClickDeliversTheLinkOnceAndFiresOnDblClick) {
    QSignalSpy Doubles(Memo.get(), &TZarnMemo::doubleClicked);
    Click(*Memo, At(0, 2));
    DoublePress(*Memo, At(0, 2));
    Release(*Memo, At(0, 2));
    std::vector<std::string> Kinds;
    // Keeps only the word before the first space. For an entry without a space, find returns npos
    // and substr keeps it whole.
    for (const std::string& S : Log) Kinds.push_back(S.substr(0, S.find(' ')));
    EXPECT_EQ(Kinds, (std::vector<std::string>{"down", "link", "up", "dblclick", "down", "up"}));
    EXPECT_EQ(Doubles.count(), 1);
}

// The distance is the sum of the horizontal and vertical movement. The last row stays one short of
// it: with a distance of 10 the shake is (5, 4), 9 in all. Such a press still delivers its link or
// click on release and leaves the clipboard alone.
TEST_F(MemoPointer, APressThatMovesLessThanTheDragDistanceIsAClickAndCopiesNothing) {
    const int Distance = QApplication::startDragDistance();
    ASSERT_GE(Distance, 2) << "the platform's drag distance leaves room for a shaking hand";
    struct Row {
        const char* Name;
        QPoint At;
        QPoint Shake;
        const char* Delivered;
    };
    const Row Rows[] = {
        {"one pixel on a link", At(0, 2), QPoint(1, 0), "link link"},
        {"one pixel on plain text", At(2, 3), QPoint(0, 1), "click"},
        {"just short of the distance", At(2, 3), QPoint(Distance / 2, Distance - 1 - Distance / 2), "click"},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        Log.clear();
        Press(*Memo, R.At);
        Move(*Memo, R.At + R.Shake);
        EXPECT_FALSE(Memo->Selection().FSelecting);
        Release(*Memo, R.At + R.Shake);
        ASSERT_EQ(Log.size(), 3u);
        EXPECT_EQ(Log[1], R.Delivered);
        EXPECT_EQ(Clip(), "before");
    }
}

TEST_F(MemoPointer, AOneCharacterDragOfTheDragDistanceCopiesIt) {
    const int Distance = QApplication::startDragDistance();
    // The top left pixel of the third character of row 2, the c. BottomRight is the last pixel of
    // the same cell, so the drag is as long as it can be without touching a neighbour.
    const QPoint TopLeft(C().Left + 2 * Advance, C().Top + 2 * Memo->LineHeight());
    const QPoint BottomRight = TopLeft + QPoint(Advance - 1, TextHigh - 1);
    // If the cell were smaller than the drag distance, the gesture would be a click and the test
    // would prove nothing.
    ASSERT_GE(Advance - 1 + TextHigh - 1, Distance) << "the character is big enough to drag across";
    Press(*Memo, TopLeft);
    Move(*Memo, BottomRight);
    Release(*Memo, BottomRight);
    EXPECT_EQ(Clip(), "c");
    EXPECT_EQ(Log.size(), 2u) << "no link and no click";
}

// No move comes between press and release, so no drag starts. Because the release is off the link,
// the press ends as a plain click and the link is not delivered.
TEST_F(MemoPointer, PressThenReleaseOutsideFiresOnClickFromMouseUp) {
    Press(*Memo, At(0, 2));
    Release(*Memo, QPoint(-10, -10));
    ASSERT_EQ(Log.size(), 3u);
    EXPECT_EQ(Log[1], "click");
    EXPECT_EQ(Log[2], "up");
}

// The drag starts on the i of "link" and ends past the text of the same row, so it takes
// everything from the i on, across both parts. A drag that began on a link does not open it.
TEST_F(MemoPointer, PressOnALinkDraggedBesideTheLineCopiesToTheLineEndAndClicksNothing) {
    Press(*Memo, At(0, 2));
    Move(*Memo, Empty());
    Release(*Memo, Empty());
    ASSERT_EQ(Log.size(), 2u) << "down and up only";
    EXPECT_EQ(Clip(), "ink plain");
}

// With the left button this movement would select and copy "cde". The right button reports its
// press and release, but starts no selection and leaves the clipboard as it was.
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

// Both end characters are included, and the direction makes no difference. Lines are joined by
// \r\n, and link codes are left out: columns 5 and 6 of "onetwo" and columns 1 and 2 of the next
// row give "wo\r\nab".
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

// An end off the text is moved to a place in it. Left of a line means its first character, and
// right of it means after its last. Below the last line the horizontal position is ignored: a
// press under column 3 starts after the h, so dragging to column 6 copies "fgh".
TEST_F(MemoPointer, DragEndsFollowTheNearestCharacterOffTheText) {
    const int Distance = QApplication::startDragDistance();
    const auto Beside = [this](int Row) { return QPoint(C().Right - 2, At(Row, 1).y()); };
    // Three rows are filled, so five line heights down is well below the last of them.
    const int Below = C().Top + 5 * Memo->LineHeight();
    struct Row {
        const char* Name;
        QPoint From;
        std::vector<QPoint> Moves;
        const char* Copied;
    };
    const Row Rows[] = {
        {"ending beside a line: up to its end", At(2, 2), {At(2, 4), Beside(2)}, "bcdefgh"},
        {"ending below the last line: up to its end", At(2, 2), {QPoint(At(2, 1).x(), Below)}, "bcdefgh"},
        {"ending outside the control below", At(1, 2), {QPoint(At(1, 2).x(), Memo->height() + 40)}, "netwo\r\nabcdefgh"},
        {"ending outside the control on the left", At(2, 6), {QPoint(-30, At(2, 1).y())}, "abcdef"},
        {"starting beside a short line: after its end", Beside(0), {At(1, 2)}, "\r\non"},
        {"starting below the last line: after its end", QPoint(At(2, 3).x(), Below), {At(2, 6)}, "fgh"},
        {"starting left of the text: its first character", QPoint(C().Left - 2, At(2, 1).y()),
         {At(2, 3) + QPoint(Distance, 0)}, "abcd"},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        Press(*Memo, R.From);
        for (const QPoint& P : R.Moves) Move(*Memo, P);
        Release(*Memo, R.Moves.back());
        EXPECT_EQ(Clip().toStdString(), R.Copied);
    }
}

// The pointer stays still after one move, so the further scrolling has to come from a timer. The
// start stays with line2 even when that line has scrolled out of view.
TEST_F(MemoPointer, ADragHeldBelowTheContentScrollsALineAtATimeAndTheEndFollows) {
    Memo->Lines().Clear();
    for (int I = 0; I < 40; ++I) Memo->Lines().Add("line" + std::to_string(I));
    QSignalSpy Scrolls(Memo.get(), &TZarnMemo::scrollVert);
    Press(*Memo, At(2, 1));
    Move(*Memo, QPoint(At(2, 1).x(), Memo->height() + 20));
    // Whole rows only. The partly shown row below them is the one where the selection ends.
    const int Rows = (C().Bottom - C().Top) / Memo->LineHeight();
    ASSERT_GT((C().Bottom - C().Top) % Memo->LineHeight(), 0) << "a row shows in part at the bottom";
    // At 50 ms a line this is about six steps. The bounds of 3 and 8 leave room for a slow or
    // uneven timer.
    QTest::qWait(330);
    const int Top = Memo->TopIndex();
    EXPECT_GE(Top, 3);
    EXPECT_LE(Top, 8) << "one line per 50 ms";
    EXPECT_EQ(Memo->VertScrollBar()->value(), Top);
    Release(*Memo, QPoint(At(2, 1).x(), Memo->height() + 20));
    // Down to the first character of the row at the content's bottom edge.
    const QString LastShown = "line" + QString::number(Top + Rows - 1);
    EXPECT_TRUE(Clip().startsWith("line2\r\nline3")) << Clip().toStdString();
    EXPECT_TRUE(Clip().endsWith(LastShown + "\r\nl")) << Clip().toStdString();
    EXPECT_GE(Scrolls.count(), 3);
    // Long enough for two more steps if the timer were still running.
    QTest::qWait(120);
    EXPECT_EQ(Memo->TopIndex(), Top) << "the release stops the scrolling";
}

// The text sticks to the bottom with its last line in view. Holding the drag above the content
// extends the selection to the top edge but leaves the scroll bar at its maximum.
TEST_F(MemoPointer, ADragHeldAboveTheContentAtTheBottomDoesNotScroll) {
    Memo->Lines().Clear();
    for (int I = 0; I < 40; ++I) Memo->Lines().Add("line" + std::to_string(I));
    Memo->SetStickText(stBottom);
    // The press position comes from the last line's own bounds, as the rows are laid out from the
    // bottom here.
    const TRect& Last = Memo->Lines().Items(39).Bounds();
    const QPoint From(C().Left + Advance / 2, Last.Top + TextHigh / 2);
    Press(*Memo, From);
    Move(*Memo, QPoint(From.x(), -30));
    QTest::qWait(150);
    EXPECT_EQ(Memo->VertScrollBar()->value(), Memo->VertScrollBar()->maximum());
    Release(*Memo, QPoint(From.x(), -30));
    // From the line shown, in part, at the content's top edge down to the press.
    int First = 39;
    while (Memo->Lines().Items(First).Bounds().Top > C().Top) --First;
    EXPECT_TRUE(Clip().startsWith("line" + QString::number(First) + "\r\n")) << Clip().toStdString();
    EXPECT_TRUE(Clip().endsWith("\r\nl")) << Clip().toStdString();
}

TEST_F(MemoPointer, ADragStartingInTheGapOfATallRowStartsAtTheTextAboveIt) {
    Memo->SetLineHeight(30);
    // Fifteen pixels lower is still inside the 30-pixel row but under its text. The start must be
    // the c above that point, not a character of another row.
    Press(*Memo, At(2, 3) + QPoint(0, 15));
    Move(*Memo, At(2, 6));
    Release(*Memo, At(2, 6));
    EXPECT_EQ(Clip(), "cdef");
}

TEST_F(MemoPointer, DragHighlightsWhiteOnBlackAndTheReleaseErasesIt) {
    Press(*Memo, At(2, 2));
    // Drops what the press painted, so the operations checked below come from the move alone.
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
    // Without this check the loop below would also pass if the release painted nothing and left
    // the highlight on the screen.
    ASSERT_FALSE(Canvas->Ops.empty());
    for (const TCanvasOp& Op : Canvas->TextOps()) EXPECT_NE(Op.BrushColor, clBlack) << Op.Text;
}

// The handler still hears the release, but without a press there is no link or click to deliver
// and nothing to copy.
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
