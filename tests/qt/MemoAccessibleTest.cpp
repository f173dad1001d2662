// What a screen reader reads of the control: the document's text, its text interface,
// the visible lines and their links as children, and the text an appended line inserts.
#include "IRCTags.h"
#include "MemoTestKit.h"
#include "ZarnMemoAccessible.h"

#include <QAccessible>
#include <QSignalSpy>

#include <utility>
#include <vector>

using namespace Zarn;
using namespace Zarn::Testing;

namespace {

// Insertions told to the screen reader, as (position, text).
std::vector<std::pair<int, QString>> Inserted;

void RecordEvent(QAccessibleEvent* Event) {
    if (Event->type() == QAccessible::TextInserted) {
        const auto* Insert = static_cast<QAccessibleTextInsertEvent*>(Event);
        Inserted.emplace_back(Insert->changePosition(), Insert->textInserted());
    }
}

class MemoAccessible : public MemoFixture {
protected:
    void SetUp() override {
        MemoFixture::SetUp();
        Memo->Lines().Add("ab");
        Memo->Lines().Add(std::string("see ") + char(ircLinkStart) + "site" + char(ircLinkEnd) + " \x02now");
        Access = QAccessible::queryAccessibleInterface(Memo.get());
        ASSERT_NE(Access, nullptr);
        Text = Access->textInterface();
        ASSERT_NE(Text, nullptr);
        Inserted.clear();
        Previous = QAccessible::installUpdateHandler(RecordEvent);
    }
    void TearDown() override { QAccessible::installUpdateHandler(Previous); }

    QRect Global(int Left, int Top, int Width, int Height) const {
        return QRect(Memo->mapToGlobal(QPoint(Left, Top)), QSize(Width, Height));
    }

    QAccessibleInterface* Access = nullptr;
    QAccessibleTextInterface* Text = nullptr;
    QAccessible::UpdateHandler Previous = nullptr;
};

} // namespace

TEST_F(MemoAccessible, IsAReadOnlyDocumentWhoseTextIsTheCopyText) {
    EXPECT_EQ(Access->role(), QAccessible::Document);
    EXPECT_TRUE(Access->state().readOnly);
    EXPECT_EQ(Access->text(QAccessible::Value).toStdString(), "ab\r\nsee site now");
    EXPECT_EQ(Text->characterCount(), 16);
    EXPECT_EQ(Text->text(4, 7).toStdString(), "see");
}

TEST_F(MemoAccessible, CountsCharactersAsQtDoesWhateverTheirBytes) {
    // A lone byte shows as its Windows-1252 character; a character beyond the BMP takes two units.
    Memo->Lines().Clear();
    Memo->Lines().Add("\x80 \xF0\x9F\x98\x80!");
    EXPECT_EQ(Access->text(QAccessible::Value), QString::fromUtf8("\u20AC \U0001F600!"));
    EXPECT_EQ(Text->characterCount(), 5);
    // The last character is the fourth of the line: three 8-pixel advances before it.
    const TRect R = C();
    EXPECT_EQ(Text->characterRect(4), Global(R.Left + 3 * Advance, R.Top, Advance, Memo->LineHeight()));
}

TEST_F(MemoAccessible, LinesAreChildrenWithTheirRecordedBoundsAndLinksBelowThem) {
    ASSERT_EQ(Access->childCount(), 2);
    const TRect R = C();
    QAccessibleInterface* First = Access->child(0);
    EXPECT_EQ(First->role(), QAccessible::Paragraph);
    EXPECT_EQ(First->text(QAccessible::Name).toStdString(), "ab");
    EXPECT_EQ(First->rect().topLeft(), Memo->mapToGlobal(QPoint(R.Left, R.Top)));
    EXPECT_EQ(First->rect().height(), Memo->LineHeight());
    EXPECT_EQ(First->childCount(), 0);
    EXPECT_EQ(Access->indexOfChild(First), 0);
    EXPECT_EQ(First->parent(), Access);

    QAccessibleInterface* Second = Access->child(1);
    EXPECT_EQ(Second->rect().top(), First->rect().bottom() + 1);
    ASSERT_EQ(Second->childCount(), 1);
    QAccessibleInterface* Link = Second->child(0);
    EXPECT_EQ(Link->role(), QAccessible::Link);
    EXPECT_EQ(Link->text(QAccessible::Name).toStdString(), "site");
    EXPECT_EQ(Link->text(QAccessible::Value).toStdString(), "site");
    EXPECT_EQ(Link->rect(), Global(R.Left + 4 * Advance, R.Top + Memo->LineHeight(), 4 * Advance, Memo->LineHeight()));
    EXPECT_EQ(Link->parent(), Second);
}

TEST_F(MemoAccessible, CharacterBoundsAndOffsetsComeFromTheLastPass) {
    const TRect R = C();
    const int Row = Memo->LineHeight();
    struct Case {
        const char* Name;
        int Offset;
        QRect Bounds;
    };
    const Case Cases[] = {
        {"first character", 0, Global(R.Left, R.Top, Advance, Row)},
        {"second character", 1, Global(R.Left + Advance, R.Top, Advance, Row)},
        {"line break", 2, QRect()},
        {"in a link", 8, Global(R.Left + 4 * Advance, R.Top + Row, Advance, Row)},
        {"past the end", 16, QRect()},
    };
    for (const Case& Each : Cases) {
        SCOPED_TRACE(Each.Name);
        EXPECT_EQ(Text->characterRect(Each.Offset), Each.Bounds);
        if (!Each.Bounds.isEmpty()) {
            EXPECT_EQ(Text->offsetAtPoint(Each.Bounds.center()), Each.Offset);
        }
    }
    EXPECT_EQ(Text->offsetAtPoint(Memo->mapToGlobal(QPoint(1, 1))), -1);
}

TEST_F(MemoAccessible, TheDragIsTheCurrentSelection) {
    EXPECT_EQ(Text->selectionCount(), 0);
    Press(*Memo, At(1, 2));
    Move(*Memo, At(1, 6));
    ASSERT_EQ(Text->selectionCount(), 1);
    int Start = -1;
    int End = -1;
    Text->selection(0, &Start, &End);
    EXPECT_EQ(Text->text(Start, End).toStdString(), "ee si");
    Release(*Memo, At(1, 6));
    EXPECT_EQ(Text->selectionCount(), 0);
}

TEST_F(MemoAccessible, AnAppendedLineIsToldAsTextInsertedAtTheEnd) {
    // Qt hands the event only to an active platform bridge, which the offscreen platform
    // lacks; the control's announcement of it is checked beside.
    auto* Keeper = Memo->findChild<TAccessibleText*>();
    ASSERT_NE(Keeper, nullptr);
    QSignalSpy Announced(Keeper, &TAccessibleText::TextInserted);
    const int Before = Text->characterCount();
    Memo->appendLine(QStringLiteral("new \x02line"));
    QString Joined;
    for (const QList<QVariant>& Insert : Announced) {
        EXPECT_EQ(Insert.at(0).toInt(), Before + Joined.size());
        Joined += Insert.at(1).toString();
    }
    EXPECT_EQ(Joined.toStdString(), "\r\nnew line");
    EXPECT_EQ(Text->characterCount(), Before + 10);
    if (QAccessible::isActive()) {
        ASSERT_EQ(Inserted.size(), static_cast<std::size_t>(Announced.size()));
        EXPECT_EQ(Inserted.back().second, Announced.last().at(1).toString());
    }
}
