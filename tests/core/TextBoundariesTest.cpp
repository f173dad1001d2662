// Clusters, line breaks and bidirectional runs over the project's own texts: UTF-8 with
// lone bytes, characters beyond the first plane, rows cut from a longer paragraph.
#include "BidiParagraph.h"
#include "GraphemeBreaks.h"
#include "LineBreaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zarn {
namespace {

// Eight bytes but four characters, which is what makes byte offsets show up as wrong numbers
// below.
const std::string Shalom = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"; // four Hebrew letters
const std::string Grinning = "\xF0\x9F\x98\x80";                // beyond the first plane

// Bounds holds the character index at which each cluster starts, followed by the character count,
// so an empty text still gives {0}. The woman, joiner and laptop before "a" take eleven bytes but
// give {0, 3, 4}. Flags pair up their indicator characters, so four of them give a bound at 2 and
// not at 1 or 3.
TEST(GraphemeBreaks, ClustersAreCountedInCharactersOfTheByteText) {
    struct TRow {
        const char* Name;
        std::string Text;
        std::vector<int> Bounds;
    };
    const TRow Rows[] = {
        {"empty", "", {0}},
        {"ascii", "ab c", {0, 1, 2, 3, 4}},
        {"CR LF is one", "a\r\nb", {0, 1, 3, 4}},
        {"base and combining acute", "e\xCC\x81x", {0, 2, 3}},
        {"a lone byte takes a mark as its Windows-1252 letter would", "\x80\xCC\x81!", {0, 2, 3}},
        {"a cut sequence is two lone bytes, two clusters", "\xE2\x82", {0, 1, 2}},
        {"woman technologist: woman, joiner, laptop", "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB" "a", {0, 3, 4}},
        {"waving hand with a skin tone", "\xF0\x9F\x91\x8B\xF0\x9F\x8F\xBD", {0, 2}},
        {"two flags", "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7", {0, 2, 4}},
        {"keycap one", "1\xEF\xB8\x8F\xE2\x83\xA3", {0, 3}},
        {"Devanagari conjunct ksha", "\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7", {0, 3}},
        {"Hangul jamo make one syllable", "\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8", {0, 3}},
        {"a character beyond the first plane counts once", Grinning + "a", {0, 1, 2}},
    };
    TGraphemeBreaks Breaks;
    // Starts with a value no row expects, so Find must clear what the vector held; the empty row
    // would show a leftover at once.
    std::vector<int> Bounds{99};
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        Breaks.Find(Row.Text, Bounds);
        EXPECT_EQ(Bounds, Row.Bounds);
    }
}

// Each break is the character index it stands before and whether it is forced. "ab  cd" gives 4,
// after both spaces, and 6, the end of the text, which is listed as a break unless the text is
// empty. A closing full stop may not begin a row, so the Chinese row has 1 and 3 but no 2.
TEST(LineBreaks, OpportunitiesFollowTheScriptsOwnRules) {
    struct TRow {
        const char* Name;
        std::string Text;
        std::vector<TLineBreak> Breaks;
    };
    const TRow Rows[] = {
        {"empty", "", {}},
        {"after the spaces", "ab  cd", {{4, false}, {6, false}}},
        {"between Chinese characters", "\xE6\xBC\xA2\xE5\xAD\x97\xE3\x80\x82", {{1, false}, {3, false}}},
        {"Thai between words", "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5"
                               "\xE0\xB8\x84\xE0\xB8\xA3\xE0\xB8\xB1\xE0\xB8\x9A",
         {{6, false}, {10, false}}},
        {"a line separator must end the row", "a\xE2\x80\xA8" "b", {{2, true}, {3, false}}},
        {"never inside a cluster", "\xE6\xBC\xA2\xCC\x81\xE5\xAD\x97", {{2, false}, {3, false}}},
        {"around an emoji, as around an ideograph", "a " + Grinning + "x", {{2, false}, {3, false}, {4, false}}},
    };
    TLineBreaks Breaks;
    std::vector<TLineBreak> Found{{99, true}};
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        Breaks.Find(Row.Text, Found);
        EXPECT_EQ(Found, Row.Breaks);
    }
}

// A run is its first character, its count and its direction; the runs are listed from left to
// right on screen, while the numbers inside them follow the text. In Mixed the digits at 8 come
// before the Hebrew at 3, because the Hebrew side reads from the right. From and To bound a row
// with To left out: 4 to 9 holds characters 4 to 8.
TEST(BidiParagraph, RowsAreRunsInTheOrderTheyStandOnScreen) {
    struct TRow {
        const char* Name;
        std::string Text;
        TTextDirection Direction;
        int From;
        int To;
        int BaseLevel;
        std::vector<TBidiRun> Runs;
    };
    const std::string Mixed = "ab " + Shalom + " 12 cd"; // 0-1 ab, 3-6 Hebrew, 8-9 digits, 11-12 cd
    const TRow Rows[] = {
        {"ascii", "abc", TTextDirection::Auto, 0, 3, 0, {{0, 3, false}}},
        {"Hebrew alone is right to left", Shalom, TTextDirection::Auto, 0, 4, 1, {{0, 4, true}}},
        {"a line that starts in Hebrew", Shalom + " ab", TTextDirection::Auto, 0, 7, 1,
         {{5, 2, false}, {0, 5, true}}},
        {"forced left to right", Shalom + " ab", TTextDirection::LeftToRight, 0, 7, 0, {{0, 4, true}, {4, 3, false}}},
        {"forced right to left on Latin", "ab cd", TTextDirection::RightToLeft, 0, 5, 1, {{0, 5, false}}},
        {"numbers after Hebrew inside Latin go with the Hebrew, in their own order", Mixed, TTextDirection::Auto, 0,
         13, 0, {{0, 3, false}, {8, 2, false}, {3, 5, true}, {10, 3, false}}},
        {"a row cut from the middle is reordered alone", Mixed, TTextDirection::Auto, 4, 9, 0,
         {{8, 1, false}, {4, 4, true}}},
        {"characters beyond the first plane count once", Grinning + "a" + Shalom + Grinning, TTextDirection::Auto, 1,
         7, 0, {{1, 1, false}, {2, 4, true}, {6, 1, false}}},
        {"an empty row has no runs", "abc", TTextDirection::Auto, 1, 1, 0, {}},
    };
    TBidiParagraph Paragraph;
    std::vector<TBidiRun> Runs;
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        // The direction is settled for the whole paragraph before a row is cut from it. The row
        // from 4 to 9 begins with Hebrew, yet its base level is 0 because the paragraph begins
        // with "ab".
        Paragraph.Set(Row.Text, Row.Direction);
        EXPECT_EQ(Paragraph.BaseLevel(), Row.BaseLevel);
        Paragraph.VisualRuns(Row.From, Row.To, Runs);
        // Stops here on a different count, since the loop indexes both lists by the same I.
        ASSERT_EQ(Runs.size(), Row.Runs.size());
        for (std::size_t I = 0; I < Runs.size(); ++I) {
            EXPECT_EQ(Runs[I], Row.Runs[I]) << "run " << I << ": " << Runs[I].Start << "+" << Runs[I].Count
                                            << (Runs[I].RightToLeft ? " rtl" : " ltr");
        }
    }
}

// A byte that is not part of a valid UTF-8 sequence counts as one character: two quotation marks,
// six letters, a space and the three characters of the last word make 12.
TEST(BidiParagraph, LoneBytesAreTheirWindows1252CharactersAndStayLeftToRight) {
    TBidiParagraph Paragraph;
    Paragraph.Set("\x93quoted\x94 \xE9t\xE9", TTextDirection::Auto);
    EXPECT_TRUE(Paragraph.AllLeftToRight());
    EXPECT_EQ(Paragraph.CharCount(), 12);
    // 0xC0 begins no sequence: alone it is the letter A with grave, a strong left-to-right
    // character that decides the paragraph before the Hebrew does.
    Paragraph.Set("\xC0" + Shalom, TTextDirection::Auto);
    EXPECT_EQ(Paragraph.CharCount(), 5);
    EXPECT_EQ(Paragraph.BaseLevel(), 0);
    // 0xD7 could begin a sequence, but the next byte is another 0xD7 and not a continuation byte,
    // so it stands alone. Being neutral, it leaves the decision to the Hebrew, and the level is 1.
    Paragraph.Set("\xD7" + Shalom, TTextDirection::Auto); // the multiplication sign, a neutral
    EXPECT_EQ(Paragraph.BaseLevel(), 1);
}

} // namespace
} // namespace Zarn
