// KeepSelection through real Qt events: the selection outlives its release, double and
// triple clicks select a word and a line, Ctrl+A and Ctrl+C; and the control without it
// without it.
#include "MemoTestKit.h"
#include "QtPointer.h"

#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace Zarn::Testing {
namespace {

// Qt's order for a double click: press, release, the double-click press, release.
void DoubleClick(QWidget& W, QPoint P) {
    Click(W, P);
    DoublePress(W, P);
    Release(W, P);
}

// And a third press and release in the same place, as Qt delivers it: a plain press.
void TripleClick(QWidget& W, QPoint P) {
    // The double click comes first so that the control has the place of a selected word to compare
    // the last press with. Both helpers send their events at one point P, so the third press lands
    // exactly where the double click was.
    DoubleClick(W, P);
    Click(W, P);
}

// Four lines are the shared data of these tests, reached as At(line, column): lines count from 0
// and columns from 1 over the shown characters, so At(2, 2) to At(2, 4) spans "bcd" of "abcdefgh".
// KeepSelection is left at its default, and a test that needs it turns it on itself.
class MemoKeepSelection : public MemoFixture {
protected:
    void SetUp() override {
        MemoFixture::SetUp();
        Memo->Lines().Add("hi you, ok");
        Memo->Lines().Add("\x19link\x1a plain");
        Memo->Lines().Add("abcdefgh");
        Memo->Lines().Add("(x.org/a).");
        // The three handlers write to one list, so a test can check the order of the events as
        // well as which of them fired.
        Memo->SetOnClick([this](TObject*) { Log.push_back("click"); });
        Memo->SetOnLinkClick([this](TObject*, const std::string& Link) { Log.push_back("link " + Link); });
        Memo->SetOnDblClick([this](TObject*) { Log.push_back("dblclick"); });
        // The clipboard belongs to the whole application and outlives a test. A known text put
        // there each time lets a test that still reads "before" conclude that nothing was copied.
        QApplication::clipboard()->setText("before");
    }

    QString Clip() const { return QApplication::clipboard()->text(); }

    // What a whole pass paints in the highlight's colours of either mode.
    std::vector<std::string> Highlighted() {
        // Operations of earlier paints would otherwise be counted along with this pass.
        Canvas->Ops.clear();
        Memo->Paint();
        std::vector<std::string> Out;
        // Brush and font must match as a pair. Each matching text operation gives one entry, so a
        // selection that runs over several parts or lines returns several strings, in the order
        // they were painted.
        for (const TCanvasOp& Op : Canvas->TextOps())
            if ((Op.BrushColor == clHighlight && Op.FontColor == clHighlightText) ||
                (Op.BrushColor == clBlack && Op.FontColor == clWhite))
                Out.push_back(Op.Text);
        return Out;
    }

    std::vector<std::string> Log;
};

TEST_F(MemoKeepSelection, IsOffByDefaultAndSetAsAStoredFormSetsIt) {
    EXPECT_FALSE(Memo->KeepSelection());
    QSignalSpy Changed(Memo.get(), &TZarnMemo::keepSelectionChanged);
    // QObject::setProperty returns true only for a property declared in the meta-object, so this
    // also checks the name a stored form would use.
    EXPECT_TRUE(Memo->setProperty("KeepSelection", true));
    EXPECT_TRUE(Memo->KeepSelection());
    Memo->SetKeepSelection(true);
    ASSERT_EQ(Changed.count(), 1) << "told once, for the change only";
    EXPECT_TRUE(Changed.at(0).at(0).toBool());
}

TEST_F(MemoKeepSelection, ADragHighlightsInItsModesColoursAndOnlyAKeptOneOutlivesTheRelease) {
    struct Row {
        const char* Name;
        bool Keep;
        TColor Fore, Back;
    };
    const Row Rows[] = {
        {"without keeping", false, clWhite, clBlack},
        {"kept", true, clHighlightText, clHighlight},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        Memo->SetKeepSelection(R.Keep);
        Click(*Memo, At(1, 8)); // a press elsewhere ends what the last row kept
        Press(*Memo, At(2, 2));
        // Cleared after the press, so that what is read below was painted by the move itself, with
        // no explicit Paint call.
        Canvas->Ops.clear();
        Move(*Memo, At(2, 4));
        std::vector<std::string> During;
        // Highlighted() would accept the colours of either mode; here only the pair of the current
        // row counts.
        for (const TCanvasOp& Op : Canvas->TextOps())
            if (Op.BrushColor == R.Back && Op.FontColor == R.Fore) During.push_back(Op.Text);
        EXPECT_EQ(During, std::vector<std::string>{"bcd"});
        EXPECT_EQ(Memo->selectedText().toStdString(), "bcd") << "during the drag";

        Release(*Memo, At(2, 4));
        EXPECT_EQ(Clip().toStdString(), "bcd");
        EXPECT_EQ(Memo->hasSelection(), R.Keep);
        EXPECT_EQ(Memo->selectedText().toStdString(), R.Keep ? "bcd" : "");
        EXPECT_EQ(Highlighted(), R.Keep ? std::vector<std::string>{"bcd"} : std::vector<std::string>{});
    }
}

TEST_F(MemoKeepSelection, AKeptSelectionStaysThroughARightClickAndGoesAtTheNextLeftPress) {
    Memo->SetKeepSelection(true);
    Press(*Memo, At(2, 2));
    Move(*Memo, At(2, 4));
    Release(*Memo, At(2, 4));
    Press(*Memo, At(0, 3), Qt::RightButton);
    Release(*Memo, At(0, 3), Qt::RightButton);
    EXPECT_EQ(Memo->selectedText().toStdString(), "bcd") << "a context menu can still copy it";

    // The right click is not under test here, so whatever it logged is dropped before the modified
    // press.
    Log.clear();
    Press(*Memo, At(0, 3), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_FALSE(Memo->hasSelection()) << "any left press ends it";
    EXPECT_TRUE(Highlighted().empty());
    Release(*Memo, At(0, 3), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(Log.empty()) << "the modified press clicks nothing";
    EXPECT_EQ(Clip().toStdString(), "bcd");
}

TEST_F(MemoKeepSelection, ADoubleClickSelectsAndCopiesTheWordUnderThePointer) {
    Memo->SetKeepSelection(true);
    struct Row {
        const char* Name;
        QPoint At;
        const char* Word;
    };
    // Neighbouring rows point at different places, because a press where the last double click was
    // could count as a third one. In "(x.org/a)." column 4 is the "o", and the word found there
    // loses "(" in front and ")." behind. Column 12 lies past the 8 characters of "abcdefgh".
    const Row Rows[] = {
        {"a word before a space", At(0, 2), "hi"},
        {"a word before a comma", At(0, 5), "you"},
        {"a URL less its parentheses and full stop", At(3, 4), "x.org/a"},
        {"a space", At(0, 3), " "},
        {"a word that is a whole line", At(2, 5), "abcdefgh"},
        {"beside the end of a line: its last word", At(2, 12), "abcdefgh"},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        Log.clear();
        DoubleClick(*Memo, R.At);
        EXPECT_EQ(Clip().toStdString(), R.Word);
        // The selection clipboard exists only on some platforms, such as X11; elsewhere there is
        // nothing to compare.
        if (QApplication::clipboard()->supportsSelection()) {
            EXPECT_EQ(QApplication::clipboard()->text(QClipboard::Selection).toStdString(), R.Word);
        }
        EXPECT_EQ(Memo->selectedText().toStdString(), R.Word);
        EXPECT_EQ(Highlighted(), std::vector<std::string>{R.Word});
        EXPECT_EQ(std::count(Log.begin(), Log.end(), "dblclick"), 1) << "OnDblClick fires";
    }
}

TEST_F(MemoKeepSelection, ATripleClickSelectsAndCopiesTheWholeLine) {
    Memo->SetKeepSelection(true);
    TripleClick(*Memo, At(1, 8));
    EXPECT_EQ(Clip().toStdString(), "link plain");
    EXPECT_EQ(Memo->selectedText().toStdString(), "link plain");
    // The first release logs "click" and the double-click press "dblclick"; neither the second nor
    // the third release adds an entry.
    EXPECT_EQ(Log, (std::vector<std::string>{"click", "dblclick"})) << "the third release clicks nothing";

    // A third press elsewhere is a press of its own, which ends the word's selection.
    DoubleClick(*Memo, At(2, 3));
    Click(*Memo, At(0, 2));
    EXPECT_FALSE(Memo->hasSelection());
    EXPECT_EQ(Clip().toStdString(), "abcdefgh");
}

TEST(TripleClickPlace, OnlyAThirdPressWhereTheDoubleClickWasCountsHoweverFarTheOtherPoints) {
    struct TRow {
        const char* Name;
        QPoint Double;
        QPoint Third;
        bool Counts;
    };
    // The far rows guard against overflow in the distance. INT_MAX minus -INT_MAX is 4294967294,
    // which wraps to -2 in 32 bits and would pass for two pixels; INT_MAX minus INT_MIN would wrap
    // to -1.
    const TRow Rows[] = {
        {"the same place", {5, 5}, {5, 5}, true},
        {"a pixel off", {5, 5}, {6, 5}, true},
        {"across the whole int range", {INT_MAX, 0}, {-INT_MAX, 0}, false},
        {"from the far top to the far bottom", {0, INT_MIN}, {0, INT_MAX}, false},
        {"far off on both axes", {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, false},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        // A new object for each row, so no place remembered from the row before can affect the
        // answer.
        TTripleClick Clicks;
        Clicks.WordSelected(Row.Double);
        EXPECT_EQ(Clicks.ThirdPress(true, Row.Third), Row.Counts);
    }
}

TEST_F(MemoKeepSelection, WithoutItRepeatedClicksSelectNothingAndFireOnDblClick) {
    TripleClick(*Memo, At(2, 3));
    EXPECT_EQ(Clip().toStdString(), "before");
    EXPECT_FALSE(Memo->hasSelection());
    // Here the third press is an ordinary click and logs a second "click", unlike with
    // KeepSelection on.
    EXPECT_EQ(Log, (std::vector<std::string>{"click", "dblclick", "click"}));
}

TEST_F(MemoKeepSelection, CtrlASelectsEveryLineWithoutCopyingAndCtrlCCopiesIt) {
    QTest::keyClick(Memo.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Memo.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(Memo->hasSelection()) << "without it nothing is selected from the keyboard";
    EXPECT_EQ(Clip().toStdString(), "before") << "and without a selection the copy does nothing";

    Memo->SetKeepSelection(true);
    QTest::keyClick(Memo.get(), Qt::Key_A, Qt::ControlModifier);
    // Lines are joined by CR LF with none after the last, and the codes around "link" are left
    // out.
    const std::string All = "hi you, ok\r\nlink plain\r\nabcdefgh\r\n(x.org/a).";
    EXPECT_EQ(Memo->selectedText().toStdString(), All);
    EXPECT_EQ(Clip().toStdString(), "before");
    EXPECT_EQ(Highlighted().size(), 5u) << "every text part of every line";
    QTest::keyClick(Memo.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clip().toStdString(), All);

    // The key has just copied the same text, so the clipboard is reset to show that the slot
    // copies by itself.
    QApplication::clipboard()->setText("before");
    Memo->copy();
    EXPECT_EQ(Clip().toStdString(), All) << "the slot copies as the key does";
}

TEST_F(MemoKeepSelection, AKeptSelectionFollowsItsLinesAndGoesWithTheLastOfThem) {
    Memo->SetKeepSelection(true);
    QTest::keyClick(Memo.get(), Qt::Key_A, Qt::ControlModifier);
    Memo->Lines().Delete(0);
    EXPECT_EQ(Memo->selectedText().toStdString(), "link plain\r\nabcdefgh\r\n(x.org/a).");
    TripleClick(*Memo, At(1, 3));
    ASSERT_EQ(Memo->selectedText().toStdString(), "abcdefgh");
    // This removes the only selected line, so no neighbour may take over the selection.
    Memo->Lines().Delete(1);
    EXPECT_FALSE(Memo->Selection().FSelecting) << "nothing is left to show";
    EXPECT_FALSE(Memo->hasSelection());
    EXPECT_TRUE(Highlighted().empty());
    QApplication::clipboard()->setText("before");
    QTest::keyClick(Memo.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clip().toStdString(), "before");
}

TEST_F(MemoKeepSelection, TurningItOffDropsTheKeptSelection) {
    Memo->SetKeepSelection(true);
    DoubleClick(*Memo, At(2, 3));
    // Without a selection to begin with, the checks after the switch would pass for nothing.
    ASSERT_TRUE(Memo->hasSelection());
    Memo->SetKeepSelection(false);
    EXPECT_FALSE(Memo->hasSelection());
    EXPECT_TRUE(Highlighted().empty());
}

} // namespace
} // namespace Zarn::Testing
