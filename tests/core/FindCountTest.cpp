// The count of a search's matches over the whole list, and the place of the match shown,
// kept by the view as lines arrive, change and go at the cap.
#include "TenRowView.h"
#include "ZarnFindCount.h"
#include "ZarnLine.h"

#include <functional>
#include <string>

namespace Zarn::Testing {
namespace {

class FindCount : public TenRowView {
protected:
    // What a count made afresh finds now: the reference the kept one must equal.
    int Fresh(std::string_view Needle, TFindFlags Flags = {}) {
        TFindCount Count;
        Count.Start(View.Lines(), Needle, Flags);
        return Count.Total();
    }
};

TEST_F(FindCount, CountsEveryMatchOfTheListAndThePlaceOfTheOneShown) {
    View.Lines().Add("aa ab aaa");
    View.Lines().Add("\x02" "A" "\x02" "a no");
    View.Lines().Add("none");
    EXPECT_EQ(View.MatchCount(), 0) << "nothing before a search";
    ASSERT_TRUE(View.Find("aa", TPartPos{}));
    // Overlapping matches each count, as Find steps to each; one runs across two parts.
    EXPECT_EQ(View.MatchCount(), 4);
    EXPECT_EQ(View.MatchIndex(), 1);
    ASSERT_TRUE(View.Find("aa", View.FindMatch()->First));
    ASSERT_TRUE(View.Find("aa", View.FindMatch()->First));
    EXPECT_EQ(View.MatchIndex(), 3);
    ASSERT_TRUE(View.Find("aa", View.FindMatch()->First));
    EXPECT_EQ(View.FindMatch()->First.Line, 1);
    EXPECT_EQ(View.MatchIndex(), 4);
    ASSERT_TRUE(View.Find("aa", TPartPos{}, {ffCaseSensitive}));
    EXPECT_EQ(View.MatchCount(), 3) << "a new flag is a new count";
}

TEST_F(FindCount, NothingFoundKeepsTheCountForASearchRoundTheEnd) {
    View.Lines().Add("x needle");
    ASSERT_TRUE(View.Find("needle", TPartPos{}));
    EXPECT_FALSE(View.Find("needle", View.FindMatch()->First));
    EXPECT_EQ(View.MatchCount(), 1);
    EXPECT_EQ(View.MatchIndex(), 0) << "none shown";
    View.ClearFind();
    EXPECT_EQ(View.MatchCount(), 0);
    View.Lines().Add("needle");
    EXPECT_EQ(View.MatchCount(), 0) << "cleared, nothing is counted";
}

TEST_F(FindCount, LinesArrivingChangingAndGoingAtTheCapKeepTheCountAsAFreshOne) {
    for (int I = 0; I < MaxLines - 1; ++I) View.Lines().Add(I % 3 == 0 ? "a hit " + std::to_string(I) : "miss");
    Canvas.Ops.clear();
    ASSERT_TRUE(View.Find("hit", TPartPos{30, 0, 0}));
    ASSERT_EQ(View.FindMatch()->First.Line, 30);
    EXPECT_EQ(View.MatchCount(), 3333);
    EXPECT_EQ(View.MatchIndex(), 11);

    struct TRow {
        const char* Name;
        std::function<void()> Change;
        int Index;
    };
    const TRow Rows[] = {
        {"a line with one arrives and the first goes with one", [&] { View.Lines().Add("hit hit"); }, 10},
        {"one without arrives, and one with none goes", [&] { View.Lines().Add("none"); }, 10},
        {"a line before the match gains one", [&] { View.Lines().Items(2).SetPlainText("hit"); }, 11},
        {"a line after it loses one", [&] { View.Lines().Items(40).SetPlainText("none"); }, 11},
        {"a line before it goes", [&] { View.Lines().Delete(2); }, 10},
        {"the match's own line goes", [&] { View.Lines().Delete(View.FindMatch()->First.Line); }, 0},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        Row.Change();
        Canvas.Ops.clear();
        EXPECT_EQ(View.MatchCount(), Fresh("hit"));
        EXPECT_EQ(View.MatchIndex(), Row.Index);
    }
}

} // namespace
} // namespace Zarn::Testing
