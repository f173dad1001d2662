// The demo window headless: its sample content, the shortcuts and Enter of the input
// box, the settings controls and the part menu, driven with real Qt events.
#include "IRCTags.h"
#include "PartDescription.h"
#include "TCodeEdit.h"
#include "TForm1.h"
#include "ZarnCredit.h"
#include "ZarnLine.h"
#include "ZarnLines.h"
#include "ZarnOwner.h"
#include "ZarnPart.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QImage>
#include <QInputDialog>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Zarn;

namespace {

// What the text parts of a line hold, joined.
std::string LineText(const TZarnLine& L) {
    // Parts that are not text, such as icons and format changes, add nothing. The result can
    // therefore be compared with plain input or with what StripCodes leaves of it.
    std::string S;
    for (int I = 0; I < L.PartCount(); ++I)
        if (L.Parts(I).Kind() == pkText) S += L.Parts(I).Text();
    return S;
}

// The bounds are used as coordinates inside ZarnMemo1 without any conversion, so the point can go
// straight to QTest's mouse calls. The part has to be scrolled into view for a click there to
// reach it.
QPoint CenterOf(const TZarnPart& P) {
    const TRect& R = P.Bounds();
    return QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
}

// Google Test builds a new fixture, and with it a new Form, for each test, so edits to the sample
// lines or settings do not carry over to the next one. The clipboard belongs to the application
// and is shared, which is why the tests that read it set or clear it first.
class DemoForm : public ::testing::Test {
protected:
    void SetUp() override {
        Form.show();
        // A fatal failure in SetUp makes Google Test skip the test body, so no test sends mouse or
        // key events to a window that did not appear.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    }

    TZarnLines& Lines() { return Form.ZarnMemo1->Lines(); }
    // Needs at least one line, which the sample content provides. The last line is looked up anew
    // on each call, so after Enter() it gives the line just appended.
    TZarnLine& LastLine() { return Lines().Items(Lines().Count() - 1); }

    // A key click is a press followed by a release. The line is appended on the press, and the
    // release must add nothing more.
    void Enter() { QTest::keyClick(Form.MircMemo, Qt::Key_Return); }

    // Types into the line-height box and ends the editing with Enter.
    void TypeLineHeight(const QString& Text) {
        // Ctrl+A selects the old number so that the typed text replaces it. Without it the new
        // digits would join the old ones.
        QTest::keyClick(Form.LHeight, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(Form.LHeight, Text);
        QTest::keyClick(Form.LHeight, Qt::Key_Return);
    }

    // A right press on the part, as the user opens the part menu.
    void RightPress(const TZarnPart& P) { RightPressAt(CenterOf(P)); }
    // The platform follows the press with the request for a context menu.
    void RightPressAt(QPoint At) {
        QTest::mousePress(Form.ZarnMemo1, Qt::RightButton, {}, At);
        // The event carries the position twice, local to the control and on the screen. The tests
        // look for the menu after RightPress returns, so the menu has to open without blocking in
        // its own event loop.
        QContextMenuEvent Request(QContextMenuEvent::Mouse, At, Form.ZarnMemo1->mapToGlobal(At));
        QApplication::sendEvent(Form.ZarnMemo1, &Request);
        QTest::mouseRelease(Form.ZarnMemo1, Qt::RightButton, {}, At);
    }
    // The menu the right press opened, or none.
    static QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
    // Does nothing when no menu is open. Tests that press more than once close the menu in
    // between, so that OpenMenu() finds the one from the latest press.
    static void CloseMenu() {
        if (QMenu* Menu = OpenMenu()) Menu->close();
    }

    // Runs Action while Answer handles the modal dialog it opens.
    template <typename TDialog>
    void WithDialog(const std::function<void(TDialog&)>& Answer, const std::function<void()>& Action) {
        bool Answered = false;
        // The timer must be started before Action runs, because a modal dialog keeps Action from
        // returning until it is closed. The dialog's own event loop then fires the timer, and
        // Answer fills in and closes the dialog from there.
        QTimer::singleShot(0, &Form, [&] {
            auto* Dialog = qobject_cast<TDialog*>(QApplication::activeModalWidget());
            // The assertion leaves only this lambda, not the test. Answered then stays false, so
            // the check after Action fails as well.
            ASSERT_NE(Dialog, nullptr);
            Answer(*Dialog);
            Answered = true;
        });
        Action();
        // Catches an Action that opened no dialog at all. Without this check the expectations
        // inside Answer would be skipped and the test would still pass.
        EXPECT_TRUE(Answered);
    }

    TForm1 Form;
};

TEST_F(DemoForm, SampleContentIsBuiltPartByPartInOrder) {
    const std::string Mail(CreditLink);
    const TZarnOwner& Memo = *Lines().Memo();
    // The default colours are read from the control instead of being written into the table, so
    // the rows that return to them hold for whatever defaults are in use.
    const TColor Fore = Memo.DefaultFontColor();
    const TColor Back = Memo.DefaultBackColor();
    // The rows below expect a bare "S:" where bold or underline ends. That is the default style
    // only as long as the default has no styles of its own.
    ASSERT_TRUE(Memo.DefaultFontStyle().Empty());
    const std::vector<std::vector<std::string>> Expected = {
        {"T:This component is", DescribeColors(IRCStandardColors[4], Back), "T: free", DescribeColors(Fore, Back),
         "T:, so you don't have to pay any ", "I:money@Ch-ching!", "T:."},
        {"T:Use it ", "S:b", "T:any", "S:", "T: way you desire ", "I::)", "T:, just don't eat it."},
        {"T:If you found a ", "I:bug@i'm a little buggy", "T: or you wanna buy me a ", "I:beer@beer :)",
         "T: or you have an idea, please ", DescribeColors(clBlue, clNone), "S:u", "T:mail me @" + Mail,
         "I@" + Mail, DescribeColors(clBlack, clNone), "S:", "T:."},
        {"T:See ", "T:ZarnMemo.Txt@Read this file for detailed description.",
         "T: for details. Also try left and right clicking in the memo."},
        {"T:Hello: \u05E9\u05DC\u05D5\u05DD \u00B7 \u0645\u0631\u062D\u0628\u0627 \u00B7 "
         "\u0928\u092E\u0938\u094D\u0924\u0947 \u00B7 \u0BB5\u0BA3\u0B95\u0BCD\u0B95\u0BAE\u0BCD \u00B7 "
         "\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35 \u00B7 \u4F60\u597D \u00B7 Xin ch\u00E0o "
         "\U0001F44B\U0001F3FD \U0001F469\u200D\U0001F4BB \U0001F1E9\U0001F1EA"},
        {"T:\u05E9\u05DC\u05D5\u05DD! \u05D6\u05D5 ", DescribeColors(IRCStandardColors[2], Back), "T:\u05E9\u05D5\u05E8\u05D4",
         DescribeColors(Fore, Back), "T: \u05DE\u05D9\u05DE\u05D9\u05DF \u05DC\u05E9\u05DE\u05D0\u05DC, with 3 ",
         "S:b", "T:English words", "S:", "T:."},
    };
    // Fatal on purpose: the loop uses the line number as an index into Expected, so a surplus line
    // would read past its end.
    ASSERT_EQ(Lines().Count(), static_cast<int>(Expected.size()));
    for (int I = 0; I < Lines().Count(); ++I) {
        SCOPED_TRACE(I);
        EXPECT_EQ(Describe(Lines().Items(I)), Expected[static_cast<std::size_t>(I)]);
    }
}

TEST_F(DemoForm, WindowDescriptionSetsTheControlAndTheSettingsShowIt) {
    TZarnMemo& Memo = *Form.ZarnMemo1;
    EXPECT_EQ(Form.windowTitle(), "ZarnMemo demo");
    EXPECT_EQ(Memo.CopyOnSelect(), TCopyOnSelect::PrimaryOnly);
    EXPECT_TRUE(Memo.StandardPalette());
    EXPECT_EQ(Memo.DrawFlags(), (TDrawFlags{dfWordWrap, dfWordBreak}));
    EXPECT_EQ(Memo.StickText(), stFollow);
    EXPECT_TRUE(Memo.DetectLinks());
    EXPECT_TRUE(Memo.LinkToolTips());
    EXPECT_EQ(Memo.BorderStyle(), bsSingle);
    EXPECT_EQ(Memo.Color(), clWindow);
    EXPECT_TRUE(Memo.ScrollBarVert());
    EXPECT_FALSE(Memo.ParentFont());
    // The box has to start with the height the control really uses, not with a number of its own.
    EXPECT_EQ(Form.LHeight->value(), Memo.LineHeight());
    EXPECT_TRUE(Form.DAlignTop->isChecked());
    EXPECT_FALSE(Form.SImages->isChecked());
    EXPECT_TRUE(Form.WWrap->isChecked());
    // Walks whatever the menu holds, so an item added later must also be checkable and start
    // checked, or this test fails.
    for (const QAction* Item : Form.ViewMenu->actions()) {
        SCOPED_TRACE(Item->text().toStdString());
        EXPECT_TRUE(Item->isCheckable());
        EXPECT_TRUE(Item->isChecked()) << "the demo turns every opt-in on";
    }
    EXPECT_FALSE(Form.FindBar->isVisible());
    EXPECT_EQ(Form.GroupBox1->height(), 229);
    // The input box keeps a margin of 2 in the group box: it starts at x 2 and is 4 narrower than
    // the group, and its bottom at 202 + 25 = 227 leaves 2 of the height of 229.
    EXPECT_EQ(Form.MircMemo->geometry(), QRect(2, 202, Form.GroupBox1->width() - 4, 25));
}

TEST_F(DemoForm, ShortcutsInsertTheirCodesAtTheCaret) {
    struct TRow {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        QString Expected;
        // Caret position after the key. It differs from the text length only for Ctrl+L, which
        // inserts an opening and a closing mark and leaves the caret at 1 of 2, between them.
        int Caret;
    };
    const std::vector<TRow> Rows = {
        {"ctrl+b is bold", Qt::Key_B, Qt::ControlModifier, QString(QChar(2)), 1},
        {"ctrl+shift+b is bold too", Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier, QString(QChar(2)), 1},
        {"ctrl+alt+k is colour", Qt::Key_K, Qt::ControlModifier | Qt::AltModifier, QString(QChar(3)), 1},
        {"ctrl+u is underline", Qt::Key_U, Qt::ControlModifier, QString(QChar(31)), 1},
        {"ctrl+o is plain", Qt::Key_O, Qt::ControlModifier, QString(QChar(15)), 1},
        {"ctrl+r is reverse", Qt::Key_R, Qt::ControlModifier, QString(QChar(22)), 1},
        {"ctrl+l leaves the caret inside the link", Qt::Key_L, Qt::ControlModifier,
         QString(QChar(25)) + QChar(26), 1},
        {"ctrl+i is italic", Qt::Key_I, Qt::ControlModifier, QString(QChar(29)), 1},
        {"ctrl+s is strike-out", Qt::Key_S, Qt::ControlModifier, QString(QChar(30)), 1},
        {"ctrl+m is monospace", Qt::Key_M, Qt::ControlModifier, QString(QChar(17)), 1},
        {"ctrl+h is hex colour", Qt::Key_H, Qt::ControlModifier, QString(QChar(4)), 1},
        {"b alone is a letter", Qt::Key_B, Qt::NoModifier, QStringLiteral("b"), 1},
        {"ctrl with another letter is no shortcut", Qt::Key_Q, Qt::ControlModifier, QString(), 0},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        // Each row starts from an empty box with the caret at 0, so the expected text and caret do
        // not depend on the row before.
        Form.MircMemo->clear();
        QTest::keyClick(Form.MircMemo, Row.Key, Row.Modifiers);
        EXPECT_EQ(Form.MircMemo->toPlainText(), Row.Expected);
        EXPECT_EQ(Form.MircMemo->textCursor().position(), Row.Caret);
    }
}

TEST_F(DemoForm, TypingAfterCtrlLFillsTheLinkAndEnterMakesItALink) {
    QTest::keyClick(Form.MircMemo, Qt::Key_L, Qt::ControlModifier);
    QTest::keyClicks(Form.MircMemo, "go");
    // The letters land between the two marks because Ctrl+L left the caret there. The closing mark
    // is pushed along as the text grows.
    EXPECT_EQ(Form.MircMemo->toPlainText(), QString(QChar(25)) + "go" + QChar(26));
    Enter();
    // The enclosed text serves as both the caption and the link target, hence go on either side of
    // the @. The marks themselves do not show up in the text.
    EXPECT_EQ(Describe(LastLine()), (std::vector<std::string>{"N", "T:go@go", "N"}));
}

TEST_F(DemoForm, TypedModernCodesFormatTheNewLine) {
    QTest::keyClick(Form.MircMemo, Qt::Key_I, Qt::ControlModifier);
    QTest::keyClicks(Form.MircMemo, "it");
    QTest::keyClick(Form.MircMemo, Qt::Key_H, Qt::ControlModifier);
    QTest::keyClicks(Form.MircMemo, "FF8000!");
    Enter();
    EXPECT_TRUE(Form.ZarnMemo1->ModernCodes());
    // Four parts are expected: the italic style, "it", the colour and "!". The count is fatal
    // because the checks below index up to part 3.
    ASSERT_EQ(Describe(LastLine()).size(), 4u);
    EXPECT_EQ(LastLine().Parts(0).Style(), TFontStyles{fsItalic});
    EXPECT_EQ(LastLine().Parts(1).Text(), "it");
    // The digits are typed as red, green, blue, while a TColor keeps red in its lowest byte.
    // FF8000 is red FF, green 80 and blue 00, which reads 0080FF as a TColor. The six digits are
    // used up by the code, so only "!" is left as text.
    EXPECT_EQ(LastLine().Parts(2).FontColor(), 0x0080FFu);
    EXPECT_EQ(LastLine().Parts(3).Text(), "!");
}

TEST_F(DemoForm, ShortcutReplacesTheSelection) {
    Form.MircMemo->setPlainText("abc");
    Form.MircMemo->selectAll();
    QTest::keyClick(Form.MircMemo, Qt::Key_B, Qt::ControlModifier);
    // The code takes the place of the selected text, as a typed letter would. The box ends with
    // one character, not with "abc" plus a code.
    EXPECT_EQ(Form.MircMemo->toPlainText(), QString(QChar(2)));
}

TEST_F(DemoForm, EnterOnAnEmptyBoxAppendsALineWithNoParts) {
    const int Before = Lines().Count();
    Enter();
    ASSERT_EQ(Lines().Count(), Before + 1);
    // An empty input gives a line with no parts, which is different from a line holding one text
    // part with an empty string.
    EXPECT_EQ(LastLine().PartCount(), 0);
    EXPECT_TRUE(Form.MircMemo->toPlainText().isEmpty());
}

TEST_F(DemoForm, EnterInTheMiddleAppendsTheWholeInputAsOneLine) {
    QTest::keyClicks(Form.MircMemo, "abcd");
    // Two steps left put the caret between b and c. Enter must neither split the text there nor
    // insert a break; it sends all of "abcd" whatever the caret position.
    Form.MircMemo->moveCursor(QTextCursor::Left);
    Form.MircMemo->moveCursor(QTextCursor::Left);
    Enter();
    EXPECT_EQ(Describe(LastLine()), std::vector<std::string>{"T:abcd"});
}

TEST_F(DemoForm, PastedTextWithEveryByteAndLineBreakBecomesOneLine) {
    QString Pasted;
    // Starts at 1, so the null character is left out. The run itself contains a line feed (10) and
    // a carriage return (13), besides the breaks appended after it.
    for (int C = 1; C < 256; ++C) Pasted += QChar(C);
    Pasted += QStringLiteral("\r\nsecond\rthird\n") + QChar::LineSeparator + "fourth" + QChar::ParagraphSeparator + "end";
    Form.MircMemo->insertPlainText(Pasted);
    const int Before = Lines().Count();
    Enter();
    ASSERT_EQ(Lines().Count(), Before + 1);

    QString Joined = Pasted;
    // The expected text loses all four kinds of break with nothing put in their place, so "second"
    // and "third" become "secondthird". Sending the box's content must join its paragraphs the
    // same way.
    Joined.remove(u'\r').remove(u'\n').remove(QChar::LineSeparator).remove(QChar::ParagraphSeparator);
    // The demo reads the modern codes too.
    EXPECT_EQ(LineText(LastLine()), StripCodes(Joined.toStdString(), TCodeSet::Modern));
}

TEST_F(DemoForm, AMegabytePasteArrivesWhole) {
    // Each row is 45 characters plus the line feed, 46 in all. The loop stops after 22796 rows, at
    // 1048616 characters, the first multiple of 46 that reaches 1024 * 1024.
    QString Row = QStringLiteral("0123456789 abcdefghijklmnopqrstuvwxyz ") + QChar(2) + "bold" + QChar(2) + " ";
    QString Pasted;
    while (Pasted.size() < 1024 * 1024) Pasted += Row + '\n';
    Form.MircMemo->insertPlainText(Pasted);
    Enter();
    QString Joined = Pasted;
    Joined.remove(u'\n');
    EXPECT_EQ(LineText(LastLine()), StripCodes(Joined.toStdString()));
    EXPECT_TRUE(Form.MircMemo->toPlainText().isEmpty());
}

TEST_F(DemoForm, TwentyThousandEntersKeepTheLineCapAndTheViewAtTheBottom) {
    // Must be well above MaxLines, so that the sample lines and the earliest numbers are pushed
    // out and only lines from this loop remain.
    constexpr int Presses = 20000;
    for (int I = 0; I < Presses; ++I) {
        Form.MircMemo->setPlainText(QString::number(I));
        Enter();
    }
    ASSERT_EQ(Lines().Count(), MaxLines - 1);
    // The log keeps the last MaxLines - 1 entries, and the numbers start at 0. As a small example,
    // 10 presses with room for 4 lines would leave 6 to 9, and 10 - 4 = 6 is the first one.
    EXPECT_EQ(LineText(Lines().Items(0)), std::to_string(Presses - (MaxLines - 1)));
    EXPECT_EQ(LineText(LastLine()), std::to_string(Presses - 1));
    const QScrollBar* Bar = Form.ZarnMemo1->VertScrollBar();
    EXPECT_EQ(Form.ZarnMemo1->StickText(), stFollow);
    EXPECT_TRUE(Form.ZarnMemo1->Following());
    // With a maximum of 0 the comparison below would hold even if the view did not follow at all.
    EXPECT_GT(Bar->maximum(), 0);
    EXPECT_EQ(Bar->value(), Bar->maximum());
}

TEST_F(DemoForm, LineHeightBoxAlwaysShowsWhatTheControlHolds) {
    TypeLineHeight("20");
    // The text height depends on the font, so it is measured: a height of 1 is typed, the control
    // raises it to the smallest it accepts, and that value is read back.
    const int TextHeight = [&] {
        TypeLineHeight("1");
        return Form.ZarnMemo1->LineHeight();
    }();
    // Shows that the 1 was raised and not simply taken. It also means that the 2 typed in a later
    // row cannot be more than the text height.
    ASSERT_GT(TextHeight, 1);
    EXPECT_EQ(Form.LHeight->maximum(), 500) << "a sane row height at most";
    struct TRow {
        const char* Name;
        QString Typed;
        int Expected;
    };
    // The order matters, since each row starts from the height the previous one left. The refused
    // values expect 40 only because the first row set it.
    const std::vector<TRow> Rows = {
        {"a larger height is taken", "40", 40},
        {"zero is refused", "0", 40},
        {"a negative height is refused", "-7", 40},
        {"below the text height is raised", "2", TextHeight},
        {"the largest height the box offers is taken", "500", 500},
        {"back to normal", "25", 25},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TypeLineHeight(Row.Typed);
        EXPECT_EQ(Form.ZarnMemo1->LineHeight(), Row.Expected);
        // Checking the control alone is not enough. When a typed value is refused or raised, the
        // box must be set back to the height in force.
        EXPECT_EQ(Form.LHeight->value(), Row.Expected);
    }
}

TEST_F(DemoForm, LineHeightBoxAppliesOnlyWhenEditingEnds) {
    const int Before = Form.ZarnMemo1->LineHeight();
    QTest::keyClick(Form.LHeight, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Form.LHeight, "33");
    // Applying each keystroke would use the 3 of a half-typed 33 as a height. The control
    // therefore keeps the old value until Return ends the editing.
    EXPECT_EQ(Form.ZarnMemo1->LineHeight(), Before);
    QTest::keyClick(Form.LHeight, Qt::Key_Return);
    EXPECT_EQ(Form.ZarnMemo1->LineHeight(), 33);
}

TEST_F(DemoForm, DownArrowBelowTheTextHeightStaysAtTheTextHeight) {
    TypeLineHeight("1");
    const int TextHeight = Form.ZarnMemo1->LineHeight();
    // Pressed several times, because each step down has to be undone in the box as well; otherwise
    // the box would drift further below the control with every press.
    for (int I = 0; I < 3; ++I) QTest::keyClick(Form.LHeight, Qt::Key_Down);
    EXPECT_EQ(Form.ZarnMemo1->LineHeight(), TextHeight);
    EXPECT_EQ(Form.LHeight->value(), TextHeight);
}

TEST_F(DemoForm, AlignmentItemsSetOnlyTheirOwnFlag) {
    struct TRow {
        const char* Name;
        QRadioButton* Item;
        bool Middle;
        bool Bottom;
    };
    // Each row starts from the state the one before left, so switching from middle to bottom also
    // proves that the old flag is cleared. Top has no flag checked here: it is the state with
    // neither of the other two set.
    const std::vector<TRow> Rows = {
        {"middle", Form.DAlignMiddle, true, false},
        {"bottom after middle", Form.DAlignBottom, false, true},
        {"top clears both", Form.DAlignTop, false, false},
        {"bottom after top", Form.DAlignBottom, false, true},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        // On the round mark: a click beside a short caption misses the button.
        QTest::mouseClick(Row.Item, Qt::LeftButton, {}, QPoint(6, Row.Item->height() / 2));
        const TDrawFlags Flags = Form.ZarnMemo1->DrawFlags();
        EXPECT_EQ(Flags.Contains(dfAlignMiddle), Row.Middle);
        EXPECT_EQ(Flags.Contains(dfAlignBottom), Row.Bottom);
        EXPECT_TRUE(Flags.Contains(dfWordWrap));
    }
}

TEST_F(DemoForm, CheckBoxesSwitchStretchingAndWrapping) {
    QTest::mouseClick(Form.SImages, Qt::LeftButton);
    EXPECT_TRUE(Form.ZarnMemo1->DrawFlags().Contains(dfStretchImages));
    QTest::mouseClick(Form.WWrap, Qt::LeftButton);
    EXPECT_FALSE(Form.ZarnMemo1->DrawFlags().Contains(dfWordWrap));
    QTest::mouseClick(Form.SImages, Qt::LeftButton);
    // Comparing the whole set shows that nothing else was touched. It starts as word wrap and word
    // break, stretching comes and goes, wrapping is turned off, and word break alone remains.
    EXPECT_EQ(Form.ZarnMemo1->DrawFlags(), TDrawFlags{dfWordBreak});
}

TEST_F(DemoForm, ViewMenuItemsTurnTheirOptInOffAndOn) {
    TZarnMemo& Memo = *Form.ZarnMemo1;
    struct TRow {
        const char* Name;
        // A pointer to a member of TForm1, so that the table can name the action without holding
        // one. Form.*Row.Item turns it into the action of this test's form.
        QAction* TForm1::*Item;
        std::function<bool()> IsOn;
    };
    const std::vector<TRow> Rows = {
        {"follow the bottom", &TForm1::ViewFollow, [&] { return Memo.StickText() == stFollow; }},
        {"detect links", &TForm1::ViewDetectLinks, [&] { return Memo.DetectLinks(); }},
        {"wrap at word boundaries", &TForm1::ViewWordBreak, [&] { return Memo.DrawFlags().Contains(dfWordBreak); }},
        {"link tooltips", &TForm1::ViewLinkToolTips, [&] { return Memo.LinkToolTips(); }},
        {"keep the selection", &TForm1::ViewKeepSelection, [&] { return Memo.KeepSelection(); }},
        {"modern formatting codes", &TForm1::ViewModernCodes, [&] { return Memo.ModernCodes(); }},
        {"selections to the primary selection only", &TForm1::ViewPrimaryOnly,
         [&] { return Memo.CopyOnSelect() == TCopyOnSelect::PrimaryOnly; }},
        {"standard colours", &TForm1::ViewStandardPalette, [&] { return Memo.StandardPalette(); }},
        {"standard context menu", &TForm1::ViewStandardMenu, [&] { return Memo.StandardContextMenu(); }},
        {"highlight all matches", &TForm1::ViewAllMatches, [&] { return Memo.HighlightAllMatches(); }},
        {"underline links", &TForm1::ViewLinkUnderline, [&] { return Memo.LinkStyle() == TLinkStyle::Underlined; }},
        {"indent wrapped rows", &TForm1::ViewWrapIndent, [&] { return Memo.WrapIndent() == TForm1::DemoWrapIndent; }},
        {"tab stops", &TForm1::ViewTabStops, [&] { return Memo.TabWidth() == TForm1::DemoTabWidth; }},
    };
    // Ties the table to the menu: a new View item makes this fail until it gets a row of its own.
    ASSERT_EQ(Form.ViewMenu->actions().size(), qsizetype(Rows.size())) << "a row for every item";
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        QAction* Item = Form.*Row.Item;
        // Every setting starts on, so the first trigger must turn it off and the second on again.
        // If one started off, the two checks below would be the wrong way round.
        ASSERT_TRUE(Row.IsOn());
        Item->trigger();
        EXPECT_FALSE(Item->isChecked());
        EXPECT_FALSE(Row.IsOn());
        Item->trigger();
        EXPECT_TRUE(Row.IsOn());
    }
    // After every item has gone off and on, the drawing flags must be what they were at the start,
    // which shows that no item disturbs a flag belonging to another.
    EXPECT_EQ(Memo.DrawFlags(), (TDrawFlags{dfWordWrap, dfWordBreak}));
}

TEST_F(DemoForm, FollowTurnedOffAtTheBottomSticksToItAndAwayFromItStaysPut) {
    // Enough lines to give the scroll bar a range. Without one, the bottom and three rows above it
    // would be the same position.
    for (int I = 0; I < 60; ++I) Lines().Add("line");
    QScrollBar* Bar = Form.ZarnMemo1->VertScrollBar();
    Form.ViewFollow->trigger();
    // Turning follow off has two outcomes, chosen by where the view stands. At the bottom it
    // becomes stBottom and keeps sticking; away from the bottom it becomes stNone, as the second
    // half checks.
    EXPECT_EQ(Form.ZarnMemo1->StickText(), stBottom);
    Form.ViewFollow->trigger();
    Bar->setValue(Bar->maximum() - 3);
    ASSERT_EQ(Form.ZarnMemo1->StickText(), stFollow) << "the scroll handler leaves stFollow alone";
    ASSERT_FALSE(Form.ZarnMemo1->Following());
    Form.ViewFollow->trigger();
    EXPECT_EQ(Form.ZarnMemo1->StickText(), stNone);
    // Turning follow off must not move the view, so the bar is still three rows above the end.
    EXPECT_EQ(Bar->value(), Bar->maximum() - 3);
}

TEST_F(DemoForm, ScrollingAwayFromTheBottomUnsticksAndBackSticks) {
    // The plain switch, with stFollow turned off in the View menu.
    Form.ViewFollow->trigger();
    ASSERT_EQ(Form.ZarnMemo1->StickText(), stBottom);
    for (int I = 0; I < 60; ++I) Lines().Add("line");
    QScrollBar* Bar = Form.ZarnMemo1->VertScrollBar();
    const int Max = Bar->maximum();
    // The steps below need a position between the top and the bottom to scroll to.
    ASSERT_GT(Max, 1);
    // The control undoes a first step away from its own position.
    Bar->setValue(Max - 1);
    EXPECT_EQ(Form.ZarnMemo1->StickText(), stBottom);
    // The same call does something this time only because the control put the bar back to Max. Had
    // it stayed at Max - 1, Qt would see no change of value and send no signal.
    Bar->setValue(Max - 1);
    EXPECT_EQ(Form.ZarnMemo1->StickText(), stNone);
    Bar->setValue(Max);
    EXPECT_EQ(Form.ZarnMemo1->StickText(), stBottom);
}

TEST_F(DemoForm, CtrlFOpensTheFindBarWhoseKeysFindOnwardBackAndClose) {
    for (int I = 0; I < 80; ++I) Lines().Add(I % 20 == 3 ? "here is a Needle " + std::to_string(I) : "line " + std::to_string(I));
    TZarnMemo& Memo = *Form.ZarnMemo1;
    QTest::keyClick(Form.MircMemo, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(Form.FindBar->isVisible());
    EXPECT_TRUE(Form.FindText->hasFocus());
    // Lets the layout run after the bar was shown; its height is settled only then.
    QApplication::processEvents();
    EXPECT_EQ(Form.FindBar->height(), Form.FindBar->sizeHint().height()) << "the log keeps the rest";
    EXPECT_TRUE(Form.MircMemo->toPlainText().isEmpty()) << "no code inserted";
    QTest::keyClicks(Form.FindText, "needle");

    // The needles are in lines 9, 29, 49 and 69 (six sample lines come first); the view
    // shows the last lines, so Enter goes round the end to the first.
    struct TRow {
        const char* Name;
        Qt::KeyboardModifiers Modifiers;
        int Line;
        const char* Status;
    };
    // A walk through the matches in which every row continues from the match the previous row
    // found, so rows cannot be reordered or left out without changing the expected lines.
    const std::vector<TRow> Rows = {
        {"enter goes round the end to the first", Qt::NoModifier, 9, "1 of 4"},
        {"enter again, the next", Qt::NoModifier, 29, "2 of 4"},
        {"shift+enter, the one before", Qt::ShiftModifier, 9, "1 of 4"},
        {"shift+enter goes round the start to the last", Qt::ShiftModifier, 69, "4 of 4"},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        QTest::keyClick(Form.FindText, Qt::Key_Return, Row.Modifiers);
        ASSERT_TRUE(Memo.FindMatch());
        // Character positions count from 1: "here is a " takes 1 to 10, so the N of Needle is at
        // 11. The 0 is the part, as each of these lines has only one.
        EXPECT_EQ(Memo.FindMatch()->First, (TPartPos{Row.Line, 0, 11}));
        EXPECT_LE(Memo.FirstShownLine(), Row.Line);
        EXPECT_GE(Memo.LastShownLine(), Row.Line);
        EXPECT_EQ(Form.FindStatus->text().toStdString(), Row.Status);
    }
    EXPECT_EQ(Form.FindText->text(), "needle") << "the keys typed nothing";
    Lines().Add("a needle and a NEEDLE");
    EXPECT_EQ(Form.FindStatus->text().toStdString(), "4 of 6") << "counted as lines arrive";
    Lines().Items(4).SetPlainText("no more");
    EXPECT_EQ(Form.FindStatus->text().toStdString(), "4 of 6") << "a line without one changes nothing";
    Lines().Items(9).SetPlainText("gone");
    EXPECT_EQ(Form.FindStatus->text().toStdString(), "3 of 5") << "and as they change before it";

    Form.FindText->setText("nowhere");
    QTest::keyClick(Form.FindText, Qt::Key_Return);
    EXPECT_FALSE(Memo.FindMatch());
    EXPECT_EQ(Form.FindStatus->text(), "Not found");

    Form.FindText->setText("needle");
    // A match must exist again before Escape is pressed. After the failed search there was none,
    // and the check that closing removes it would prove nothing.
    QTest::keyClick(Form.FindText, Qt::Key_Return);
    ASSERT_TRUE(Memo.FindMatch());
    QTest::keyClick(Form.FindText, Qt::Key_Escape);
    EXPECT_FALSE(Form.FindBar->isVisible());
    EXPECT_FALSE(Memo.FindMatch()) << "closing the bar removes the highlight";
    EXPECT_TRUE(Form.MircMemo->hasFocus());
}

// A plain TEST without the fixture, since PartCaption is called on the class and needs no window.
TEST(DemoFormCaption, PartCaptionsShowTheValueAsItStands) {
    struct TRow {
        const char* Name;
        std::string Value;
        QString Expected;
    };
    const QString Sixty(60, u'x');
    // In a Qt menu text a single & marks the shortcut letter and a tab starts the shortcut column,
    // so one is doubled and the other becomes a space. The limit counts whole characters: 59 x and
    // one emoji make 60 and are kept, though the emoji takes two QChars, and the z after them
    // gives way to the ellipsis.
    const std::vector<TRow> Rows = {
        {"plain", "money", "Text=\"money\""},
        {"an ampersand stays an ampersand", "Tom & Jerry", "Text=\"Tom && Jerry\""},
        {"a tab opens no shortcut column", "a\tb", "Text=\"a b\""},
        {"sixty characters are kept", Sixty.toStdString(), "Text=\"" + Sixty + "\""},
        {"more are cut short", Sixty.toStdString() + "yz", "Text=\"" + Sixty + QChar(0x2026) + "\""},
        {"a character beyond sixteen bits counts once",
         std::string(59, 'x') + "\xF0\x9F\x98\x80" "z", "Text=\"" + QString(59, u'x') + QString::fromUtf8("\xF0\x9F\x98\x80") + QChar(0x2026) + "\""},
        {"a lone byte shows as its character", "caf\xE9", "Text=\"caf" + QString(QChar(0xE9)) + "\""},
        {"empty", "", "Text=\"\""},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        EXPECT_EQ(TForm1::PartCaption("Text", Row.Value), Row.Expected);
    }
}

TEST_F(DemoForm, RightPressOnAPartOpensItsMenu) {
    // Format changes count as parts too. Ahead of the icon come the text, a colour, " free", the
    // colour back and the text after it, which makes the icon number 5.
    TZarnPart& Money = Lines().Items(0).Parts(5);
    RightPress(Money);
    EXPECT_EQ(Form.PopupPart(), &Money);
    ASSERT_NE(OpenMenu(), nullptr);
    // The control's own items first, the part's after them.
    EXPECT_EQ(OpenMenu()->actions().first()->text(), "&Copy");
    EXPECT_TRUE(OpenMenu()->actions().contains(Form.MenuText));
    EXPECT_TRUE(OpenMenu()->actions().contains(Form.Visible1));
    EXPECT_EQ(Form.MenuText->text(), "Text=\"money\"");
    EXPECT_EQ(Form.MenuLink->text(), "Link=\"Ch-ching!\"");
    EXPECT_TRUE(Form.RemLink->isEnabled());
    EXPECT_TRUE(Form.Visible1->isChecked());
    CloseMenu();

    // A second press on a part without a link shows that the captions and the enabled state are
    // set anew for each press and not kept from the icon.
    RightPress(Lines().Items(3).Parts(0));
    EXPECT_EQ(Form.MenuText->text(), "Text=\"See \"");
    EXPECT_EQ(Form.MenuLink->text(), "Link=\"\"");
    EXPECT_FALSE(Form.RemLink->isEnabled());
    CloseMenu();
}

TEST_F(DemoForm, RightPressOnEmptySpaceOffersTheCopyMenuOnly) {
    // The point has to miss every part, or PopupPart() would not be null. Changes to the first
    // sample line or to the form's width can put something there.
    RightPressAt(QPoint(Form.ZarnMemo1->width() / 2, 12));
    EXPECT_EQ(Form.PopupPart(), nullptr);
    ASSERT_NE(OpenMenu(), nullptr);
    EXPECT_FALSE(OpenMenu()->actions().contains(Form.MenuText));
    EXPECT_TRUE(OpenMenu()->actions().contains(Form.Copytoclipboard1));
    CloseMenu();
    // Unchecking the item also switches the control's own menu off, so the next press reaches the
    // demo's menu instead.
    Form.ViewStandardMenu->setChecked(false);
    RightPressAt(QPoint(Form.ZarnMemo1->width() / 2, 12));
    EXPECT_TRUE(Form.PopupMenu2->isVisible()) << "without the control's menu, the demo's own";
    Form.PopupMenu2->hide();
    // Emptied first, so that the text read below can only come from the copy action.
    QApplication::clipboard()->clear();
    Form.Copytoclipboard1->trigger();
    const QString Copied = QApplication::clipboard()->text();
    EXPECT_TRUE(Copied.startsWith("This component is free")) << Copied.toStdString();
    // With nothing selected the copy covers more than one line. Lines are joined with a carriage
    // return and a line feed, and the parts of a line follow each other with no separator.
    EXPECT_TRUE(Copied.contains("\r\nSee ZarnMemo.Txt for details.")) << Copied.toStdString();
}

TEST_F(DemoForm, EditingTheIconsTextMakesItAPlainTextPart) {
    TZarnPart& Money = Lines().Items(0).Parts(5);
    RightPress(Money);
    // Closing the menu does not forget the pressed part, so an action triggered afterwards still
    // works on it. The edit tests below rely on this too.
    CloseMenu();
    WithDialog<QInputDialog>(
        [](QInputDialog& Dialog) {
            EXPECT_EQ(Dialog.windowTitle(), "Edit text");
            EXPECT_EQ(Dialog.labelText(), "Change the text of the part:");
            EXPECT_EQ(Dialog.textValue(), "money");
            Dialog.setTextValue("cash & coins");
            Dialog.accept();
        },
        [&] { Form.MenuText->trigger(); });
    // The whole description changes: the part is now text, and both the icon and its Ch-ching!
    // link are gone.
    EXPECT_EQ(Describe(Money), "T:cash & coins");
    EXPECT_EQ(Money.Image(), nullptr);
}

TEST_F(DemoForm, EditDialogsChangeNothingOnCancelOrTheSameText) {
    struct TRow {
        const char* Name;
        QAction* TForm1::*Item;
        bool Accept;
    };
    const std::vector<TRow> Rows = {
        {"text, cancelled", &TForm1::MenuText, false},
        {"text, unchanged", &TForm1::MenuText, true},
        {"link, cancelled", &TForm1::MenuLink, false},
        {"link, unchanged", &TForm1::MenuLink, true},
    };
    // This part has a text and a link, so the same part serves the rows of both dialogs.
    TZarnPart& ReadMe = Lines().Items(3).Parts(1);
    const std::string Before = Describe(ReadMe);
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        RightPress(ReadMe);
        CloseMenu();
        WithDialog<QInputDialog>(
            [&](QInputDialog& Dialog) {
                // Sets the value to what it already is. For the accepted rows this is an OK with
                // no change, which must leave the part as it was, just like a cancel.
                Dialog.setTextValue(Dialog.textValue());
                Row.Accept ? Dialog.accept() : Dialog.reject();
            },
            [&] { (Form.*Row.Item)->trigger(); });
        EXPECT_EQ(Describe(ReadMe), Before);
    }
}

TEST_F(DemoForm, EditingALinkSetsIt) {
    TZarnPart& See = Lines().Items(3).Parts(0);
    RightPress(See);
    CloseMenu();
    WithDialog<QInputDialog>(
        [](QInputDialog& Dialog) {
            EXPECT_EQ(Dialog.windowTitle(), "Edit link");
            EXPECT_EQ(Dialog.labelText(), "Change the link of the part:");
            Dialog.setTextValue("<b>not bold</b>");
            Dialog.accept();
        },
        [&] { Form.MenuLink->trigger(); });
    // Only the link changes, and the tags are stored as typed characters. The text, with its
    // trailing space, stays.
    EXPECT_EQ(Describe(See), "T:See @<b>not bold</b>");
}

TEST_F(DemoForm, RemoveLinkAndVisibleActOnThePressedPart) {
    TZarnPart& Beer = Lines().Items(2).Parts(3);
    RightPress(Beer);
    Form.RemLink->trigger();
    EXPECT_FALSE(Beer.HasLink());

    // The part is pressed again because the link's absence has to show in a menu opened after the
    // removal, and because Visible1 needs a pressed part to act on.
    RightPress(Beer);
    EXPECT_FALSE(Form.RemLink->isEnabled());
    Form.Visible1->trigger();
    EXPECT_FALSE(Beer.Visible());
    CloseMenu();
}

TEST_F(DemoForm, ContentChangeWhileTheMenuIsOpenDisarmsIt) {
    TZarnPart& See = Lines().Items(3).Parts(0);
    RightPress(See);
    ASSERT_EQ(Form.PopupPart(), &See);
    Lines().Add("a new line");
    // Any pointer to a part may stop being valid once the lines change, so the form drops the one
    // it holds. The open menu's items then have nothing to act on, and See stays visible below.
    EXPECT_EQ(Form.PopupPart(), nullptr);
    Form.Visible1->trigger();
    EXPECT_TRUE(See.Visible());
}

TEST_F(DemoForm, ClickOnALinkShowsItInAMessageBoxAsPlainText) {
    TZarnPart& ReadMe = Lines().Items(3).Parts(1);
    ReadMe.SetLink("<i>x</i> & y");
    // Painted before the click. CenterOf runs inside the action, so the bounds it reads are those
    // after the link was changed.
    Form.ZarnMemo1->Paint();
    WithDialog<QMessageBox>(
        [](QMessageBox& Box) {
            EXPECT_EQ(Box.text(), "<i>x</i> & y");
            // A message box left to detect the format itself would render the tags as italics.
            // Plain text shows the link exactly as it is stored.
            EXPECT_EQ(Box.textFormat(), Qt::PlainText);
            Box.accept();
        },
        [&] { QTest::mouseClick(Form.ZarnMemo1, Qt::LeftButton, {}, CenterOf(ReadMe)); });
}

TEST_F(DemoForm, ADoubleClickOnTheLogKeepsAWordForThePrimarySelectionAndTheFocusStaysInTheInputBox) {
    EXPECT_TRUE(Form.ZarnMemo1->KeepSelection());
    // With this policy the log takes the focus by the Tab key but not by a mouse click, which is
    // what the last check of this test depends on.
    EXPECT_EQ(Form.ZarnMemo1->focusPolicy(), Qt::TabFocus);
    QApplication::setActiveWindow(&Form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    Form.MircMemo->setFocus();
    ASSERT_TRUE(Form.MircMemo->hasFocus());
    const TZarnPart& Word = Lines().Items(0).Parts(0);
    ASSERT_EQ(Word.Text(), "This component is");
    // "This component is" has 17 characters, so the width / 17 is an average character and * 3 / 2
    // goes one and a half of them in, onto the second letter of "This". At a width of 102 that is
    // 6 * 3 / 2 = 9 pixels from the left.
    const QPoint Second(Word.Bounds().Left + Word.Bounds().Width() / 17 * 3 / 2, CenterOf(Word).y());
    // A known value to recognise later: if the double click copied to the ordinary clipboard, this
    // text would be gone.
    QApplication::clipboard()->setText("before");
    // QTest's double click ends on the double-click press; the platform's then releases.
    QTest::mouseDClick(Form.ZarnMemo1, Qt::LeftButton, {}, Second);
    QTest::mouseRelease(Form.ZarnMemo1, Qt::LeftButton, {}, Second);
    // The demo sends a finished selection to the primary selection only.
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "before");
    // Not every platform has a primary selection. Where it is missing, only the selection in the
    // control itself is checked.
    if (QApplication::clipboard()->supportsSelection()) {
        EXPECT_EQ(QApplication::clipboard()->text(QClipboard::Selection).toStdString(), "This");
    }
    EXPECT_EQ(Form.ZarnMemo1->selectedText().toStdString(), "This");
    EXPECT_TRUE(Form.MircMemo->hasFocus()) << "a click on the log leaves the focus where it was";
}

TEST_F(DemoForm, TheFocusStartsInTheInputBoxAndComesBackToItAfterADialog) {
    QApplication::setActiveWindow(&Form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    EXPECT_TRUE(Form.MircMemo->hasFocus());
    // Puts the focus on the log first. If it stayed in the input box, the final check would pass
    // without anything having moved it back.
    Form.ZarnMemo1->setFocus(Qt::TabFocusReason);
    TZarnPart& ReadMe = Lines().Items(3).Parts(1);
    WithDialog<QMessageBox>([](QMessageBox& Box) { Box.accept(); },
                            [&] { QTest::mouseClick(Form.ZarnMemo1, Qt::LeftButton, {}, CenterOf(ReadMe)); });
    // The focus comes back with the window's activation; the input box is where it goes.
    EXPECT_EQ(Form.focusWidget(), Form.MircMemo);
}

TEST_F(DemoForm, EnterAppendsOnItsPressAndALoneReleaseAppendsNothing) {
    Form.MircMemo->setPlainText("typed");
    const int Before = Lines().Count();
    // The release of the Enter that closed a dialog reaches the input box alone.
    QTest::keyRelease(Form.MircMemo, Qt::Key_Return);
    EXPECT_EQ(Lines().Count(), Before);
    QTest::keyPress(Form.MircMemo, Qt::Key_Return);
    ASSERT_EQ(Lines().Count(), Before + 1);
    EXPECT_EQ(LineText(LastLine()), "typed");
    EXPECT_TRUE(Form.MircMemo->toPlainText().isEmpty());
}

TEST_F(DemoForm, PageKeysInTheInputBoxScrollTheLog) {
    for (int I = 0; I < 100; ++I) Lines().Add("line " + std::to_string(I));
    const QScrollBar* Bar = Form.ZarnMemo1->VertScrollBar();
    ASSERT_EQ(Bar->value(), Bar->maximum());
    const int Page = Form.ZarnMemo1->LastShownLine() - Form.ZarnMemo1->FirstShownLine();
    // A page must cover more than one row, or the check that Page Up moves further than a single
    // row could not hold.
    ASSERT_GT(Page, 1);
    for (const Qt::KeyboardModifiers Mods : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        SCOPED_TRACE(Mods == Qt::ShiftModifier ? "with Shift" : "alone");
        const int End = Bar->value();
        QTest::keyClick(Form.MircMemo, Qt::Key_PageUp, Mods);
        EXPECT_LT(Bar->value(), End - 1) << "a page up";
        EXPECT_EQ(Form.ZarnMemo1->TopIndex(), Bar->value());
        QTest::keyClick(Form.MircMemo, Qt::Key_PageDown, Mods);
        // Coming back to the exact start also sets up the next round, so the keys with Shift are
        // tried from the same position as without it.
        EXPECT_EQ(Bar->value(), End) << "and back down";
        EXPECT_TRUE(Form.MircMemo->toPlainText().isEmpty()) << "the box takes nothing of them";
    }
}

TEST_F(DemoForm, TheHelpListsEveryShortcut) {
    const QString Help = Form.Memo1->toPlainText();
    // The list is kept by hand, so a shortcut added to the demo is checked against the help only
    // once it is entered here as well.
    for (const char* Key : {"Ctrl+B", "Ctrl+K", "Ctrl+U", "Ctrl+O", "Ctrl+R", "Ctrl+L", "Ctrl+I", "Ctrl+S", "Ctrl+M",
                            "Ctrl+H", "Enter", "PgUp", "PgDn", "Ctrl+F", "Shift+Enter", "Esc", "Ctrl+C", "Ctrl+A"}) {
        SCOPED_TRACE(Key);
        EXPECT_TRUE(Help.contains(QLatin1String(Key)));
    }
    EXPECT_EQ(Form.EditMenu->actions(), QList<QAction*>{Form.FindOpen}) << "Find is in the Edit menu";
}

TEST(DemoCodeEdit, CodesShowAsDistinctVisibleMarks) {
    // Draws the text in a new editor of fixed size and returns the picture. As size and settings
    // are the same each time, two pictures differ only through their text.
    const auto Render = [](const QString& Text) {
        TCodeEdit Edit;
        Edit.resize(120, 30);
        Edit.setPlainText(Text);
        Edit.show();
        return Edit.grab().toImage();
    };
    const QImage Empty = Render("");
    const QImage Bold = Render(QString(QChar(ircBold)));
    const QImage Color = Render(QString(QChar(ircColor)));
    EXPECT_NE(Bold, Empty);
    // Being visible is not enough: two codes drawn with the same placeholder would pass the check
    // above but could not be told apart.
    EXPECT_NE(Bold, Color);
    for (const std::string_view Codes : {IRCCodeChars, IRCModernCodeChars})
        for (const char Code : Codes) {
            // Traced as a number because the codes are control characters, which would not be
            // readable in a failure message.
            SCOPED_TRACE(int(Code));
            EXPECT_FALSE(TCodeEdit::MarkOf(QChar(Code)).isNull());
        }
    // An ordinary letter has no mark, so it is left to be drawn as itself.
    EXPECT_TRUE(TCodeEdit::MarkOf(u'b').isNull());
}

} // namespace
