// Rows that end between words, set as a stored form would set them, with real Qt
// pointer events on the deterministic canvas.
#include "MemoTestKit.h"

#include <QClipboard>

#include <algorithm>
#include <string>
#include <vector>

namespace Zarn::Testing {
namespace {

using MemoWordBreak = MemoFixture;

// The pieces a pass painted, one a row.
std::vector<std::string> PaintedRows(const TTestCanvas& Canvas) {
    std::vector<std::string> Rows;
    for (const TCanvasOp& Op : Canvas.TextOps()) Rows.push_back(Op.Text);
    return Rows;
}

TEST_F(MemoWordBreak, AWrappedLineShowsWholeWordsOnEachRowAndADragCopiesThem) {
    ASSERT_TRUE(Memo->setProperty(
        "DrawFlags", QVariant::fromValue(TZarnMemo::DrawFlagSet(TZarnMemo::dfWordWrap | TZarnMemo::dfWordBreak))));
    EXPECT_EQ(Memo->DrawFlags(), (TDrawFlags{dfWordWrap, dfWordBreak}));
    const std::string Text = "the quick brown fox jumps over the lazy dog while a well-known parrot repeats "
                             "everything it hears in the kitchen";
    Memo->Lines().Add(Text);
    Canvas->Ops.clear();
    Memo->Paint();

    const int RowChars = C().Width() / Advance;
    const std::vector<std::string> Rows = PaintedRows(*Canvas);
    ASSERT_GE(Rows.size(), 3u);
    std::string Joined;
    for (std::size_t I = 0; I < Rows.size(); ++I) {
        SCOPED_TRACE("row " + std::to_string(I) + " \"" + Rows[I] + "\"");
        const std::string& Row = Rows[I];
        Joined += Row;
        EXPECT_NE(Row.front(), ' ');
        if (I + 1 < Rows.size()) {
            EXPECT_TRUE(Row.back() == ' ' || Row.back() == '-');
            // The next row's first word would not have fitted on this one.
            const std::string Shown = Row.substr(0, Row.find_last_not_of(' ') + 1);
            const std::string& Next = Rows[I + 1];
            const std::size_t Hyphen = Next.find('-');
            const std::size_t NextWord = std::min({Next.find(' '), Hyphen == std::string::npos ? Hyphen : Hyphen + 1,
                                                   Next.size()});
            EXPECT_LE(static_cast<int>(Shown.size()), RowChars);
            EXPECT_GT(static_cast<int>(Row.size() + NextWord), RowChars);
        }
    }
    EXPECT_EQ(Joined, Text);

    // A drag along the second row, from its first character to the end of its last word.
    const std::string Second = Rows[1].substr(0, Rows[1].find_last_not_of(' ') + 1);
    Press(*Memo, At(1, 1));
    Move(*Memo, At(1, static_cast<int>(Second.size())));
    Release(*Memo, At(1, static_cast<int>(Second.size())));
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), Second);
}

} // namespace
} // namespace Zarn::Testing
