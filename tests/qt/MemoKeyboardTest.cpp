// The keyboard of a control a host gave focus, through real Qt key and focus events:
// scrolling, stFollow let go and held again, the copy key against a window's shortcut,
// and the focus frame that shows only when the focus came from the keyboard.
#include "MemoTestKit.h"

#include <QAction>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <string>
#include <vector>

namespace Zarn::Testing {
namespace {

class MemoKeyboard : public MemoFixture {
protected:
    void SetUp() override {
        MemoFixture::SetUp();
        // Far more lines than the 14 rows that fit, so there is room to scroll by pages as well as
        // by lines.
        for (int I = 0; I < 40; ++I) Memo->Lines().Add("line " + std::to_string(I));
    }

    // Whether the control took the key, or left it to its parent.
    bool Key(Qt::Key K, Qt::KeyboardModifiers Mods = {}) {
        // A key event starts out accepted, so a false result means the control gave it up. It is
        // sent straight to the control, which therefore needs no focus or active window here.
        QKeyEvent Event(QEvent::KeyPress, K, Mods);
        QApplication::sendEvent(Memo.get(), &Event);
        return Event.isAccepted();
    }

    // Integer division drops a row that is only partly visible; a page is counted in whole rows.
    int Rows() const { return (C().Bottom - C().Top) / Memo->LineHeight(); }
};

TEST_F(MemoKeyboard, TakesNoFocusUnlessTheHostGivesIt) { EXPECT_EQ(Memo->focusPolicy(), Qt::NoFocus); }

TEST_F(MemoKeyboard, KeysScrollByALineAPageOfWholeRowsAndToEitherEnd) {
    const int Page = Rows();
    // The bar's range ends at the line count less one less the whole rows: 40 - 1 - 14 = 25.
    const int Max = 39 - Page;
    ASSERT_EQ(Page, 14) << "the fixture's content holds 14 whole rows";
    ASSERT_EQ(Memo->VertScrollBar()->maximum(), Max);
    struct Row {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Mods;
        int Top;
    };
    const Row Rows[] = {
        {"down a line", Qt::Key_Down, {}, 1},
        {"down another", Qt::Key_Down, {}, 2},
        {"down a page", Qt::Key_PageDown, {}, 2 + Page},
        {"down a page, held at the end", Qt::Key_PageDown, {}, Max},
        {"down a line at the end", Qt::Key_Down, {}, Max},
        {"up a line", Qt::Key_Up, {}, Max - 1},
        {"up a page", Qt::Key_PageUp, {}, Max - 1 - Page},
        {"up a page, held at the start", Qt::Key_PageUp, {}, 0},
        {"to the last line", Qt::Key_End, Qt::ControlModifier, Max},
        {"to the first line", Qt::Key_Home, Qt::ControlModifier, 0},
        {"the keypad's arrow", Qt::Key_Down, Qt::KeypadModifier, 1},
    };
    // The cases run on one control and each starts where the last one stopped, so their order
    // matters. From 2 a page goes to 16; the next would reach 30 and is held at 25. One line up
    // gives 24, a page up 10, and another page stops at 0 instead of -4.
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        EXPECT_TRUE(Key(R.Key, R.Mods));
        // The bar and the view are checked separately, as a key has to move both to the same line.
        EXPECT_EQ(Memo->VertScrollBar()->value(), R.Top);
        EXPECT_EQ(Memo->TopIndex(), R.Top);
    }
    // Keys the control has no use for go on to its parent.
    for (const auto& [K, Mods] : std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
             {Qt::Key_Home, {}}, {Qt::Key_End, {}}, {Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_X, {}}})
        EXPECT_FALSE(Key(K, Mods)) << K;
    // The keypad case left the view at 1, and none of the refused keys may have moved it.
    EXPECT_EQ(Memo->TopIndex(), 1);
}

TEST_F(MemoKeyboard, ScrollingAwayByKeysLetsStFollowGoAndCtrlEndHoldsItAgain) {
    // Going to the bottom first makes the control follow from the start. The spy is attached after
    // both calls, so it records only the changes that the keys cause.
    Memo->scrollToBottom();
    Memo->SetStickText(stFollow);
    QSignalSpy Following(Memo.get(), &TZarnMemo::followingChanged);
    ASSERT_TRUE(Memo->Following());
    const int Max = Memo->VertScrollBar()->maximum();
    Key(Qt::Key_Up);
    EXPECT_FALSE(Memo->Following()) << "the first key already lets go";
    EXPECT_EQ(Memo->TopIndex(), Max - 1);
    Memo->Lines().Add("more");
    EXPECT_EQ(Memo->TopIndex(), Max - 1) << "let go, the view stays";
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(Memo->Following());
    // The maximum is read again because the added line has raised it; the value saved in Max is
    // out of date by now.
    EXPECT_EQ(Memo->VertScrollBar()->value(), Memo->VertScrollBar()->maximum());
    // One signal for letting go and one for holding again; the line added in between must not send
    // a third.
    ASSERT_EQ(Following.count(), 2);
    EXPECT_FALSE(Following.at(0).at(0).toBool());
    EXPECT_TRUE(Following.at(1).at(0).toBool());
}

// A window with the control and an input box, shown and active, so that focus moves as
// a person moves it.
class FocusedMemo : public ::testing::Test {
protected:
    void SetUp() override {
        auto* Layout = new QVBoxLayout(&Window);
        // The window owns both widgets through Qt's parent link and deletes them, so the fixture
        // keeps plain pointers and frees nothing.
        Memo = new TZarnMemo(&Window);
        Input = new QLineEdit(&Window);
        Layout->addWidget(Memo);
        Layout->addWidget(Input);
        // A new control starts with a credit line, which would otherwise be part of what Ctrl+A
        // selects.
        Memo->Lines().Clear();
        Memo->Lines().Add("first line");
        Memo->Lines().Add("second line");
        // The control's default policy is NoFocus; this is what a host does to let Tab reach it.
        Memo->setFocusPolicy(Qt::TabFocus);
        Window.resize(320, 240);
        Window.show();
        QApplication::setActiveWindow(&Window);
        // A widget has the focus only while its window is active, so the hasFocus checks would
        // fail if the test ran on before that.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        Input->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(Input->hasFocus());
    }

    QWidget Window;
    TZarnMemo* Memo = nullptr;
    QLineEdit* Input = nullptr;
};

TEST_F(FocusedMemo, AWindowShortcutGetsCtrlCOnlyWhileTheControlHasNothingToCopy) {
    int Triggered = 0;
    // A local object with the window as parent: it is destroyed first, at the end of the test, and
    // takes itself off the window's children, so it is not deleted twice.
    QAction Copy(&Window);
    Copy.setShortcut(QKeySequence::Copy);
    Window.addAction(&Copy);
    QObject::connect(&Copy, &QAction::triggered, [&] { ++Triggered; });
    Memo->SetKeepSelection(true);
    Memo->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Memo->hasFocus());
    QApplication::clipboard()->setText("before");

    // Keys go where the platform sends them: to the focus widget, after the shortcuts'
    // override.
    ASSERT_EQ(QApplication::focusWidget(), Memo);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Triggered, 1) << "nothing selected: the window's shortcut";
    // Ctrl+A gives the control something to copy. From then on it claims Ctrl+C before the
    // window's shortcut can fire, so the counter stays at 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Triggered, 1) << "a selection: the control's copy";
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "first line\r\nsecond line");
}

TEST_F(FocusedMemo, AFocusFrameShowsOnlyWhenTheFocusCameFromTheKeyboardAndNeverInThePicture) {
    Memo->Paint();
    // grab renders the whole widget and so includes a focus frame, while Image gives the control's
    // own picture. Holding one of each from before the focus lets the loop tell which of them
    // changed.
    const QImage Unfocused = Memo->grab().toImage();
    const QImage Picture = Memo->Image();
    const TRect Content = Memo->View().ContentRect();
    struct Row {
        const char* Name;
        Qt::FocusReason Reason;
        bool Frame;
    };
    const Row Rows[] = {
        {"a click", Qt::MouseFocusReason, false},
        {"Tab", Qt::TabFocusReason, true},
        {"the host's code", Qt::OtherFocusReason, false},
        {"Backtab", Qt::BacktabFocusReason, true},
        {"a shortcut", Qt::ShortcutFocusReason, true},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        Memo->setFocus(R.Reason);
        ASSERT_TRUE(Memo->hasFocus());
        const QImage Focused = Memo->grab().toImage();
        EXPECT_EQ(Memo->Image(), Picture) << "the picture never holds the frame";
        int Changed = 0;
        for (int Y = 0; Y < Focused.height(); ++Y)
            for (int X = 0; X < Focused.width(); ++X)
                if (Focused.pixel(X, Y) != Unfocused.pixel(X, Y)) {
                    // A pixel that differs from the unfocused grab can only be the frame's, so one
                    // is enough to show that a frame is there, and none may lie inside the content
                    // rectangle.
                    ++Changed;
                    ASSERT_FALSE(PtInRect(Content, TPoint{X, Y})) << "the frame stays off the text at " << X << "," << Y;
                }
        EXPECT_EQ(Changed > 0, R.Frame);
        // Setting the focus on a widget that already has it delivers no event, so it must leave
        // the control before the next reason can be tried.
        Input->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(Memo->grab().toImage(), Unfocused) << "focus gone, frame gone";
    }
}

} // namespace
} // namespace Zarn::Testing
