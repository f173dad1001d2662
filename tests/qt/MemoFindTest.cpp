// Find through the widget, painting with the Qt canvas: the match scrolled into view and
// shown in the palette's Highlight colour, gone with ClearFind, and never part of a copy.
#include "MemoTestKit.h"

#include <QClipboard>
#include <QFont>
#include <QPalette>
#include <QSignalSpy>

#include <optional>
#include <string>
#include <vector>

namespace Zarn::Testing {
namespace {

const QColor Marker(255, 0, 255); // a Highlight colour nothing else paints

class MemoFind : public ::testing::Test {
protected:
    void SetUp() override {
        Memo.resize(400, 200);
        QPalette P = Memo.palette();
        P.setColor(QPalette::Highlight, Marker);
        P.setColor(QPalette::HighlightedText, Qt::white);
        Memo.setPalette(P);
        // A fixed pitch, so that a character's middle is found from its part's width.
        Memo.setFont(QFont("DejaVu Sans Mono", 11));
        Memo.Lines().Clear();
        Memo.SetStickText(stFollow);
        for (int I = 0; I < 100; ++I) Memo.Lines().Add(I == 5 ? "one needle two" : "line " + std::to_string(I));
    }

    // Counts exact matches of the colour alone. Pixels where the glyphs cover or blend with the
    // highlight drop out, so the tests compare the count with zero and not with a computed area.
    int MarkerPixels() const {
        const QImage& Image = Memo.Image();
        int N = 0;
        for (int Y = 0; Y < Image.height(); ++Y)
            for (int X = 0; X < Image.width(); ++X) N += Image.pixel(X, Y) == Marker.rgb();
        return N;
    }

    // The middle of character Char (1-based) of a text part.
    static QPoint CharMiddle(const TZarnPart& P, int Char) {
        // The part must be laid out and hold text, since its length is the divisor. For a part 140
        // wide with 14 characters, Width is 10 and character 3 has its middle at Left + 20 + 5. A
        // font of varying widths would make this miss.
        const TRect& R = P.Bounds();
        const int Width = R.Width() / P.TextLength();
        return QPoint(R.Left + Width * (Char - 1) + Width / 2, (R.Top + R.Bottom) / 2);
    }

    TZarnMemo Memo;
};

TEST_F(MemoFind, FindScrollsTheMatchIntoViewInTheHighlightColourAndClearFindRemovesIt) {
    ASSERT_TRUE(Memo.Following());
    ASSERT_GT(Memo.FirstShownLine(), 5) << "the match is above the view";
    ASSERT_EQ(MarkerPixels(), 0);
    // Created after the lines are in, so that it counts the scroll made by Find and none made by
    // the filling.
    QSignalSpy TopIndex(&Memo, &TZarnMemo::topIndexChanged);

    const std::optional<TPartPos> Found = Memo.Find("NEEDLE", TPartPos{});
    ASSERT_TRUE(Found);
    // Positions are line, part and character, with characters counted from 1. In "one needle two"
    // the n is character 5, and six letters on from there the match ends at 10, its last character
    // included.
    EXPECT_EQ(*Found, (TPartPos{5, 0, 5}));
    EXPECT_EQ(Memo.TopIndex(), 5);
    EXPECT_EQ(Memo.FirstShownLine(), 5);
    ASSERT_EQ(TopIndex.count(), 1);
    EXPECT_EQ(TopIndex[0][0].toInt(), 5);
    // Scrolling to a match away from the end also lets the view go; otherwise the next line added
    // would carry the match out of sight.
    EXPECT_FALSE(Memo.Following());
    ASSERT_TRUE(Memo.FindMatch());
    EXPECT_EQ(Memo.FindMatch()->Last, (TPartPos{5, 0, 10}));
    const int Highlighted = MarkerPixels();
    EXPECT_GT(Highlighted, 0);

    Memo.ClearFind();
    EXPECT_FALSE(Memo.FindMatch());
    EXPECT_EQ(MarkerPixels(), 0);
    EXPECT_EQ(Memo.TopIndex(), 5) << "the view stays where the match took it";
}

TEST_F(MemoFind, FlagsChooseDirectionAndCase) {
    Memo.Lines().Clear();
    // The words start at characters 1, 6, 11 and 16. The é takes two bytes in UTF-8, so an
    // expected 16 for WORD also shows that characters are counted and not bytes, which would give
    // 17.
    Memo.Lines().Add("Word word caf\xC3\xA9 WORD");
    struct TRow {
        const char* Name;
        QString Text;
        TPartPos From;
        TZarnMemo::FindFlags Flags;
        std::optional<TPartPos> Expected;
    };
    const std::vector<TRow> Rows = {
        {"forward, either case", "word", TPartPos{}, {}, TPartPos{0, 0, 1}},
        {"forward after the first", "word", TPartPos{0, 0, 1}, {}, TPartPos{0, 0, 6}},
        {"backward from the end", "word", TPartPos{1, 0, 0}, TZarnMemo::FindBackward, TPartPos{0, 0, 16}},
        {"case-sensitive", "WORD", TPartPos{}, TZarnMemo::FindCaseSensitive, TPartPos{0, 0, 16}},
        {"both", "Word", TPartPos{1, 0, 0}, TZarnMemo::FindBackward | TZarnMemo::FindCaseSensitive, TPartPos{0, 0, 1}},
        {"beyond ASCII, folded", QString::fromUtf8("CAF\xC3\x89"), TPartPos{}, {}, TPartPos{0, 0, 11}},
        {"nothing", "nowhere", TPartPos{}, {}, std::nullopt},
        {"an empty text", "", TPartPos{}, {}, std::nullopt},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        // Starting from {0, 0, 1} gives 6, so a match at the starting place itself is passed over.
        // The rows share one control, and a search that finds nothing must also drop the match
        // left by the row before it.
        EXPECT_EQ(Memo.Find(Row.Text, Row.From, Row.Flags), Row.Expected);
        EXPECT_EQ(Memo.FindMatch().has_value(), Row.Expected.has_value());
    }
}

TEST_F(MemoFind, ADragCopiesItsOwnRangeAndTheFindHighlightStays) {
    ASSERT_TRUE(Memo.Find("needle", TPartPos{}));
    const TZarnPart& Part = Memo.Lines().Items(5).Parts(0);
    ASSERT_EQ(Part.Text(), "one needle two");
    // A known text on the clipboard shows that "one" really came from this drag.
    QApplication::clipboard()->setText("before");

    // The selection runs from the press to where the pointer is last, both ends included. Having
    // gone out to 12 and come back to 3, it holds characters 1 to 3, "one", and nothing of the
    // match it passed through.
    Press(Memo, CharMiddle(Part, 1));
    Move(Memo, CharMiddle(Part, 12)); // past the drag distance, through the match
    Move(Memo, CharMiddle(Part, 3));
    Release(Memo, CharMiddle(Part, 3));
    EXPECT_EQ(QApplication::clipboard()->text(), "one");
    EXPECT_TRUE(Memo.FindMatch());
    EXPECT_GT(MarkerPixels(), 0) << "the find highlight is painted again after the drag";

    // A drag over the whole match copies its text once, as any drag does.
    Press(Memo, CharMiddle(Part, 1));
    Move(Memo, CharMiddle(Part, 14));
    Release(Memo, CharMiddle(Part, 14));
    EXPECT_EQ(QApplication::clipboard()->text(), "one needle two");
}

} // namespace
} // namespace Zarn::Testing
