// The standard context menu and linkAt through real Qt events: the menu opens only when
// asked for, its items over a link and elsewhere, and what each of them does.
#include "MemoTestKit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>

#include <string>
#include <vector>

namespace Zarn::Testing {
namespace {

class MemoContextMenu : public MemoFixture {
protected:
    void SetUp() override {
        MemoFixture::SetUp();
        Memo->Lines().Add("see \x19" "https://x.org/a\x1a now");
        Memo->Lines().Add("plain words");
        QApplication::clipboard()->setText("before");
    }
    void TearDown() override {
        // Some tests end with their menu still open, and RequestMenu in a later test would
        // otherwise pick up that old popup as its own.
        if (QWidget* Open = QApplication::activePopupWidget()) Open->close();
    }

    // A right click's menu request at P, as the platform sends it; the menu it opened.
    QMenu* RequestMenu(QPoint P) {
        QContextMenuEvent Event(QContextMenuEvent::Mouse, P, Memo->mapToGlobal(P));
        // sendEvent delivers synchronously, so a menu opened by the handler is already the active
        // popup on the next line. With no popup the cast yields nullptr, which is how a test sees
        // that nothing opened.
        QApplication::sendEvent(Memo.get(), &Event);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    // Flattens the menu to strings in order: a separator is a bare "-", a disabled item gets
    // "(off) " in front, and the & mnemonics stay in the text.
    static std::vector<std::string> Items(const QMenu& Menu) {
        std::vector<std::string> Out;
        for (const QAction* A : Menu.actions())
            Out.push_back(A->isSeparator() ? "-" : (A->isEnabled() ? "" : "(off) ") + A->text().toStdString());
        return Out;
    }
    // Matches the whole text including its &, and returns nullptr when no item has it.
    static QAction* Item(const QMenu& Menu, const QString& Text) {
        for (QAction* A : Menu.actions())
            if (A->text() == Text) return A;
        return nullptr;
    }
};

TEST_F(MemoContextMenu, LinkAtTellsTheLinkUnderAPointOnly) {
    EXPECT_EQ(Memo->linkAt(At(0, 6)).toStdString(), "https://x.org/a");
    EXPECT_TRUE(Memo->linkAt(At(0, 2)).isEmpty());
    EXPECT_TRUE(Memo->linkAt(At(1, 2)).isEmpty());
    EXPECT_TRUE(Memo->linkAt(QPoint(-5, -5)).isEmpty());
}

TEST_F(MemoContextMenu, IsOffByDefaultAndThenOpensNoMenu) {
    EXPECT_FALSE(Memo->StandardContextMenu());
    EXPECT_EQ(RequestMenu(At(0, 6)), nullptr);
    QSignalSpy Changed(Memo.get(), &TZarnMemo::standardContextMenuChanged);
    EXPECT_TRUE(Memo->setProperty("StandardContextMenu", true));
    ASSERT_EQ(Changed.count(), 1);
}

TEST_F(MemoContextMenu, ItsItemsOverALinkAndElsewhere) {
    Memo->SetStandardContextMenu(true);
    struct Row {
        const char* Name;
        QPoint At;
        std::vector<std::string> Items;
    };
    const Row Rows[] = {
        {"over a link", At(0, 6), {"(off) &Copy", "(off) Select &all", "-", "Copy &link address", "&Open link"}},
        {"over plain text", At(1, 2), {"(off) &Copy", "(off) Select &all"}},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        QMenu* Menu = RequestMenu(R.At);
        ASSERT_NE(Menu, nullptr);
        EXPECT_EQ(Items(*Menu), R.Items);
        // Closed each round so that the next request finds its own menu.
        Menu->close();
    }
}

TEST_F(MemoContextMenu, CopyLinkAddressAndOpenLinkActOnTheLinkUnderThePointer) {
    Memo->SetStandardContextMenu(true);
    QSignalSpy Clicked(Memo.get(), &TZarnMemo::linkClicked);
    QMenu* Menu = RequestMenu(At(0, 6));
    ASSERT_NE(Menu, nullptr);
    // trigger() runs the action but does not close the popup, hence the close() before the second
    // request.
    Item(*Menu, "Copy &link address")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "https://x.org/a");
    Menu->close();

    Menu = RequestMenu(At(0, 6));
    ASSERT_NE(Menu, nullptr);
    Memo->Lines().Clear(); // the menu keeps the link, not the part
    Item(*Menu, "&Open link")->trigger();
    // The spy was there before the copy too, so a count of 1 also shows that copying the address
    // emits no click.
    ASSERT_EQ(Clicked.count(), 1);
    EXPECT_EQ(Clicked.at(0).at(0).toString().toStdString(), "https://x.org/a");
}

TEST_F(MemoContextMenu, CopyAndSelectAllWorkOnTheSelection) {
    Memo->SetStandardContextMenu(true);
    Memo->SetKeepSelection(true);
    // With None the release leaves the clipboard alone, so "plain" below can only come from the
    // menu's Copy.
    Memo->SetCopyOnSelect(TCopyOnSelect::None);
    Press(*Memo, At(1, 1));
    Move(*Memo, At(1, 5));
    Release(*Memo, At(1, 5));
    // Column 8 lies in "words", outside the selected columns 1 to 5, and the request must leave
    // that selection as it is.
    QMenu* Menu = RequestMenu(At(1, 8));
    ASSERT_NE(Menu, nullptr);
    EXPECT_EQ(Items(*Menu), (std::vector<std::string>{"&Copy", "Select &all"}));
    Item(*Menu, "&Copy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "plain");
    Item(*Menu, "Select &all")->trigger();
    EXPECT_EQ(Memo->selectedText().toStdString(), "see https://x.org/a now\r\nplain words");
}

TEST_F(MemoContextMenu, AHostAddsItsOwnItemsBeforeTheMenuOpens) {
    Memo->SetStandardContextMenu(true);
    QObject::connect(Memo.get(), &TZarnMemo::contextMenuShowing, [](QMenu* Menu, const QPoint&) {
        Menu->addAction(QStringLiteral("Mine"));
    });
    QMenu* Menu = RequestMenu(At(1, 2));
    ASSERT_NE(Menu, nullptr);
    // Being last shows that the standard items were already in the menu when the signal came.
    EXPECT_EQ(Items(*Menu).back(), "Mine");
}

} // namespace
} // namespace Zarn::Testing
