// The Qt-style access beside the control's own API: change signals of every property, the
// colours as QColor, the size hints and the slots.
#include "MemoTestKit.h"

#include <QClipboard>
#include <QMetaProperty>
#include <QSignalSpy>

using namespace Zarn;
using namespace Zarn::Testing;

namespace {

// The tests write to the control through setters, Qt properties, slots or mouse events, then
// compare the getters and the signals caught by a QSignalSpy with what was written. A spy is
// created after the lines or values a test needs first, so its count covers only the step under
// test. Most tests use the Memo that the fixture holds; the font test builds its own control to
// get real font heights.
class MemoQtApi : public MemoFixture {};

} // namespace

TEST_F(MemoQtApi, EveryPropertyOfTheControlHasAChangeSignal) {
    const QMetaObject& Meta = TZarnMemo::staticMetaObject;
    // Starting at propertyOffset leaves out what QWidget and QObject declare, since some of those
    // properties have no change signal.
    for (int I = Meta.propertyOffset(); I < Meta.propertyCount(); ++I) {
        SCOPED_TRACE(Meta.property(I).name());
        EXPECT_TRUE(Meta.property(I).hasNotifySignal());
    }
}

TEST_F(MemoQtApi, AChangedValueIsToldOnceAndAnEqualOneNotAtAll) {
    struct Row {
        const char* Name;
        QVariant Value;
    };
    // A value has to differ from what the control holds when its row runs, or the first write
    // gives no signal. The rows share one control, so earlier writes still count: backgroundColor
    // writes 0x030201 over the 0x102030 that Color left.
    const Row Rows[] = {
        {"Color", 0x102030u},
        {"FontColor", 0x405060u},
        {"BorderStyle", QVariant::fromValue(TZarnMemo::bsNone)},
        {"LineHeight", 20},
        {"DrawFlags", QVariant::fromValue(TZarnMemo::DrawFlagSet(TZarnMemo::dfWordWrap))},
        {"StickText", QVariant::fromValue(TZarnMemo::stBottom)},
        {"DetectLinks", true},
        {"ModernCodes", true},
        {"ScrollBarVert", false},
        {"backgroundColor", QColor(1, 2, 3)},
        {"textColor", QColor(4, 5, 6)},
    };
    for (int I = 0; I < 5; ++I) Memo->Lines().Add("line");
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        const QMetaProperty Property = Memo->metaObject()->property(Memo->metaObject()->indexOfProperty(R.Name));
        QSignalSpy Spy(Memo.get(), Property.notifySignal());
        // An unknown name gives index -1, hence an invalid property and signal, and the test stops
        // here.
        ASSERT_TRUE(Spy.isValid());
        ASSERT_TRUE(Memo->setProperty(R.Name, R.Value));
        ASSERT_EQ(Spy.count(), 1);
        if (Property.notifySignal().parameterCount() == 1) {
            // The signal is compared with the value read back, not with R.Value, so the two need
            // not have the same type. Signals without a parameter are only counted.
            EXPECT_EQ(Spy.at(0).at(0), Memo->property(R.Name));
        }
        Memo->setProperty(R.Name, R.Value);
        EXPECT_EQ(Spy.count(), 1);
    }
}

TEST_F(MemoQtApi, ParentFontIsToldWhenAFontIsSetAndWhenItFollowsTheParentAgain) {
    // Three writes give two signals: bold turns ParentFont off, italic finds it off already, and
    // SetParentFont(true) turns it on again.
    QSignalSpy Spy(Memo.get(), &TZarnMemo::parentFontChanged);
    QFont F = Memo->font();
    F.setBold(true);
    Memo->setFont(F);
    F.setItalic(true);
    Memo->setFont(F);
    Memo->SetParentFont(true);
    ASSERT_EQ(Spy.count(), 2);
    EXPECT_FALSE(Spy.at(0).at(0).toBool());
    EXPECT_TRUE(Spy.at(1).at(0).toBool());
}

TEST_F(MemoQtApi, TopIndexTellsEveryMoveTheVerticalBarMakes) {
    for (int I = 0; I < 40; ++I) Memo->Lines().Add("line");
    QSignalSpy Spy(Memo.get(), &TZarnMemo::topIndexChanged);
    // The bar is moved directly, not through the memo, and clamps to its range, so the forty lines
    // must leave room for a value of 3.
    Memo->VertScrollBar()->setValue(3);
    ASSERT_EQ(Spy.count(), 1);
    EXPECT_EQ(Spy.at(0).at(0).toInt(), 3);
}

TEST_F(MemoQtApi, ARowHeightRaisedBackWithinTheWriteIsNoChange) {
    QSignalSpy Spy(Memo.get(), &TZarnMemo::lineHeightChanged);
    // The 5 is below the text height, so the setter raises it to TextHigh, the height held before.
    // Change is judged on the raised value.
    Memo->SetLineHeight(5);
    EXPECT_EQ(Memo->LineHeight(), TextHigh);
    EXPECT_EQ(Spy.count(), 0);
}

TEST(MemoQtApiFont, TheControlsOwnLineHeightRaiseIsToldWithTheRaisedValue) {
    TZarnMemo Memo;
    QSignalSpy Spy(&Memo, &TZarnMemo::lineHeightChanged);
    const int Before = Memo.LineHeight();
    QFont Big = Memo.font();
    // A font of three times the old line height, 48 pixels for a height of 16, cannot fit the old
    // rows and forces the raise.
    Big.setPixelSize(3 * Before);
    Memo.setFont(Big);
    ASSERT_GT(Memo.LineHeight(), Before);
    ASSERT_EQ(Spy.count(), 1);
    EXPECT_EQ(Spy.at(0).at(0).toInt(), Memo.LineHeight());
}

TEST_F(MemoQtApi, ColoursReadAsQColorWithSystemColoursFromThePalette) {
    EXPECT_EQ(Memo->backgroundColor(), Memo->palette().color(QPalette::Base));
    EXPECT_EQ(Memo->textColor(), Memo->palette().color(QPalette::Text));
    Memo->setBackgroundColor(QColor(0x11, 0x22, 0x33));
    // Color keeps red in the lowest byte, so 0x11, 0x22, 0x33 is stored as 0x332211.
    EXPECT_EQ(Memo->Color(), 0x332211u);
    EXPECT_EQ(Memo->backgroundColor(), QColor(0x11, 0x22, 0x33));
    Memo->setBackgroundColor(QColor());
    EXPECT_EQ(Memo->Color(), 0x332211u) << "an invalid colour is ignored";
    Memo->SetFontColor(clNavy);
    EXPECT_EQ(Memo->textColor(), QColor(0, 0, 0x80));
}

TEST_F(MemoQtApi, SizeHintsHoldTheFrameTheBarAndRows) {
    const QSize Least = Memo->minimumSizeHint();
    const QSize Wish = Memo->sizeHint();
    // The comparison is strict: beyond the bar and 10 pixels for the two sides, some width must
    // remain for text.
    EXPECT_GT(Least.width(), Memo->VertScrollBar()->sizeHint().width() + 2 * (2 + 3));
    EXPECT_GE(Least.height(), Memo->LineHeight() + 2 * (2 + 4));
    EXPECT_GT(Wish.width(), Least.width());
    // The wished height has room for nine more rows than the least one, 144 pixels at a line
    // height of 16.
    EXPECT_GE(Wish.height(), Least.height() + 9 * Memo->LineHeight());
    Memo->SetScrollBarVert(false);
    EXPECT_LT(Memo->minimumSizeHint().width(), Least.width());
}

TEST_F(MemoQtApi, SlotsAppendUtf8ClearScrollToTheBottomAndCopy) {
    Memo->appendLine(QString::fromUtf8("caf\u00E9 \x02ok"));
    ASSERT_EQ(Memo->Lines().Count(), 1);
    // The \x02 code ends the first part, so Parts(0) holds the text before it, with the accented
    // letter as two UTF-8 bytes.
    EXPECT_EQ(Memo->Lines().Items(0).Parts(0).Text(), "caf\xC3\xA9 ");

    for (int I = 0; I < 40; ++I) Memo->appendLine(QStringLiteral("line %1").arg(I));
    Memo->scrollToBottom();
    // Without this check the next two would also pass on a bar that cannot move, where value and
    // maximum are both 0.
    EXPECT_GT(Memo->VertScrollBar()->maximum(), 0);
    EXPECT_EQ(Memo->VertScrollBar()->value(), Memo->VertScrollBar()->maximum());
    EXPECT_EQ(Memo->TopIndex(), Memo->VertScrollBar()->maximum());

    Memo->clear();
    EXPECT_EQ(Memo->Lines().Count(), 0);
    Memo->appendLine(QStringLiteral("one"));
    Memo->appendLine(QStringLiteral("two"));
    Memo->copyAll();
    // Lines are joined by CR LF, with none after the last.
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "one\r\ntwo");
}

TEST_F(MemoQtApi, MouseSignalsCarryThePoint) {
    QSignalSpy Moves(Memo.get(), &TZarnMemo::mouseMoved);
    QSignalSpy Releases(Memo.get(), &TZarnMemo::mouseReleased);
    // The three events use different points, so a signal that carried the point of another event
    // would fail.
    Move(*Memo, QPoint(40, 30), Qt::NoButton);
    Press(*Memo, QPoint(41, 31));
    Release(*Memo, QPoint(42, 32));
    ASSERT_EQ(Moves.count(), 1);
    EXPECT_EQ(Moves.at(0).at(2).toPoint(), QPoint(40, 30));
    ASSERT_EQ(Releases.count(), 1);
    EXPECT_EQ(Releases.at(0).at(3).toPoint(), QPoint(42, 32));
}
