// Tab stops and the indent of wrapped rows, set as a stored form would set them, with
// real Qt pointer events and the clipboard on the deterministic canvas (8 pixels a
// character, so TabWidth 4 puts the stops 32 pixels apart).
#include "MemoTestKit.h"

#include <QClipboard>
#include <QSignalSpy>

#include <string>
#include <vector>

namespace Zarn::Testing {
namespace {

using MemoIndent = MemoFixture;

struct TPainted {
    std::string Text;
    int X = 0;
    int Y = 0;
};

// The text painted, in order, with where each piece began.
std::vector<TPainted> PaintedPieces(const TTestCanvas& Canvas) {
    std::vector<TPainted> Out;
    for (const TCanvasOp& Op : Canvas.TextOps()) Out.push_back({Op.Text, Op.X, Op.Y});
    return Out;
}

// setProperty returns true even for a value the setter then ignores, because it reports only that
// the property exists and the value converts. The signals and the getters are what tell an
// accepted write from an ignored one.
TEST_F(MemoIndent, TheSettingsStartOffAndTellEachChange) {
    EXPECT_EQ(Memo->property("WrapIndent").toInt(), 0);
    EXPECT_EQ(Memo->property("TabWidth").toInt(), 0);
    QSignalSpy Indents(Memo.get(), &TZarnMemo::wrapIndentChanged);
    QSignalSpy Tabs(Memo.get(), &TZarnMemo::tabWidthChanged);
    // Among negative values -1 is accepted here, where it ties the indent to the line's TAB; the
    // later -2 is dropped and leaves -1 standing.
    ASSERT_TRUE(Memo->setProperty("WrapIndent", -1));
    ASSERT_TRUE(Memo->setProperty("TabWidth", 4));
    ASSERT_TRUE(Memo->setProperty("WrapIndent", -2)); // ignored
    ASSERT_TRUE(Memo->setProperty("TabWidth", -1));   // ignored
    ASSERT_EQ(Indents.count(), 1);
    EXPECT_EQ(Indents.front().front().toInt(), -1);
    ASSERT_EQ(Tabs.count(), 1);
    EXPECT_EQ(Tabs.front().front().toInt(), 4);
    EXPECT_EQ(Memo->WrapIndent(), -1);
    EXPECT_EQ(Memo->TabWidth(), 4);
}

TEST_F(MemoIndent, AWrappedRowStartsAtTheTabsX) {
    Memo->SetDrawFlags({dfWordWrap});
    ASSERT_TRUE(Memo->setProperty("TabWidth", 4));
    ASSERT_TRUE(Memo->setProperty("WrapIndent", -1));
    const int RowChars = C().Width() / Advance;
    // The nick ends at 24 pixels, its TAB at the first stop, 32; the message fills rows.
    const std::string Message(static_cast<std::size_t>(3 * RowChars), 'm');
    Memo->Lines().Add("nik\t" + Message);
    Canvas->Ops.clear();
    Memo->Paint();
    const std::vector<TPainted> Pieces = PaintedPieces(*Canvas);
    // Continuation rows start 32 pixels in and hold four characters fewer than a full row, so a
    // message of three full rows spills over onto more. Five pieces are the nick, the TAB and
    // three message rows, enough for the loop below to compare rows.
    ASSERT_GE(Pieces.size(), 5u);
    EXPECT_EQ(Pieces[0].Text, "nik");
    EXPECT_EQ(Pieces[1].Text, "") << "the TAB shows as its gap";
    EXPECT_EQ(Pieces[2].Text.front(), 'm');
    EXPECT_EQ(Pieces[2].X, C().Left + 32);
    // Piece 2 is the message's first row, beside the nick, so piece 3 is its first continuation.
    // Comparing Y with the piece before shows that a row steps down by exactly one line height.
    for (std::size_t I = 3; I < Pieces.size(); ++I) {
        SCOPED_TRACE("row " + std::to_string(I - 2));
        EXPECT_EQ(Pieces[I].X, C().Left + 32);
        EXPECT_EQ(Pieces[I].Y, Pieces[I - 1].Y + Memo->LineHeight());
    }
}

TEST_F(MemoIndent, AnIndentOfPixelsStartsEveryContinuationRowThere) {
    Memo->SetDrawFlags({dfWordWrap});
    ASSERT_TRUE(Memo->setProperty("WrapIndent", 40));
    const int RowChars = C().Width() / Advance;
    Memo->Lines().Add(std::string(static_cast<std::size_t>(3 * RowChars), 'w'));
    Canvas->Ops.clear();
    Memo->Paint();
    const std::vector<TPainted> Pieces = PaintedPieces(*Canvas);
    // The first row takes RowChars characters and leaves twice that. A row indented by 40 pixels
    // holds RowChars - 5, so two more rows fall 10 short and a third takes the rest: four pieces,
    // given rows of at least 15 characters.
    ASSERT_EQ(Pieces.size(), 4u);
    EXPECT_EQ(Pieces[0].X, C().Left);
    EXPECT_EQ(Pieces[0].Text.size(), static_cast<std::size_t>(RowChars));
    for (std::size_t I = 1; I < Pieces.size(); ++I) {
        SCOPED_TRACE("row " + std::to_string(I));
        EXPECT_EQ(Pieces[I].X, C().Left + 40);
    }
    // Turned off again, the rows start at the edge.
    ASSERT_TRUE(Memo->setProperty("WrapIndent", 0));
    Canvas->Ops.clear();
    Memo->Paint();
    for (const TPainted& P : PaintedPieces(*Canvas)) EXPECT_EQ(P.X, C().Left);
}

TEST_F(MemoIndent, TextAfterATabStartsAtTheNextStop) {
    Memo->Lines().Add("ab\tc");
    Memo->Lines().Add("abcd\te");
    Canvas->Ops.clear();
    Memo->Paint();
    const std::vector<TPainted> Glyphs = PaintedPieces(*Canvas);
    ASSERT_EQ(Glyphs.size(), 2u) << "without tab stops a TAB is painted as a character";
    EXPECT_EQ(Glyphs[0].Text, "ab\tc");

    ASSERT_TRUE(Memo->setProperty("TabWidth", 4));
    Canvas->Ops.clear();
    Memo->Paint();
    const std::vector<TPainted> Pieces = PaintedPieces(*Canvas);
    // Each line now paints three pieces: text, gap, text. The letters after the TABs are therefore
    // pieces 2 and 5. "ab" ends at 16 and goes on to the stop at 32; "abcd" ends on 32 itself and
    // goes to 64.
    ASSERT_EQ(Pieces.size(), 6u);
    EXPECT_EQ(Pieces[2].Text, "c");
    EXPECT_EQ(Pieces[2].X, C().Left + 32);
    EXPECT_EQ(Pieces[5].Text, "e");
    EXPECT_EQ(Pieces[5].X, C().Left + 64) << "a TAB on a stop goes to the next";
}

TEST_F(MemoIndent, ADragAcrossATabSelectsByItsCellAndCopiesTheTab) {
    ASSERT_TRUE(Memo->setProperty("TabWidth", 4));
    Memo->Lines().Add("ab\tcd");
    Memo->Paint();
    const TRect R = C();
    const int Y = R.Top + TextHigh / 2;
    struct TCase {
        const char* Name;
        int EndX; // from the content's left edge; the TAB covers 16 .. 32
        std::string Copied;
    };
    const TCase Cases[] = {
        {"ending on the character before the TAB", 15, "ab"},
        {"ending on the TAB's left edge", 16, "ab\t"},
        {"ending on the TAB's last pixel", 31, "ab\t"},
        {"ending on the character after the TAB", 32, "ab\tc"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Two neighbouring cases expect the same text, so without this a drag that copied nothing
        // could pass on what the case before it left.
        QApplication::clipboard()->clear();
        const QPoint From(R.Left + 1, Y);
        const QPoint To(R.Left + Case.EndX, Y);
        Press(*Memo, From);
        // This point lies in "b", which covers 8 to 15, so the drag has already grown before it
        // reaches its end. The end counts by cell: pixel 16 belongs to the TAB and takes it in,
        // pixel 32 belongs to "c".
        Move(*Memo, QPoint(R.Left + 12, Y));
        Move(*Memo, To);
        Release(*Memo, To);
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), Case.Copied);
    }
}

} // namespace
} // namespace Zarn::Testing
