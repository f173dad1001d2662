// Where a finished selection goes (CopyOnSelect) through real Qt events: a drag, a double
// click, Ctrl+A and Ctrl+C with each value, with and without KeepSelection; Shift+click
// extending a kept selection, and selectionChanged.
#include "MemoTestKit.h"

#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

#include <string>

namespace Zarn::Testing {
namespace {

// Gives each test two known lines and known clipboard texts, so that a copy that happened can be
// told from one that did not. The primary selection exists only on some platforms, so checks on it
// are skipped where Primary returns nothing. Columns count from 1 and a drag takes in both end
// cells: 2 to 4 on "abcdefgh" is "bcd".
class MemoCopyOnSelect : public MemoFixture {
protected:
    // The table tests also call this by hand for every row, to put the clipboard texts back. Their
    // select-all rows expect exactly two lines, so the base SetUp has to start from an empty Memo.
    void SetUp() override {
        MemoFixture::SetUp();
        Memo->Lines().Add("hi you, ok");
        Memo->Lines().Add("abcdefgh");
        System()->setText("before");
        if (System()->supportsSelection()) System()->setText("primary before", QClipboard::Selection);
    }

    static QClipboard* System() { return QApplication::clipboard(); }
    static std::string Clip() { return System()->text().toStdString(); }
    // What the primary selection holds, where the platform has one.
    static std::optional<std::string> Primary() {
        // An empty optional means the platform has no primary selection, which differs from one
        // that holds empty text.
        if (!System()->supportsSelection()) return std::nullopt;
        return System()->text(QClipboard::Selection).toStdString();
    }

    void Drag(QPoint From, QPoint To) {
        Press(*Memo, From);
        Move(*Memo, To);
        Release(*Memo, To);
    }
    void Key(Qt::Key K) { QTest::keyClick(Memo.get(), K, Qt::ControlModifier); }
};

TEST_F(MemoCopyOnSelect, IsBothByDefaultAndAStoredFormSetsIt) {
    EXPECT_EQ(Memo->QtCopyOnSelect(), TZarnMemo::CopyBoth);
    QSignalSpy Changed(Memo.get(), &TZarnMemo::copyOnSelectChanged);
    // The value goes in as the enum key's name, which Qt's property system converts to the enum.
    EXPECT_TRUE(Memo->setProperty("CopyOnSelect", QStringLiteral("CopyPrimaryOnly")));
    EXPECT_EQ(Memo->CopyOnSelect(), TCopyOnSelect::PrimaryOnly);
    // Sets the value it already has, which must not emit a second time.
    Memo->SetCopyOnSelect(TCopyOnSelect::PrimaryOnly);
    ASSERT_EQ(Changed.count(), 1) << "told once, for the change only";
    EXPECT_EQ(Changed.at(0).at(0).value<TZarnMemo::CopyOnSelectMode>(), TZarnMemo::CopyPrimaryOnly);
}

TEST_F(MemoCopyOnSelect, ADragGoesWhereTheModeSendsItAndCtrlCPutsItOnTheClipboard) {
    struct Row {
        const char* Name;
        TCopyOnSelect Mode;
        bool Keep;
        const char* ClipAfterDrag;
        const char* PrimaryAfterDrag;
    };
    // KeepSelection makes no difference to where a drag goes; only the mode does. Both writes the
    // two clipboards, PrimaryOnly just the primary, None neither.
    const Row Rows[] = {
        {"both, the default", TCopyOnSelect::Both, false, "bcd", "bcd"},
        {"both, kept", TCopyOnSelect::Both, true, "bcd", "bcd"},
        {"primary only", TCopyOnSelect::PrimaryOnly, false, "before", "bcd"},
        {"primary only, kept", TCopyOnSelect::PrimaryOnly, true, "before", "bcd"},
        {"none", TCopyOnSelect::None, false, "before", "primary before"},
        {"none, kept", TCopyOnSelect::None, true, "before", "primary before"},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        SetUp();
        Memo->SetCopyOnSelect(R.Mode);
        Memo->SetKeepSelection(R.Keep);
        Drag(At(1, 2), At(1, 4));
        EXPECT_EQ(Clip(), R.ClipAfterDrag);
        if (const auto P = Primary()) {
            EXPECT_EQ(*P, R.PrimaryAfterDrag);
        }
        // Works in the rows without KeepSelection too, so the finished text must outlast its
        // highlight. In the None rows this is the first write to either clipboard.
        Key(Qt::Key_C);
        EXPECT_EQ(Clip(), "bcd") << "Ctrl+C copies the selection just finished";
        if (const auto P = Primary()) {
            EXPECT_EQ(*P, "bcd") << "a copy puts it on both";
        }
    }
}

TEST_F(MemoCopyOnSelect, APlainClickLeavesNothingForCtrlCToCopy) {
    // Keeps the drag itself off the clipboard, so "before" at the end proves that neither Ctrl+C
    // nor copy() found anything left after the click.
    Memo->SetCopyOnSelect(TCopyOnSelect::PrimaryOnly);
    Drag(At(1, 2), At(1, 4));
    Click(*Memo, At(0, 1));
    Key(Qt::Key_C);
    EXPECT_EQ(Clip(), "before");
    Memo->copy();
    EXPECT_EQ(Clip(), "before");
}

TEST_F(MemoCopyOnSelect, ADoubleClickWithPrimaryOnlyLeavesTheClipboardUntilCtrlC) {
    Memo->SetCopyOnSelect(TCopyOnSelect::PrimaryOnly);
    Memo->SetKeepSelection(true);
    // A real double click arrives as press, release, double-click press, release, so a plain click
    // comes first. Column 5 is the "o" of "you", and the word stops before the comma.
    Click(*Memo, At(0, 5));
    DoublePress(*Memo, At(0, 5));
    Release(*Memo, At(0, 5));
    EXPECT_EQ(Memo->selectedText().toStdString(), "you");
    EXPECT_EQ(Clip(), "before");
    if (const auto P = Primary()) {
        EXPECT_EQ(*P, "you");
    }
    Key(Qt::Key_C);
    EXPECT_EQ(Clip(), "you");
}

TEST_F(MemoCopyOnSelect, CtrlASelectsEveryLineForTheNextCopyWithOrWithoutKeepingIt) {
    struct Row {
        const char* Name;
        TCopyOnSelect Mode;
        bool Keep;
        const char* ClipAfterCtrlC;
        bool Shown;
    };
    // Select-all never writes the clipboard by itself. What it leaves for Ctrl+C depends on both
    // settings: only Both without KeepSelection leaves nothing, while the other modes remember the
    // text even when no selection is shown.
    const Row Rows[] = {
        {"both, the default: kept and shown, copied on Ctrl+C", TCopyOnSelect::Both, true, "hi you, ok\r\nabcdefgh", true},
        {"both without keeping: nothing, as before", TCopyOnSelect::Both, false, "before", false},
        {"primary only, kept", TCopyOnSelect::PrimaryOnly, true, "hi you, ok\r\nabcdefgh", true},
        {"primary only, not kept", TCopyOnSelect::PrimaryOnly, false, "hi you, ok\r\nabcdefgh", false},
        {"none, not kept", TCopyOnSelect::None, false, "hi you, ok\r\nabcdefgh", false},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        SetUp();
        Memo->SetCopyOnSelect(R.Mode);
        Memo->SetKeepSelection(R.Keep);
        Key(Qt::Key_A);
        EXPECT_EQ(Clip(), "before") << "select-all alone leaves the clipboard";
        if (const auto P = Primary()) {
            // Only PrimaryOnly sends select-all to the primary at once; Both, unlike after a drag,
            // leaves it untouched.
            EXPECT_EQ(*P, R.Mode == TCopyOnSelect::PrimaryOnly ? "hi you, ok\r\nabcdefgh" : "primary before");
        }
        // Follows KeepSelection alone, so a false here does not mean that Ctrl+C has nothing to
        // copy.
        EXPECT_EQ(Memo->hasSelection(), R.Shown);
        Key(Qt::Key_C);
        EXPECT_EQ(Clip(), R.ClipAfterCtrlC);
    }
}

TEST_F(MemoCopyOnSelect, ShiftClickExtendsAKeptSelectionAndTellsOfEachChange) {
    Memo->SetKeepSelection(true);
    Memo->SetCopyOnSelect(TCopyOnSelect::PrimaryOnly);
    QSignalSpy Changed(Memo.get(), &TZarnMemo::selectionChanged);
    Drag(At(1, 2), At(1, 4));
    // How many signals a drag emits is left open, so later counts are taken relative to this one.
    const int AfterDrag = Changed.count();
    EXPECT_GE(AfterDrag, 1);

    // The drag's start at column 2 stays the anchor and only the end moves, from 4 to 7, giving
    // "bcdefg" and a single further signal.
    Press(*Memo, At(1, 7), Qt::LeftButton, Qt::ShiftModifier);
    Release(*Memo, At(1, 7), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(Memo->selectedText().toStdString(), "bcdefg");
    EXPECT_EQ(Changed.count(), AfterDrag + 1);
    EXPECT_EQ(Clip(), "before") << "primary only still";
    if (const auto P = Primary()) {
        EXPECT_EQ(*P, "bcdefg");
    }

    Press(*Memo, At(0, 9), Qt::LeftButton, Qt::ShiftModifier);
    Release(*Memo, At(0, 9), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(Memo->selectedText().toStdString(), "ok\r\nab") << "backwards past its start, from where it began";

    const int Before = Changed.count();
    Click(*Memo, At(0, 1));
    EXPECT_FALSE(Memo->hasSelection());
    EXPECT_EQ(Changed.count(), Before + 1) << "the press that ends it";
}

TEST_F(MemoCopyOnSelect, ShiftClickWithoutAKeptSelectionSelectsNothing) {
    Memo->SetKeepSelection(false);
    Drag(At(1, 2), At(1, 4));
    Press(*Memo, At(1, 7), Qt::LeftButton, Qt::ShiftModifier);
    Release(*Memo, At(1, 7), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_FALSE(Memo->hasSelection());
    // The default mode copied the drag's "bcd"; had the Shift+click extended it, the release would
    // have put "bcdefg" here.
    EXPECT_EQ(Clip(), "bcd");
}

} // namespace
} // namespace Zarn::Testing
