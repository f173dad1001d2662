// What a screen reader reads of the control: the document's name and text, its text
// interface, the visible lines and their links as children, and the changes told.
#include "IRCTags.h"
#include "MemoTestKit.h"
#include "Utf8.h"
#include "ZarnAccessibleText.h"

#include <QAccessible>
#include <QSignalSpy>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

using namespace Zarn;
using namespace Zarn::Testing;

namespace {

// A change of the text told to the screen reader.
struct TTold {
    // Counted in UTF-16 units, in the text as the earlier entries have left it rather than as it
    // stood at first, so a list of changes must be applied in the order it was told.
    int Position;
    QString Removed;
    QString Inserted;
};
// Shared by the tests of this program, because the recording lambda captures nothing. SetUp
// empties it, and a test that measures a single change empties it again just before making that
// change.
std::vector<TTold> Told;

// The copy text of the lines, as the document's text must be.
QString CopyText(const TZarnMemo& Memo) {
    std::string Out;
    for (int L = 0; L < Memo.Lines().Count(); ++L) {
        // The break goes between lines and not after the last one, so an empty list and a single
        // empty line both give an empty text, and two empty lines give one break of two units.
        if (L > 0) Out += "\r\n";
        const TZarnLine& Line = Memo.Lines().Items(L);
        for (int P = 0; P < Line.PartCount(); ++P) Out += DisplayText(Line.Parts(P).TextView());
    }
    return QString::fromStdString(Out);
}

// Starts from two lines whose offsets the tests count on: "ab" at 0 to 1, the break at 2 to 3,
// "see site now" from 4 to 15 with the link "site" at 8 to 11, and 16 as the end. Changing these
// lines in SetUp shifts the numbers expected below.
class MemoAccessible : public MemoFixture {
protected:
    void SetUp() override {
        MemoFixture::SetUp();
        Memo->Lines().Add("ab");
        // The leading std::string makes + join text; a char added to a bare literal would move the
        // pointer instead. The link marks and the \x02 add nothing to the text read, so this line
        // counts 12 units.
        Memo->Lines().Add(std::string("see ") + char(ircLinkStart) + "site" + char(ircLinkEnd) + " \x02now");
        Access = QAccessible::queryAccessibleInterface(Memo.get());
        ASSERT_NE(Access, nullptr);
        Text = Access->textInterface();
        ASSERT_NE(Text, nullptr);
        // Qt hands the events only to an active platform bridge, which the offscreen
        // platform lacks; the control's announcement of each is recorded beside.
        Told.clear();
        auto* Keeper = Memo->findChild<TAccessibleText*>();
        ASSERT_NE(Keeper, nullptr);
        // Keeper is also the context object, so the connection ends together with it. The lambda
        // copies the strings into Told, which lets a test look at them after the signal has
        // returned.
        QObject::connect(Keeper, &TAccessibleText::TextChanged, Keeper,
                         [](int Position, const QString& Removed, const QString& Inserted) {
                             Told.push_back({Position, Removed, Inserted});
                         });
    }

    // Replays what was told onto Before: the screen reader's copy of the text.
    static QString Replayed(QString Before) {
        // Applies the changes in order, each to the result of the one before: with "ab" as the
        // start, position 2, nothing removed and "\r\n" inserted gives "ab\r\n".
        for (const TTold& T : Told) {
            // Checked before the replacement, which uses just the length of Removed: a wrong
            // removed text of the right length would otherwise still give the right result.
            EXPECT_EQ(Before.mid(T.Position, T.Removed.size()), T.Removed) << "removed text told as it stood";
            Before.replace(T.Position, T.Removed.size(), T.Inserted);
        }
        return Before;
    }

    // Takes a rectangle in the control's own coordinates and moves its corner to the screen, since
    // accessible rectangles are given in screen coordinates. The size is passed on unchanged.
    QRect Global(int Left, int Top, int Width, int Height) const {
        return QRect(Memo->mapToGlobal(QPoint(Left, Top)), QSize(Width, Height));
    }

    // Both pointers are borrowed: Qt keeps the interface in its own cache, so the fixture must not
    // delete them.
    QAccessibleInterface* Access = nullptr;
    QAccessibleTextInterface* Text = nullptr;
};

} // namespace

TEST_F(MemoAccessible, IsAReadOnlyDocumentWhoseTextIsTheCopyText) {
    EXPECT_EQ(Access->role(), QAccessible::Document);
    EXPECT_TRUE(Access->state().readOnly);
    EXPECT_EQ(Access->text(QAccessible::Value).toStdString(), "ab\r\nsee site now");
    // Two units for "ab", two for the break and twelve for "see site now". The break counts as two
    // characters here, although it is a single piece when asked for by character boundary.
    EXPECT_EQ(Text->characterCount(), 16);
    EXPECT_EQ(Text->text(4, 7).toStdString(), "see");
}

TEST_F(MemoAccessible, NothingIsKeptOrToldBeforeTheTextIsFirstRead) {
    // Qt made the control's interface for its own event when the control named itself,
    // and again here; no reader has read the text yet, so no copy of it follows the lines.
    Memo->Lines().Add("unread");
    EXPECT_TRUE(Told.empty());
    // This first read is what starts the following of the lines. It also gives the base for the
    // replay: "unread" is already in it, so what is told afterwards must account for "read" alone.
    const QString Before = Text->text(0, Text->characterCount());
    EXPECT_EQ(Before, CopyText(*Memo));
    Memo->Lines().Add("read");
    EXPECT_FALSE(Told.empty());
    EXPECT_EQ(Replayed(Before), CopyText(*Memo));
}

TEST_F(MemoAccessible, CountsCharactersAsQtDoesWhateverTheirBytes) {
    // A lone byte shows as its Windows-1252 character; a character beyond the BMP takes two units.
    Memo->Lines().Clear();
    Memo->Lines().Add("\x80 \xF0\x9F\x98\x80!");
    EXPECT_EQ(Access->text(QAccessible::Value), QString::fromUtf8("\u20AC \U0001F600!"));
    // One unit for the euro sign, one for the space, two for the emoji and one for the exclamation
    // mark. Offsets count units while places on the row count characters, so offset 4 lies three
    // advances in, not four.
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
    // Compares addresses, so parent() has to hand back the very interface that Qt gave for the
    // control, not another one describing the same object.
    EXPECT_EQ(First->parent(), Access);

    QAccessibleInterface* Second = Access->child(1);
    // QRect::bottom() is top plus height minus one, the last row of pixels inside, so the added 1
    // says that the second line begins directly under the first with no gap or overlap.
    EXPECT_EQ(Second->rect().top(), First->rect().bottom() + 1);
    ASSERT_EQ(Second->childCount(), 1);
    QAccessibleInterface* Link = Second->child(0);
    EXPECT_EQ(Link->role(), QAccessible::Link);
    EXPECT_EQ(Link->text(QAccessible::Name).toStdString(), "site");
    EXPECT_EQ(Link->text(QAccessible::Value).toStdString(), "site");
    // "see " puts four characters before the link and "site" is four wide, so the box starts four
    // advances in, on the second row, and spans four advances.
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
    // Offset 8 is the "s" of "site": four units for "ab" and its break, then four for "see ". A
    // break takes up offsets but has no box, and 16 is one past the last character.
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
        // A box and its offset must lead back to each other. An empty rectangle has no point
        // inside to ask about, so the break and the end are checked in one direction only.
        if (!Each.Bounds.isEmpty()) {
            EXPECT_EQ(Text->offsetAtPoint(Each.Bounds.center()), Each.Offset);
        }
    }
    EXPECT_EQ(Text->offsetAtPoint(Memo->mapToGlobal(QPoint(1, 1))), -1);
}

TEST_F(MemoAccessible, TheDragIsTheCurrentSelection) {
    EXPECT_EQ(Text->selectionCount(), 0);
    // Rows count from 0 and characters from 1, with both ends of the drag included: characters 2
    // to 6 of "see site now" are "ee si". The selection is there while the button is still down
    // and is gone after the release.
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
    const int Before = Text->characterCount();
    Memo->appendLine(QStringLiteral("new \x02line"));
    QString Joined;
    // The addition may be told in one piece or in several. What matters is that nothing is removed
    // and that each piece starts where the one before it ended, which the growing Joined keeps
    // count of.
    for (const TTold& T : Told) {
        EXPECT_TRUE(T.Removed.isEmpty());
        EXPECT_EQ(T.Position, Before + Joined.size());
        Joined += T.Inserted;
    }
    EXPECT_EQ(Joined.toStdString(), "\r\nnew line");
    // Two units for the break before the new line and eight for "new line"; the \x02 adds none.
    EXPECT_EQ(Text->characterCount(), Before + 10);
}

TEST_F(MemoAccessible, TheTextFollowsEveryChangeAndTellsWhatChanged) {
    Memo->Lines().Clear();
    for (int I = 0; I < 40; ++I) Memo->Lines().Add("line " + std::to_string(I));
    struct Step {
        const char* Name;
        std::function<void(TZarnLines&)> Do;
    };
    // The steps build on one another, so their order matters: the indexes refer to the lines the
    // earlier steps left. After "clear", the first addition has no break before it, while the next
    // one does.
    const Step Steps[] = {
        {"append", [](TZarnLines& L) { L.Add("one \x02more"); }},
        {"edit the last line", [](TZarnLines& L) { L.Items(L.Count() - 1).Parts(0).SetText("changed "); }},
        {"edit a shown line", [](TZarnLines& L) { L.Items(1).Parts(0).SetText("first shown, now longer"); }},
        {"edit a line out of view", [](TZarnLines& L) { L.Items(30).Parts(0).SetText("far \xE2\x82\xAC\xF0\x9F\x98\x80"); }},
        {"locked edit of a shown line", [](TZarnLines& L) {
             // The lock spans a changed part and an added one, and is lifted before the step ends,
             // so the text is compared when both edits are in force.
             L.Items(2).SetUpdating(true);
             L.Items(2).Parts(0).SetText("locked");
             L.Items(2).AddPart().SetText(" and added");
             L.Items(2).SetUpdating(false);
         }},
        {"delete a middle line", [](TZarnLines& L) { L.Delete(5); }},
        {"delete the last line", [](TZarnLines& L) { L.Delete(L.Count() - 1); }},
        {"delete the first line", [](TZarnLines& L) { L.Delete(0); }},
        {"a line built by parts", [](TZarnLines& L) { L.AddLine().AddPart().SetText("by parts"); }},
        {"a line emptied", [](TZarnLines& L) { L.Items(3).Clear(); }},
        {"clear", [](TZarnLines& L) { L.Clear(); }},
        {"add to an empty list", [](TZarnLines& L) { L.Add("fresh"); }},
        {"add another", [](TZarnLines& L) { L.Add("and more"); }},
    };
    for (const Step& S : Steps) {
        SCOPED_TRACE(S.Name);
        // Before is read first and Told emptied after it, so that Told holds just what this step
        // brings about, whether it is told during the step or while After is being read.
        const QString Before = Access->text(QAccessible::Value);
        Told.clear();
        S.Do(Memo->Lines());
        const QString After = Access->text(QAccessible::Value);
        EXPECT_EQ(After, CopyText(*Memo));
        EXPECT_EQ(Text->characterCount(), After.size());
        EXPECT_EQ(Replayed(Before), After);
    }
}

TEST_F(MemoAccessible, AtTheCapTheFirstLineIsToldRemovedAndTheNewOneInserted) {
    while (Memo->Lines().Count() < MaxLines - 1) Memo->Lines().Add("x");
    const QString Before = Access->text(QAccessible::Value);
    Told.clear();
    Memo->Lines().Add("newest");
    // The list was already full at MaxLines - 1, so adding a line drops the first one and the
    // count stays where it was.
    ASSERT_EQ(Memo->Lines().Count(), MaxLines - 1);
    const QString After = Access->text(QAccessible::Value);
    EXPECT_EQ(After, CopyText(*Memo));
    EXPECT_TRUE(After.endsWith(QStringLiteral("\r\nnewest")));
    EXPECT_EQ(Replayed(Before), After);
    ASSERT_FALSE(Told.empty());
    // The replay alone would also accept one change that swaps the whole text. This asks for a
    // separate removal at the front that takes the line together with its break, so the rest
    // starts cleanly at the next line.
    const bool FrontRemoved = std::any_of(Told.begin(), Told.end(), [](const TTold& T) {
        return T.Position == 0 && T.Inserted.isEmpty() && T.Removed == QStringLiteral("ab\r\n");
    });
    EXPECT_TRUE(FrontRemoved);
}

// "Hi there. Bye now." and "ok": 20 units with the break, then 2.
class MemoAccessiblePieces : public MemoAccessible {
protected:
    void SetUp() override {
        MemoAccessible::SetUp();
        Memo->Lines().Clear();
        Memo->Lines().Add("Hi there. Bye now.");
        Memo->Lines().Add("ok");
        // Ties End to the two lines above. The offsets in the boundary table are counted by hand
        // from the same text, so new wording here means counting them again.
        ASSERT_EQ(Text->characterCount(), End);
    }
    static constexpr int End = 22;
};

TEST_F(MemoAccessiblePieces, EveryFunctionAtEveryBoundaryAnswersAtTheEdgesAndPastThem) {
    using B = QAccessible::TextBoundaryType;
    // Left unscoped so that std::to_string can take a value for the trace. Inside this test its At
    // hides the fixture kit's helper of the same name.
    enum TWhere { Before, At, After };
    struct Row {
        const char* Name;
        TWhere Where;
        B Type;
        // An offset of -1 stands for the end of the text: the rows at -1 expect the same piece as
        // the rows at End with the same direction and boundary.
        int Offset;
        int Start; // -1 .. -1 and no text: no piece
        int End;
    };
    // A piece runs to the start of the next one and keeps the spaces or break behind it. The words
    // are 0-3, 3-10, 10-14, 14-20 and 20-22, the sentences 0-10, 10-20 and 20-22, the lines and
    // paragraphs 0-20 and 20-22. At the end there is no character, but the other kinds answer with
    // their last piece.
    const Row Rows[] = {
        {"char at 0", At, QAccessible::CharBoundary, 0, 0, 1},
        {"char before 0", Before, QAccessible::CharBoundary, 0, -1, -1},
        {"char after 0", After, QAccessible::CharBoundary, 0, 1, 2},
        {"char at the end", At, QAccessible::CharBoundary, End, -1, -1},
        {"char before the end", Before, QAccessible::CharBoundary, End, 21, 22},
        {"char after the end", After, QAccessible::CharBoundary, End, -1, -1},
        {"char at -1", At, QAccessible::CharBoundary, -1, -1, -1},
        {"char before -1", Before, QAccessible::CharBoundary, -1, 21, 22},
        {"char in the break", At, QAccessible::CharBoundary, 18, 18, 20},
        {"word at 0", At, QAccessible::WordBoundary, 0, 0, 3},
        {"word before 0", Before, QAccessible::WordBoundary, 0, -1, -1},
        {"word after 0", After, QAccessible::WordBoundary, 0, 3, 10},
        {"word at the end", At, QAccessible::WordBoundary, End, 20, 22},
        {"word before the end", Before, QAccessible::WordBoundary, End, 14, 20},
        {"word after the end", After, QAccessible::WordBoundary, End, -1, -1},
        {"word at -1", At, QAccessible::WordBoundary, -1, 20, 22},
        {"word before -1", Before, QAccessible::WordBoundary, -1, 14, 20},
        {"word after -1", After, QAccessible::WordBoundary, -1, -1, -1},
        {"word on a space", At, QAccessible::WordBoundary, 2, 0, 3},
        {"sentence at 0", At, QAccessible::SentenceBoundary, 0, 0, 10},
        {"sentence before 0", Before, QAccessible::SentenceBoundary, 0, -1, -1},
        {"sentence after 0", After, QAccessible::SentenceBoundary, 0, 10, 20},
        {"sentence at the end", At, QAccessible::SentenceBoundary, End, 20, 22},
        {"sentence before the end", Before, QAccessible::SentenceBoundary, End, 10, 20},
        {"sentence after the end", After, QAccessible::SentenceBoundary, End, -1, -1},
        {"sentence at -1", At, QAccessible::SentenceBoundary, -1, 20, 22},
        {"line at 0", At, QAccessible::LineBoundary, 0, 0, 20},
        {"line before 0", Before, QAccessible::LineBoundary, 0, -1, -1},
        {"line after 0", After, QAccessible::LineBoundary, 0, 20, 22},
        {"line at the end", At, QAccessible::LineBoundary, End, 20, 22},
        {"line before the end", Before, QAccessible::LineBoundary, End, 0, 20},
        {"line after the end", After, QAccessible::LineBoundary, End, -1, -1},
        {"line at -1", At, QAccessible::LineBoundary, -1, 20, 22},
        {"line before -1", Before, QAccessible::LineBoundary, -1, 0, 20},
        {"line after -1", After, QAccessible::LineBoundary, -1, -1, -1},
        {"paragraph at 0", At, QAccessible::ParagraphBoundary, 0, 0, 20},
        {"paragraph before 0", Before, QAccessible::ParagraphBoundary, 0, -1, -1},
        {"paragraph after 0", After, QAccessible::ParagraphBoundary, 0, 20, 22},
        {"paragraph at the end", At, QAccessible::ParagraphBoundary, End, 20, 22},
        {"paragraph before the end", Before, QAccessible::ParagraphBoundary, End, 0, 20},
        {"paragraph after the end", After, QAccessible::ParagraphBoundary, End, -1, -1},
        {"paragraph at -1", At, QAccessible::ParagraphBoundary, -1, 20, 22},
        {"whole at 0", At, QAccessible::NoBoundary, 0, 0, End},
        {"whole before 0", Before, QAccessible::NoBoundary, 0, -1, -1},
        {"whole after 0", After, QAccessible::NoBoundary, 0, -1, -1},
        {"whole at the end", At, QAccessible::NoBoundary, End, 0, End},
        {"whole before the end", Before, QAccessible::NoBoundary, End, -1, -1},
        {"whole after the end", After, QAccessible::NoBoundary, End, -1, -1},
        {"whole at -1", At, QAccessible::NoBoundary, -1, 0, End},
    };
    const QString All = Access->text(QAccessible::Value);
    const auto Ask = [&](TWhere Where, B Type, int Offset, int* S, int* E) {
        if (Where == Before) return Text->textBeforeOffset(Offset, Type, S, E);
        if (Where == At) return Text->textAtOffset(Offset, Type, S, E);
        return Text->textAfterOffset(Offset, Type, S, E);
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        // Starts at a value no row expects, so a function that leaves its outputs unwritten fails
        // even in the rows that expect -1.
        int S = -2;
        int E = -2;
        const QString Got = Ask(R.Where, R.Type, R.Offset, &S, &E);
        EXPECT_EQ(S, R.Start);
        EXPECT_EQ(E, R.End);
        EXPECT_EQ(Got, R.Start < 0 ? QString() : All.mid(R.Start, R.End - R.Start));
    }
    // Past the end and before -1 there is nothing, whatever the kind.
    for (const B Type : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                         QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary})
        for (const TWhere Where : {Before, At, After})
            for (const int Offset : {End + 1, -2, INT_MIN, INT_MAX}) {
                SCOPED_TRACE(std::to_string(Type) + " " + std::to_string(Where) + " " + std::to_string(Offset));
                int S = 0;
                int E = 0;
                EXPECT_TRUE(Ask(Where, Type, Offset, &S, &E).isEmpty());
                EXPECT_EQ(S, -1);
                EXPECT_EQ(E, -1);
            }
}

TEST_F(MemoAccessiblePieces, WordsOfAnEmptyTextAndOfAnEmptyLineEnd) {
    Memo->Lines().Clear();
    int S = 0;
    int E = 0;
    // In an empty text 0 is both the start and the end, and -1 means the same place, so neither
    // has a piece at, before or after it.
    for (const int Offset : {-1, 0}) {
        EXPECT_TRUE(Text->textAtOffset(Offset, QAccessible::WordBoundary, &S, &E).isEmpty());
        EXPECT_TRUE(Text->textBeforeOffset(Offset, QAccessible::SentenceBoundary, &S, &E).isEmpty());
        EXPECT_TRUE(Text->textAfterOffset(Offset, QAccessible::CharBoundary, &S, &E).isEmpty());
    }
    Memo->Lines().Add("");
    Memo->Lines().Add("");
    // Two empty lines make the text "\r\n". Offset 0 is on the break, which is a piece by itself;
    // -1 means offset 2, on the empty last line, where there is no word, while the line before it
    // is the break.
    EXPECT_EQ(Text->textAtOffset(0, QAccessible::WordBoundary, &S, &E), QStringLiteral("\r\n"));
    EXPECT_EQ(Text->textAtOffset(-1, QAccessible::WordBoundary, &S, &E), QString());
    EXPECT_EQ(Text->textBeforeOffset(-1, QAccessible::LineBoundary, &S, &E), QStringLiteral("\r\n"));
}

TEST_F(MemoAccessiblePieces, OffsetPairsOfAnyWidthAreClampedToTheText) {
    struct Row {
        const char* Name;
        int Start;
        int End;
        QString Text;
    };
    const QString All = Access->text(QAccessible::Value);
    // Both offsets are brought into 0 to 22 before the text is cut, and a start not below the end
    // gives nothing; the two are not swapped. So INT_MIN to 2 reads as 0 to 2, "Hi", and INT_MIN
    // to -1 as 0 to 0: here -1 does not stand for the end.
    const Row Rows[] = {
        {"everything", INT_MIN, INT_MAX, All},       {"reversed", INT_MAX, INT_MIN, QString()},
        {"from the start", 0, INT_MAX, All},          {"to the end", INT_MIN, 2, QStringLiteral("Hi")},
        {"past the end", End, INT_MAX, QString()},    {"at the far end", INT_MAX, INT_MAX, QString()},
        {"before the start", INT_MIN, -1, QString()}, {"inside", 3, 8, QStringLiteral("there")},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        EXPECT_EQ(Text->text(R.Start, R.End), R.Text);
    }
    for (const int Offset : {INT_MIN, -1, End, INT_MAX}) {
        SCOPED_TRACE(Offset);
        EXPECT_TRUE(Text->characterRect(Offset).isEmpty());
        Text->scrollToSubstring(Offset, INT_MIN);
        EXPECT_EQ(Memo->TopIndex(), 0);
        int S = 0;
        int E = 0;
        Text->attributes(Offset, &S, &E);
        // Asks just for a range in order, whatever its values, since none of these offsets has a
        // character whose attributes could be given.
        EXPECT_LE(S, E);
    }
    EXPECT_EQ(Text->offsetAtPoint(QPoint(1 << 20, -(1 << 20))), -1);
}

TEST_F(MemoAccessible, ACharacterOfALongWrappedLineIsBoxedOnItsRow) {
    Memo->SetDrawFlags(TDrawFlags{dfWordWrap});
    Memo->Lines().Clear();
    Memo->Lines().Add(std::string(100000, 'w'));
    const TRect R = C();
    // The line has no spaces, so it breaks where a row is full. With room for 25 characters,
    // offset 27 is the third on the second row, 74 the last on the third row, and 90000 falls on
    // row 3600, far below the view.
    const int PerRow = (R.Right - R.Left) / Advance;
    const int Row = Memo->LineHeight();
    struct Case {
        const char* Name;
        int Offset;
        QRect Box;
    };
    const Case Cases[] = {
        {"first", 0, Global(R.Left, R.Top, Advance, Row)},
        {"third of the second row", PerRow + 2, Global(R.Left + 2 * Advance, R.Top + Row, Advance, Row)},
        {"last of the third row", 3 * PerRow - 1, Global(R.Left + (PerRow - 1) * Advance, R.Top + 2 * Row, Advance, Row)},
        {"on a row below the view", 90000, QRect()},
    };
    for (const Case& Each : Cases) {
        SCOPED_TRACE(Each.Name);
        EXPECT_EQ(Text->characterRect(Each.Offset), Each.Box);
    }
}

// A long line in other scripts, with characters of two units and an empty part between
// its parts: every unit of it is placed on the character that holds it, and the place of
// every character is found at its first unit again, whichever comes first.
TEST_F(MemoAccessible, EveryUnitOfALongLineInOtherScriptsIsPlacedAndFoundAgain) {
    std::string Line;
    for (int I = 0; I < 300; ++I) Line += "\u03B1\u03B2 ";       // Greek, two bytes a unit
    // The literal is split because a hex escape takes as many hex digits as follow: "\x034" would
    // be one character. The same goes for "\x02" before "end", whose "e" is a hex digit.
    Line += "\x03" "4";                                          // a colour: a part of no text
    for (int I = 0; I < 300; ++I) Line += "\U0001F600\u0645";     // two units, then one
    Line += "\x02" "end";
    Memo->Lines().Add(Line);
    auto* Keeper = Memo->findChild<TAccessibleText*>();
    const int L = Memo->Lines().Count() - 1;
    const std::int64_t Start = Keeper->LineStart(L);
    const QString Units = Keeper->LineWithBreak(L);
    // 300 times three units of Greek and space, 300 times two plus one, then "end". The line is
    // the last one, so no break is added to its 1803 units.
    ASSERT_EQ(Units.size(), 900 + 900 + 3);
    // Visited twice, in an order that leaves the line's map and finds it again.
    for (const std::int64_t Step : {1, 7}) {
        TPartPos Last{-1, -1, -1};
        for (std::int64_t K = 0; K < Units.size(); ++K) {
            // A step of 7 shares no factor with 1803, so the walk leaps about yet meets each unit
            // exactly once: K = 257 gives 1799 and K = 258 wraps round to 3. A change of the
            // line's length has to keep this true.
            const std::int64_t U = (K * Step) % Units.size();
            SCOPED_TRACE(U);
            const std::optional<TPartPos> P = Keeper->PlaceAt(Start + U);
            ASSERT_TRUE(P.has_value());
            ASSERT_EQ(P->Line, L);
            const bool Second = Units.at(U).isLowSurrogate();
            // Both units of a pair belong to one character, and its offset is that of the first:
            // unit 901, the second half of the first emoji, leads back to 900.
            EXPECT_EQ(Keeper->OffsetOf(*P), Start + U - (Second ? 1 : 0));
            // Going in order, a second unit stays on the same character, and another unit moves on
            // to the next character or into a later part. That part need not be the very next,
            // since a part without text holds no place.
            if (Step == 1) {
                EXPECT_TRUE(Second ? (P->Part == Last.Part && P->Char == Last.Char)
                                   : (P->Part > Last.Part || (P->Part == Last.Part && P->Char == Last.Char + 1)) || U == 0);
                Last = *P;
            }
            if (U % 97 == 0) (void)Keeper->PlaceAt(0); // another line's map
        }
    }
    EXPECT_FALSE(Keeper->PlaceAt(Start + Units.size()).has_value()) << "past the line";
    // Another line made alike in its place, which may take its memory and its version
    // number: read anew.
    const TZarnLine* Gone = &Memo->Lines().Items(L);
    // Copied now because the line cannot be read once it is deleted. Gone itself is compared as an
    // address later and not followed.
    const std::uint32_t Version = Gone->Version();
    Memo->Lines().Delete(L);
    // Differs from the first line in where its two-unit characters lie: they start at unit 100,
    // where the old line still had one unit to a character. Places kept from the old line would
    // therefore give wrong answers here.
    std::string Other;
    for (int I = 0; I < 100; ++I) Other += "\u03B3";
    Other += "\x03" "4";
    for (int I = 0; I < 500; ++I) Other += "\U0001F600";
    Other += "\x02" "xyz";
    Memo->Lines().Add(Other);
    // Whether the memory and version are reused is up to the allocator and the control, so the
    // test does not demand it; the trace only tells which case a failure belongs to.
    SCOPED_TRACE(&Memo->Lines().Items(L) == Gone && Memo->Lines().Items(L).Version() == Version ? "the same memory and version"
                                                                                                : "elsewhere");
    const std::int64_t NewStart = Keeper->LineStart(L);
    for (std::int64_t U = 0; U < 1103; ++U) {
        const std::optional<TPartPos> P = Keeper->PlaceAt(NewStart + U);
        ASSERT_TRUE(P.has_value()) << U;
        // The 100 Greek letters take one unit each and the 500 emoji two, up to 1100, followed by
        // "xyz". Within the pairs an odd distance from 100 is a second half: unit 101 leads back
        // to 100.
        const bool Second = U >= 100 && U < 1100 && (U - 100) % 2 == 1;
        EXPECT_EQ(Keeper->OffsetOf(*P), NewStart + U - (Second ? 1 : 0)) << U;
    }
}

TEST_F(MemoAccessible, IsNamedChatLogUntilTheHostNamesIt) {
    EXPECT_EQ(Memo->accessibleName(), QStringLiteral("Chat log"));
    EXPECT_EQ(Access->text(QAccessible::Name), QStringLiteral("Chat log"));
    // Access was obtained before this call, so the name has to be looked up when it is asked for
    // and not kept from the time the interface was made.
    Memo->setAccessibleName(QStringLiteral("#zarn"));
    EXPECT_EQ(Access->text(QAccessible::Name), QStringLiteral("#zarn"));
}

TEST_F(MemoAccessible, ALinkIsPressedAsAClickWouldAndDescribedByItsTarget) {
    TZarnLine& Line = Memo->Lines().Items(1);
    int Linked = 0;
    while (Linked < Line.PartCount() && !Line.Parts(Linked).HasLink()) ++Linked;
    // Stops the test if no part has a link, because Linked would then be one past the last part
    // and must not be used as an index.
    ASSERT_LT(Linked, Line.PartCount());
    TZarnPart& Part = Line.Parts(Linked);
    // Gives the link a target that differs from its words, so the checks can tell them apart: the
    // name stays "site" while the description and the click carry the target.
    Part.SetLink("https://example.org/zarn");
    QAccessibleInterface* Link = Access->child(1)->child(0);
    ASSERT_NE(Link, nullptr);
    EXPECT_EQ(Link->text(QAccessible::Description), QStringLiteral("https://example.org/zarn"));
    EXPECT_EQ(Link->text(QAccessible::Name), QStringLiteral("site"));
    QAccessibleActionInterface* Actions = Link->actionInterface();
    ASSERT_NE(Actions, nullptr);
    EXPECT_EQ(Actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    QSignalSpy Clicked(Memo.get(), &TZarnMemo::linkClicked);
    std::string Handed;
    // A press must reach the host both ways, through the Qt signal and through this handler, and
    // with the same target.
    Memo->SetOnLinkClick([&](TObject*, const std::string& L) { Handed = L; });
    Actions->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(Clicked.count(), 1);
    EXPECT_EQ(Clicked.at(0).at(0).toString(), QStringLiteral("https://example.org/zarn"));
    EXPECT_EQ(Handed, "https://example.org/zarn");
    // A line has no action; another action does nothing.
    EXPECT_EQ(Access->child(1)->actionInterface(), nullptr);
    Actions->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(Clicked.count(), 1);
}
