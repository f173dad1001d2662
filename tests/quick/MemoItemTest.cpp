// The item in a real Qt Quick window, driven by QTest's mouse and key events and by wheel
// events delivered through the window as the platform delivers them.
#include "TZarnMemoItem.h"

#include "IRCTags.h"
#include "TZarnMemo.h"
#include "ZarnAccessibleText.h"
#include "ZarnLine.h"
#include "ZarnLines.h"
#include "ZarnPart.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace Zarn {
namespace {

// Drives a TZarnMemoItem inside a live window and checks what reaches the outside: signals,
// clipboard, scroll position, accessibility tree and pixels. The first fixture builds a fresh
// window and item for each test, and the second adds two known lines and the item's accessible
// interfaces on top. Tests that need positions append their lines, call Image(), and only then
// read part bounds to aim the pointer. The item sits at the window's origin, so its coordinates
// serve as window coordinates too. The last test paints the same lines with a TZarnMemo and
// compares the pictures.
const std::string B(1, ircBold), K(1, ircColor), U(1, ircUnderline), L1(1, ircLinkStart), L2(1, ircLinkEnd);

// The size is given in pixels, not points, so it doesn't depend on the screen's resolution. The
// item and the widget compared in the last test both take this font, without which their pixels
// could not match.
QFont TestFont() {
    QFont F(QStringLiteral("DejaVu Sans"));
    F.setPixelSize(13);
    return F;
}

QPoint Middle(const TRect& R) { return QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); }

// An item filling a window of its own, shown, with its credit line gone.
class MemoItemTest : public ::testing::Test {
protected:
    // The item gets its size, font and empty text before the window is shown, so the first frame
    // is already in the state the tests start from.
    void SetUp() override {
        Window = std::make_unique<QQuickWindow>();
        Window->resize(400, 240);
        Item = new TZarnMemoItem(Window->contentItem());
        Item->setSize(QSizeF(400, 240));
        Item->setFont(TestFont());
        Item->clear();
        Window->show();
        // Nothing is rendered until the window is exposed, so the tests' grabs and pointer events
        // wait for it. A failed assertion here keeps googletest from running the test body at all.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    }

    // The middle of the first part of line I that carries a link.
    QPoint LinkOf(int I) const {
        // Bounds are read from the line as it was last laid out, so the caller must have called
        // Image() since it appended the line.
        const TZarnLine& Line = Item->Lines().Items(I);
        for (int P = 0; P < Line.PartCount(); ++P)
            if (Line.Parts(P).HasLink()) return Middle(Line.Parts(P).Bounds());
        // A function that returns a value can't use ASSERT, so the failure is recorded and the
        // caller goes on with the point (0, 0). Expectations that fail after this message follow
        // from it.
        ADD_FAILURE() << "line " << I << " has no link";
        return {};
    }

    // The window owns its content item, which owns Item as a QObject child. Destroying the window
    // therefore deletes the item, and the tests must not delete it themselves.
    std::unique_ptr<QQuickWindow> Window;
    TZarnMemoItem* Item = nullptr; // a child of the window's content item
};

TEST_F(MemoItemTest, AClickOnALinkDeliversTheLinkAndTheHandShowsOverIt) {
    Item->append(QString::fromStdString("<bob> see " + L1 + "https://example.org/zarn" + L2 + " for more"));
    Item->Image();
    QSignalSpy Links(Item, &TZarnMemoItem::linkClicked);
    QSignalSpy Clicks(Item, &TZarnMemoItem::clicked);
    const QPoint P = LinkOf(0);
    // The hand cursor and hoveredLink are set by pointer movement, so the pointer is moved onto
    // the link and both are checked before any button goes down.
    QTest::mouseMove(Window.get(), P);
    EXPECT_EQ(Item->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(Item->hoveredLink(), QStringLiteral("https://example.org/zarn"));
    QTest::mouseClick(Window.get(), Qt::LeftButton, {}, P);
    ASSERT_EQ(Links.count(), 1);
    EXPECT_EQ(Links.at(0).at(0).toString(), QStringLiteral("https://example.org/zarn"));
    // A click on a link is reported through linkClicked alone; clicked stays silent.
    EXPECT_EQ(Clicks.count(), 0);
    // This point is ten pixels in from the bottom right corner: still inside the item, but off the
    // link, so the cursor must change back without the pointer leaving.
    QTest::mouseMove(Window.get(), QPoint(390, 230));
    EXPECT_EQ(Item->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(MemoItemTest, ALinkClickedWithCtrlHeldOrByADoubleClickIsDeliveredOnlyOnce) {
    Item->append(QString::fromStdString("see " + L1 + "https://example.org" + L2));
    Item->Image();
    QSignalSpy Links(Item, &TZarnMemoItem::linkClicked);
    QTest::mouseClick(Window.get(), Qt::LeftButton, Qt::ControlModifier, LinkOf(0));
    EXPECT_EQ(Links.count(), 0) << "a press with Ctrl delivers nothing";
    // The spy still stands at 0 after the Ctrl click, so the count of 1 below comes from the
    // double click alone. QTest sends it as two presses with a release after each.
    QTest::mouseDClick(Window.get(), Qt::LeftButton, {}, LinkOf(0));
    EXPECT_EQ(Links.count(), 1) << "the first click delivers the link, the second press nothing";
}

TEST_F(MemoItemTest, ADragCopiesWhatItCrossesToTheClipboard) {
    Item->append(QStringLiteral("<ann> hello world"));
    Item->append(QStringLiteral("<bob> second line"));
    Item->Image();
    // The clipboard is shared by the whole process, so text left by another test could otherwise
    // make this one pass.
    QGuiApplication::clipboard()->clear();
    const TRect First = Item->Lines().Items(0).Parts(0).Bounds();
    const TRect Second = Item->Lines().Items(1).Parts(0).Bounds();
    // One pixel inside the left edge of the first line's first character, and below one pixel
    // inside the right edge of the second line's last. The drag thus takes in both lines whole.
    const QPoint From(First.Left + 1, Middle(First).y());
    const QPoint To(Second.Right - 1, Middle(Second).y());
    QTest::mousePress(Window.get(), Qt::LeftButton, {}, From);
    // The pointer stops halfway before it reaches the end, so the selection has to grow over two
    // moves from the place of the press.
    QTest::mouseMove(Window.get(), (From + To) / 2);
    QTest::mouseMove(Window.get(), To);
    QTest::mouseRelease(Window.get(), Qt::LeftButton, {}, To);
    // Copied lines are joined by a carriage return and a line feed, with no break after the last
    // one.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("<ann> hello world\r\n<bob> second line"));
}

TEST_F(MemoItemTest, AWrappedRowStartsWhereTheLinesFirstTabEnded) {
    QSignalSpy Indents(Item, &TZarnMemoItem::wrapIndentChanged);
    QSignalSpy Tabs(Item, &TZarnMemoItem::tabWidthChanged);
    // setProperty returns true only for a declared property that accepts the value, so this also
    // proves the name that QML would bind to. With -1 the indent follows the line's first TAB, as
    // the end of the test shows.
    ASSERT_TRUE(Item->setProperty("wrapIndent", -1));
    ASSERT_TRUE(Item->setProperty("tabWidth", 8));
    EXPECT_EQ(Indents.count(), 1);
    EXPECT_EQ(Tabs.count(), 1);
    Item->setDrawFlags(TZarnMemoItem::WordWrap);
    Item->append(QStringLiteral("<ann>\t") + QString(200, u'm'));
    Item->Image();
    const TZarnPart& Part = Item->Lines().Items(0).Parts(0);
    // Characters count from 1: "<ann>" takes 1 to 5, the TAB is 6 and the first m is 7.
    const TRect Tab = Part.CharRect(6);
    const TRect First = Part.CharRect(1);
    // The walk starts at the first m and stops at the first character whose top differs from the
    // first row's. It needs a second row to end, which 200 letters in a width of 400 pixels
    // ensure.
    int Wrapped = 7;
    while (Part.CharRect(Wrapped).Top == First.Top) ++Wrapped;
    EXPECT_GT(Tab.Right - Tab.Left, Part.CharRect(7).Right - Part.CharRect(7).Left) << "the TAB reaches a stop";
    EXPECT_EQ(Part.CharRect(Wrapped).Left, Tab.Right);
    // The next character stands on the same row, so the indent leaves room for more than one
    // character.
    EXPECT_EQ(Part.CharRect(Wrapped + 1).Top, Part.CharRect(Wrapped).Top);
}

TEST_F(MemoItemTest, ATextDirectionForcesTheOrderOfEveryLine) {
    QSignalSpy Directions(Item, &TZarnMemoItem::textDirectionChanged);
    EXPECT_EQ(Item->textDirection(), TZarnMemoItem::DirectionAuto);
    // "ab", a Hebrew word, "cd": read from the right, "cd" stands at the left edge.
    Item->append(QStringLiteral("ab \u05E9\u05DC\u05D5\u05DD cd"));
    Item->Image();
    // The reference is kept across the change of direction; the second Image() lays the same part
    // out anew, and CharAt then answers from the new order.
    const TZarnPart& Part = Item->Lines().Items(0).Parts(0);
    const int Left = Part.Bounds().Left + 1;
    const int Y = Part.Bounds().Top + 2;
    // The characters count in reading order: "ab " is 1 to 3, the Hebrew word 4 to 7, a space 8,
    // and "cd" 9 and 10. The left edge shows 1 when the line runs from the left, and 9, the c,
    // when it runs from the right.
    EXPECT_EQ(Part.CharAt(Left, Y), 1);
    // The enum value is given by its name, as a string from QML would give it.
    ASSERT_TRUE(Item->setProperty("textDirection", QStringLiteral("DirectionRightToLeft")));
    EXPECT_EQ(Directions.count(), 1);
    Item->Image();
    EXPECT_EQ(Part.CharAt(Left, Y), 9);
}

TEST_F(MemoItemTest, FollowLetsGoOnAScrollUpAndHoldsAgainAtTheBottom) {
    Item->setFollow(true);
    // A hundred lines are far more than 240 pixels can show, so there is something to scroll away
    // from.
    for (int I = 0; I < 100; ++I) Item->append(QStringLiteral("line %1").arg(I));
    Item->Image();
    ASSERT_TRUE(Item->following());
    EXPECT_EQ(Item->Lines().Count() - 1, Item->View().DrawnLast());
    QSignalSpy Following(Item, &TZarnMemoItem::followingChanged);

    // A wheel turn up, delivered through the window.
    const QPointF P(200, 120);
    // An angle delta of 120 is one notch of an ordinary wheel, and positive means away from the
    // user, so up. The event goes to the window, which has to route it to the item under the
    // point.
    QWheelEvent Up(P, Window->mapToGlobal(P), QPoint(), QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QGuiApplication::sendEvent(Window.get(), &Up);
    EXPECT_FALSE(Item->following());
    EXPECT_EQ(Following.count(), 1);
    // Position and size are fractions of the whole text, so their sum is where the view ends;
    // below 1.0 means that something lies under it.
    EXPECT_LT(Item->position() + Item->size(), 1.0);
    Item->append(QStringLiteral("a new line"));
    EXPECT_LT(Item->View().DrawnLast(), Item->Lines().Count() - 1) << "let go, a new line does not pull the view down";

    // Back at the bottom by the keys of the focused item.
    Item->forceActiveFocus();
    // Key events go to the item with active focus, so without the call before this one the window
    // would not pass them on.
    QTest::keyClick(Window.get(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(Item->following());
    // One change for letting go and one for holding again; the line appended in between caused
    // none.
    EXPECT_EQ(Following.count(), 2);
    Item->append(QStringLiteral("one more"));
    EXPECT_EQ(Item->View().DrawnLast(), Item->Lines().Count() - 1);

    // And by the position a ScrollBar writes.
    QTest::keyClick(Window.get(), Qt::Key_PageUp);
    EXPECT_FALSE(Item->following());
    // One minus the size is the highest position at which the view still fits, which is where a
    // ScrollBar dragged to its end leaves it.
    Item->setPosition(1.0 - Item->size());
    EXPECT_TRUE(Item->following());
}

TEST_F(MemoItemTest, ThePositionAndSizeAScrollBarBindsToStayInsideZeroToOne) {
    // With no lines everything is in view, so the handle fills the bar: size 1 and position 0.
    EXPECT_DOUBLE_EQ(Item->size(), 1.0);
    EXPECT_DOUBLE_EQ(Item->position(), 0.0);
    QSignalSpy Position(Item, &TZarnMemoItem::positionChanged);
    for (int I = 0; I < 200; ++I) Item->append(QStringLiteral("line %1").arg(I));
    Item->setPosition(0.5);
    EXPECT_GT(Item->topIndex(), 80);
    EXPECT_LT(Item->topIndex(), 120);
    EXPECT_GT(Position.count(), 0);
    Item->setPosition(5.0);
    // A position past the end is pulled back until the view ends at the last line. The small
    // allowance covers the rounding of the floating-point sum.
    EXPECT_LE(Item->position() + Item->size(), 1.0 + 1e-9);
    Item->setPosition(-1.0);
    EXPECT_EQ(Item->topIndex(), 0);
    EXPECT_GT(Item->size(), 0.0);
    // Less than 0.2 means that fewer than 40 of the 200 lines fit in the view.
    EXPECT_LT(Item->size(), 0.2);
}

TEST_F(MemoItemTest, FindShowsTheNextMatchAndGoesRoundTheEnd) {
    for (const char* Line : {"alpha beta", "gamma", "beta again"}) Item->append(QString::fromLatin1(Line));
    ASSERT_TRUE(Item->find(QStringLiteral("BETA")));
    ASSERT_NE(Item->View().FindMatch(), nullptr);
    EXPECT_EQ(Item->View().FindMatch()->First.Line, 0);
    ASSERT_TRUE(Item->find(QStringLiteral("beta")));
    EXPECT_EQ(Item->View().FindMatch()->First.Line, 2);
    ASSERT_TRUE(Item->find(QStringLiteral("beta")));
    EXPECT_EQ(Item->View().FindMatch()->First.Line, 0) << "round the end";
    ASSERT_TRUE(Item->find(QStringLiteral("beta"), true));
    EXPECT_EQ(Item->View().FindMatch()->First.Line, 2) << "backward, round the start";
    EXPECT_FALSE(Item->find(QStringLiteral("Beta"), false, true));
    // A search that finds nothing also drops the match that was there, so no old match stays
    // marked.
    EXPECT_EQ(Item->View().FindMatch(), nullptr);
}

TEST_F(MemoItemTest, ADoubleClickWithKeepSelectionSelectsAWord) {
    Item->setKeepSelection(true);
    Item->append(QStringLiteral("<ann> hello world"));
    Item->Image();
    const TRect R = Item->Lines().Items(0).Parts(0).Bounds();
    // Ten pixels in from the right edge lies within "world", the last word of the line.
    QTest::mouseDClick(Window.get(), Qt::LeftButton, {}, QPoint(R.Right - 10, Middle(R).y()));
    EXPECT_EQ(Item->selectedText(), QStringLiteral("world"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("world"));
}

TEST_F(MemoItemTest, ScreenReadersReadANamedReadOnlyDocumentWithTheCopyText) {
    Item->setAccessibleName(QStringLiteral("Chat log"));
    // The bold codes around "hi" must not appear in what the screen reader gets; the text expected
    // below has none.
    Item->append(QString::fromStdString("<ann> " + B + "hi" + B));
    Item->append(QStringLiteral("<bob> there"));
    // Qt's accessibility cache owns the interface, so the test only borrows it.
    QAccessibleInterface* Face = QAccessible::queryAccessibleInterface(Item);
    ASSERT_NE(Face, nullptr);
    EXPECT_EQ(Face->role(), QAccessible::Document);
    EXPECT_TRUE(Face->state().readOnly);
    EXPECT_EQ(Face->text(QAccessible::Name), QStringLiteral("Chat log"));
    ASSERT_NE(Face->textInterface(), nullptr);
    EXPECT_EQ(Face->textInterface()->text(0, Face->textInterface()->characterCount()),
              QStringLiteral("<ann> hi\r\n<bob> there"));
}

// The window shows the item's picture as it stands: the frame the passes asked for is
// not lost while the item is hidden, has no size, or moves to another window.
TEST_F(MemoItemTest, LinesAddedWhileHiddenUnsizedOrMovingShowOnceTheItemIsShownAgain) {
    // The window is grabbed before Image() is called, so nothing Image() may do to catch up can
    // help the window show the right thing. Both pictures are put in one format, since images in
    // different formats could compare unequal for alpha alone.
    const auto ShowsItsPicture = [&](QQuickWindow& W) {
        const QImage Shown = W.grabWindow().convertToFormat(QImage::Format_RGB32);
        const QImage Picture = Item->Image().convertToFormat(QImage::Format_RGB32);
        return Shown.copy(0, 0, Picture.width(), Picture.height()) == Picture;
    };
    Item->append(QStringLiteral("first"));
    ASSERT_TRUE(ShowsItsPicture(*Window));
    struct Step {
        const char* Name;
        std::function<void()> Away, Back;
    };
    // Each pair takes the item out of view and brings it back. Clearing the parent item changes
    // only the visual parent; the QObject parent stays, so the item is still owned while it is in
    // no window.
    const Step Steps[] = {
        {"hidden", [&] { Item->setVisible(false); }, [&] { Item->setVisible(true); }},
        {"no size", [&] { Item->setSize(QSizeF(0, 0)); }, [&] { Item->setSize(QSizeF(400, 240)); }},
        {"in no window", [&] { Item->setParentItem(nullptr); }, [&] { Item->setParentItem(Window->contentItem()); }},
    };
    // The number runs on through all steps, so each added line is new and a picture left from an
    // earlier step can't equal the current one.
    int N = 0;
    for (const Step& S : Steps) {
        SCOPED_TRACE(S.Name);
        S.Away();
        for (int I = 0; I < 3; ++I) Item->append(QStringLiteral("added away %1").arg(++N));
        // A frame is rendered while the item is away. An update request used up by that frame
        // would be lost, and the item would come back with its old picture.
        Window->grabWindow();
        S.Back();
        EXPECT_TRUE(ShowsItsPicture(*Window));
        // One more line shows that later updates still reach the window, not just the one made on
        // return.
        Item->append(QStringLiteral("added back %1").arg(++N));
        EXPECT_TRUE(ShowsItsPicture(*Window));
    }
}

// The item reads its text through the widget's keeper: the pieces a screen reader steps
// through, and the text as lines arrive and the cap takes the oldest.
class MemoItemAccessibleTest : public MemoItemTest {
protected:
    void SetUp() override {
        MemoItemTest::SetUp();
        Item->append(QStringLiteral("Hi there. Bye now."));
        Item->append(QStringLiteral("ok"));
        Face = QAccessible::queryAccessibleInterface(Item);
        ASSERT_NE(Face, nullptr);
        Text = Face->textInterface();
        ASSERT_NE(Text, nullptr);
        // "Hi there. Bye now." has 18 characters, its line break 2 and "ok" 2, which makes 22. The
        // offsets in the tests below rest on this sum.
        ASSERT_EQ(Text->characterCount(), 22);
        Keeper = Item->findChild<TAccessibleText*>();
        ASSERT_NE(Keeper, nullptr);
    }

    QAccessibleInterface* Face = nullptr;
    QAccessibleTextInterface* Text = nullptr;
    TAccessibleText* Keeper = nullptr;
};

// The lines shown are the document's children with their links below them, where they
// are on the screen, and a link is pressed as a click would press it.
TEST_F(MemoItemAccessibleTest, LinesShownAreChildrenWithTheirLinksPressedAsAClick) {
    Item->append(QString::fromStdString("see " + L1 + "https://example.org/zarn" + L2 + " now"));
    Item->Image();
    // Two lines come from SetUp and one from this test, all of them in view.
    ASSERT_EQ(Face->childCount(), 3);
    QAccessibleInterface* First = Face->child(0);
    EXPECT_EQ(First->role(), QAccessible::Paragraph);
    EXPECT_EQ(First->text(QAccessible::Name), QStringLiteral("Hi there. Bye now."));
    EXPECT_EQ(First->childCount(), 0);
    EXPECT_EQ(First->parent(), Face);
    EXPECT_EQ(Face->indexOfChild(First), 0);
    const TZarnLine& Line = Item->Lines().Items(2);
    // Accessible rectangles are in screen coordinates, so the item's place in the scene is added
    // to the window's place on the screen.
    const QPoint Origin = Item->mapToScene(QPointF(0, 0)).toPoint() + Window->position();
    const TRect B = Line.Bounds();
    // Right and Bottom lie just past the line, so their differences from Left and Top give the
    // size with nothing added.
    EXPECT_EQ(Face->child(2)->rect(), QRect(Origin + QPoint(B.Left, B.Top), QSize(B.Right - B.Left, B.Bottom - B.Top)));
    EXPECT_EQ(Face->childAt(Origin.x() + B.Left + 1, Origin.y() + B.Top + 1), Face->child(2));
    ASSERT_EQ(Face->child(2)->childCount(), 1);
    QAccessibleInterface* Link = Face->child(2)->child(0);
    EXPECT_EQ(Link->role(), QAccessible::Link);
    EXPECT_EQ(Link->parent(), Face->child(2));
    EXPECT_EQ(Link->text(QAccessible::Name), QStringLiteral("https://example.org/zarn"));
    EXPECT_EQ(Link->text(QAccessible::Description), QStringLiteral("https://example.org/zarn"));
    EXPECT_TRUE(Face->child(2)->rect().contains(Link->rect()));
    EXPECT_EQ(Face->child(2)->indexOfChild(Link), 0);
    EXPECT_EQ(Face->child(2)->childAt(Link->rect().center().x(), Link->rect().center().y()), Link);
    // A point on the line but outside its links yields no child, although the line itself contains
    // it.
    EXPECT_EQ(Face->child(2)->childAt(Origin.x() + B.Left + 1, Origin.y() + B.Top + 1), nullptr) << "\"see\" is no link";
    QSignalSpy Links(Item, &TZarnMemoItem::linkClicked);
    ASSERT_NE(Link->actionInterface(), nullptr);
    Link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(Links.count(), 1);
    EXPECT_EQ(Links.at(0).at(0).toString(), QStringLiteral("https://example.org/zarn"));
    EXPECT_EQ(First->actionInterface(), nullptr) << "a line is not pressed";
    // Link is kept over the clearing on purpose: a screen reader may hold such a pointer too, and
    // must be able to ask it whether it is still valid.
    Item->clear();
    EXPECT_EQ(Face->childCount(), 0);
    EXPECT_FALSE(Link->isValid()) << "a link whose line went is no longer valid";
}

TEST_F(MemoItemAccessibleTest, ThePiecesAtAnOffsetEndAtItsCharacterWordSentenceAndLine) {
    using B = QAccessible::TextBoundaryType;
    // Start is the first character of the piece and End the one after its last. Offsets 18 and 19
    // are the first line's break, 20 and 21 are "ok", and 22 is the end of the text.
    struct Row {
        const char* Name;
        int Offset;
        B Type;
        int Start, End;
    };
    const Row Rows[] = {
        {"the first character", 0, QAccessible::CharBoundary, 0, 1},
        {"a word with what follows up to the next", 3, QAccessible::WordBoundary, 3, 10},
        {"the first sentence with its space", 4, QAccessible::SentenceBoundary, 0, 10},
        {"the line with its break", 5, QAccessible::LineBoundary, 0, 20},
        {"the line break belongs to its line", 19, QAccessible::LineBoundary, 0, 20},
        {"the last line", 20, QAccessible::LineBoundary, 20, 22},
        {"the end stands in the last word", 22, QAccessible::WordBoundary, 20, 22},
        {"no character at the end", 22, QAccessible::CharBoundary, -1, -1},
        {"-1 is the end", -1, QAccessible::LineBoundary, 20, 22},
        {"past the end, nothing", 23, QAccessible::LineBoundary, -1, -1},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        // The outputs start at -2 because -1 is a real answer, meaning no piece; a call that left
        // them unwritten would fail.
        int Start = -2, End = -2;
        const QString Piece = Text->textAtOffset(R.Offset, R.Type, &Start, &End);
        EXPECT_EQ(Start, R.Start);
        EXPECT_EQ(End, R.End);
        EXPECT_EQ(Piece, R.Start < 0 ? QString() : Text->text(R.Start, R.End));
    }
    int Start = -2, End = -2;
    // Offset 20 begins the second line, so the piece before it is the whole first line with its
    // break.
    EXPECT_EQ(Text->textBeforeOffset(20, QAccessible::LineBoundary, &Start, &End),
              QStringLiteral("Hi there. Bye now.\r\n"));
    EXPECT_EQ(Text->textAfterOffset(0, QAccessible::WordBoundary, &Start, &End), QStringLiteral("there. "));
}

TEST_F(MemoItemAccessibleTest, AnAppendIsToldAsTextInsertedAtTheEndAndTheTextFollowsIt) {
    std::vector<std::tuple<int, QString, QString>> Told;
    QObject::connect(Keeper, &TAccessibleText::TextChanged, Keeper,
                     [&](int Position, const QString& Removed, const QString& Inserted) {
                         Told.emplace_back(Position, Removed, Inserted);
                     });
    Item->append(QString::fromStdString("new " + B + "line"));
    // The empty line the list adds first, then its text: each told where it went.
    QString Joined;
    for (const auto& [Position, Removed, Inserted] : Told) {
        EXPECT_TRUE(Removed.isEmpty());
        // Each insertion must start where the text told so far ends. If the break is told first,
        // at 22, the words after it come at 24.
        EXPECT_EQ(Position, 22 + Joined.size());
        Joined += Inserted;
    }
    EXPECT_EQ(Joined, QStringLiteral("\r\nnew line"));
    // The 22 characters from before, 2 for the break and 8 for "new line" make 32; the bold code
    // isn't counted.
    EXPECT_EQ(Text->characterCount(), 32);
    EXPECT_EQ(Face->text(QAccessible::Value), Item->text());
    int Start = -2, End = -2;
    EXPECT_EQ(Text->textAtOffset(-1, QAccessible::LineBoundary, &Start, &End), QStringLiteral("new line"));
    EXPECT_EQ(Start, 24);
}

TEST_F(MemoItemAccessibleTest, AtTheCapTheOldestLineIsToldRemovedAndOffsetsStartAtTheNewFirstLine) {
    while (Item->count() < MaxLines - 1) Item->Lines().Add("x");
    // The list now holds MaxLines - 1 lines, the most it keeps, so the next append must push out
    // the oldest one.
    const QString Before = Face->text(QAccessible::Value);
    std::vector<std::tuple<int, QString, QString>> Told;
    QObject::connect(Keeper, &TAccessibleText::TextChanged, Keeper,
                     [&](int Position, const QString& Removed, const QString& Inserted) {
                         Told.emplace_back(Position, Removed, Inserted);
                     });
    Item->append(QStringLiteral("newest"));
    ASSERT_EQ(Item->count(), MaxLines - 1);
    const QString After = Face->text(QAccessible::Value);
    EXPECT_EQ(After, Item->text());
    // What was told, replayed on the text before, gives the text after.
    QString Replayed = Before;
    // A listener that knows only these messages must end up with the right text. Each one is
    // applied in order, and the text it calls removed must be found at its position at that
    // moment.
    for (const auto& [Position, Removed, Inserted] : Told) {
        EXPECT_EQ(Replayed.mid(Position, Removed.size()), Removed);
        Replayed.replace(Position, Removed.size(), Inserted);
    }
    EXPECT_EQ(Replayed, After);
    // The oldest line goes as one removal at offset 0 together with its break; otherwise an empty
    // line would stay at the top.
    EXPECT_NE(std::find(Told.begin(), Told.end(), std::make_tuple(0, QStringLiteral("Hi there. Bye now.\r\n"), QString())),
              Told.end());
    int Start = -2, End = -2;
    EXPECT_EQ(Text->textAtOffset(0, QAccessible::LineBoundary, &Start, &End), QStringLiteral("ok\r\n"));
    EXPECT_EQ(Text->textAtOffset(-1, QAccessible::LineBoundary, &Start, &End), QStringLiteral("newest"));
    EXPECT_EQ(End, After.size());
}

TEST_F(MemoItemAccessibleTest, ACharacterShownIsBoxedOnScreenAndFoundAgainAtItsCentre) {
    Item->Image();
    const QRect Box = Text->characterRect(1);
    ASSERT_FALSE(Box.isEmpty());
    const QRect First = Text->characterRect(0);
    EXPECT_EQ(Box.top(), First.top());
    // QRect::right() is the last column inside the box, so the next character begins one further
    // on.
    EXPECT_EQ(Box.left(), First.right() + 1);
    EXPECT_TRUE(Face->rect().contains(Box));
    EXPECT_EQ(Text->offsetAtPoint(Box.center()), 1);
    // Offset 19 is the second half of the first line's break, which takes up no room on the row.
    EXPECT_EQ(Text->characterRect(19), QRect()) << "a line break has no box";
}

// The item and the widget paint the same lines in the same font and size; the widget's
// bar is hidden, as the item's lives outside it. Tolerance: none, every pixel alike.
TEST_F(MemoItemTest, ThePictureOfAFewLinesEqualsTheWidgetsPixelForPixel) {
    const std::string Lines[] = {
        "<ann> " + B + "hello" + B + ", this is " + K + "4,2coloured" + K + " text",
        "<bob> see " + L1 + "https://example.org" + L2 + " for " + U + "more" + U,
        K + "3,8green on yellow" + K + " and plain",
        "a line long enough to be wrapped at the right edge of the control, and then some more words",
    };
    TZarnMemo Memo;
    Memo.setFont(TestFont());
    // Without its bar the widget has the same width for text as the item, so the long last line
    // wraps at the same place in both.
    Memo.SetScrollBarVert(false);
    Memo.resize(400, 240);
    Memo.SetDrawFlags(TDrawFlags{dfWordWrap});
    Memo.Lines().Clear();
    Item->setDrawFlags(TZarnMemoItem::WordWrap);
    for (const std::string& Line : Lines) {
        Memo.Lines().Add(Line);
        Item->append(QString::fromStdString(Line));
    }
    Memo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Memo));
    // If the fonts had come out differently the rows would stand at different heights, so this
    // fails first with a clearer reason than unequal pictures.
    ASSERT_EQ(Item->lineHeight(), Memo.LineHeight());

    const QImage Widget = Memo.Image().convertToFormat(QImage::Format_RGB32);
    const QImage Picture = Item->Image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(Picture.size(), Widget.size());
    // Two blank pictures would be equal as well, so the number of distinct colours has to show
    // that the lines were really painted.
    QSet<QRgb> Colours;
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X) Colours.insert(Picture.pixel(X, Y));
    ASSERT_GT(Colours.size(), 8) << "the lines are painted, in their colours";
    EXPECT_TRUE(Picture == Widget) << "the item's picture differs from the widget's";

    // And as the window shows it, through the scene graph.
    Window->update();
    const QImage Shown = Window->grabWindow().convertToFormat(QImage::Format_RGB32);
    const QImage Grabbed = Memo.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The sizes must agree before the loop, as it reads both images at the same coordinates.
    ASSERT_EQ(Shown.size(), Grabbed.size());
    // Each unequal pair adds one, so a failure tells how far apart the two are, which a plain
    // comparison would not.
    int Differ = 0;
    for (int Y = 0; Y < Shown.height(); ++Y)
        for (int X = 0; X < Shown.width(); ++X) Differ += Shown.pixel(X, Y) != Grabbed.pixel(X, Y);
    EXPECT_EQ(Differ, 0) << "pixels that differ on screen";
}

} // namespace
} // namespace Zarn
