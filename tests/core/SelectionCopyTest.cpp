/*
 * Checks which characters lie between two positions of line, part and character, and what text a
 * copy of that range puts on the clipboard. Lines and parts count from 0 and characters from 1, so
 * character 0 stands before a part's first character. Membership is asked of a TZarnSelection
 * whose ends may come in either order; copying takes a start and an end and treats a reversed
 * range differently. The copy cases fill a TZarnLines, run the copy against a clipboard that
 * records its writes, and compare the text.
 */
#include "StandInOwner.h"
#include "TestCanvas.h"
#include "ZarnCopy.h"
#include "ZarnLines.h"
#include "ZarnSelection.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace Zarn {
namespace {

// The same ends give a different answer once FSelecting is set, so setting both ends is not enough
// to select anything.
TEST(Selection, NothingIsSelectedOutsideADrag) {
    TZarnSelection Sel;
    Sel.SetSelStart(0, 0, 1);
    Sel.SetSelEnd(0, 0, 5);
    EXPECT_FALSE(Sel.IsSelected(0, 0, 2));
    Sel.FSelecting = true;
    EXPECT_TRUE(Sel.IsSelected(0, 0, 2));
}

TEST(Selection, MembershipFollowsReadingOrderWhicheverEndCameFirst) {
    struct TRow { const char* Name; TPartPos Pos; bool In; } Rows[] = {
        {"start part before start char", {2, 1, 4}, false},
        {"start char", {2, 1, 5}, true},
        {"later part of the start line", {2, 7, 1}, true},
        {"whole middle line", {3, 50, 2000}, true},
        {"end char", {4, 0, 3}, true},
        {"after end char", {4, 0, 4}, false},
        {"later part of the end line", {4, 1, 0}, false},
        {"char 1003 of an earlier part", {2, 0, 1003}, false},
    };
    for (bool Backwards : {false, true}) {
        TZarnSelection Sel;
        Sel.FSelecting = true;
        TPartPos A{2, 1, 5}, B{4, 0, 3};
        if (Backwards) std::swap(A, B);
        Sel.SetSelStart(A.Line, A.Part, A.Char);
        Sel.SetSelEnd(B.Line, B.Part, B.Char);
        for (const TRow& Row : Rows) {
            SCOPED_TRACE(std::string(Row.Name) + (Backwards ? " backwards" : ""));
            EXPECT_EQ(Sel.IsSelected(Row.Pos.Line, Row.Pos.Part, Row.Pos.Char), Row.In);
        }
    }
}

// The end is moved forward to the end of its cluster, the start stays put. In "a", woman, joiner,
// laptop, "b" the characters are numbered 1 to 5: a range of 1 to 2 ends on the woman and so takes
// 3 and 4 too, while a range from 3 begins at the joiner, which substr(4) gives by dropping the
// woman's four bytes. An end of 0 is not extended, and a range ending on a carriage return leaves
// the line feed behind.
TEST(SelectionCopy, TheLastCharacterTakesTheRestOfItsCluster) {
    const std::string Technologist = "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB"; // woman ZWJ laptop
    const std::string Acute = "\xCC\x81";
    struct TRow {
        const char* Name;
        std::string Text;
        int From;
        int To;
        std::string Copied;
    };
    const TRow Rows[] = {
        {"an emoji sequence", "a" + Technologist + "b", 1, 2, "a" + Technologist},
        {"a letter with its mark", "xe" + Acute + "y", 1, 2, "xe" + Acute},
        {"the sequence's last character", "a" + Technologist + "b", 1, 4, "a" + Technologist},
        {"ASCII after the end", "abc", 1, 2, "ab"},
        {"a start inside a cluster stays", "a" + Technologist + "b", 3, 5, Technologist.substr(4) + "b"},
        {"the part's end", "a" + Technologist, 2, 4, Technologist},
        {"an end before the first character", "e" + Acute + "x", 1, 0, ""},
        {"a carriage return is an end of its own", "a\r\nb", 1, 2, "a\r"},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TStandInOwner Owner;
        TZarnLines Lines(&Owner);
        Lines.Add(Row.Text);
        EXPECT_EQ(CopyRangeText(Lines, TPartPos{0, 0, Row.From}, TPartPos{0, 0, Row.To}), Row.Copied);
    }
}

TEST(Selection, PartTestAgreesWithTheCharacterTest) {
    TZarnSelection Sel;
    Sel.FSelecting = true;
    const TPartPos Ends[] = {{1, 2, 0}, {1, 2, 3}, {1, 2, 7}, {1, 3, 1}, {0, 9, 9}, {2, 0, 0}};
    for (const TPartPos& S : Ends)
        for (const TPartPos& E : Ends) {
            Sel.FSelStart = S;
            Sel.FSelEnd = E;
            for (int Part = 1; Part <= 3; ++Part)
                for (int Len = 0; Len <= 8; ++Len) {
                    // With Len 0 the loop below does not run and this stays false, so a part
                    // without characters must not count as selected even in the middle of a range.
                    bool Any = false;
                    for (int Ch = 1; Ch <= Len; ++Ch) Any = Any || Sel.IsSelected(1, Part, Ch);
                    EXPECT_EQ(Sel.IsPartSelected(1, Part, Len), Any);
                }
        }
}

TEST(Selection, LastLinesOfAFullListAreSelectable) {
    TZarnSelection Sel;
    Sel.FSelecting = true;
    Sel.SetSelStart(9998, 0, 1);
    Sel.SetSelEnd(9999, 0, 1);
    EXPECT_TRUE(Sel.IsSelected(9998, 5, 100000));
    EXPECT_TRUE(Sel.IsSelected(9999, 0, 1));
    EXPECT_FALSE(Sel.IsSelected(9999, 0, 2));
}

class TRecordingClipboard : public TClipboard {
public:
    void SetTextBuf(std::string_view Bytes) override { Text = std::string(Bytes); ++Writes; }
    // Empty until the first write, which tells a clipboard that was left alone from one that was
    // given an empty string.
    std::optional<std::string> Text;
    int Writes = 0;
};

class CopyFixture : public ::testing::Test {
protected:
    // A reversed range inside one part writes an empty string, but an end in an earlier part or
    // line writes nothing and comes back as "<untouched>".
    std::string Copy(TPartPos S, TPartPos E) {
        Clip.Text.reset();
        CopyRange(Lines, Clip, S, E);
        return Clip.Text.value_or("<untouched>");
    }
    // Declared before Lines, which is built with its address; members are destroyed in reverse
    // order, so the owner outlives the lines.
    TStandInOwner Owner;
    TZarnLines Lines{&Owner};
    TRecordingClipboard Clip;
};

TEST_F(CopyFixture, RangesCopyTheSlicesBetweenTheirEnds) {
    Lines.Add("abcdefg");                                 // line 0
    // The literal is split before the 4 because a hex escape swallows every hex digit that
    // follows: "\x034" would be one character instead of \x03 and "4". The text parts are 0, 2 and
    // 4.
    Lines.Add("one\x02" "two\x03" "4three");              // line 1: T S T C T
    Lines.AddLine();                                      // line 2: no parts
    Lines.Add("x\xC3\xA9y");                              // line 3: UTF-8 in the middle
    struct TRow { const char* Name; TPartPos S, E; std::string Expected; } Rows[] = {
        {"inside one part", {0, 0, 3}, {0, 0, 5}, "cde"},
        {"one character", {0, 0, 4}, {0, 0, 4}, "d"},
        {"reversed inside a part empties", {0, 0, 4}, {0, 0, 2}, ""},
        {"end before start by part", {1, 2, 1}, {1, 0, 1}, "<untouched>"},
        {"end before start by line", {1, 0, 1}, {0, 0, 1}, "<untouched>"},
        {"later line with smaller part", {0, 0, 6}, {1, 0, 2}, "fg\r\non"},
        {"end char 0 takes nothing of it", {1, 0, 2}, {1, 2, 0}, "ne"},
        {"start char 0 takes the whole part", {1, 0, 0}, {1, 2, 2}, "onetw"},
        {"start char 0 and end in the same part", {0, 0, 0}, {0, 0, 3}, "abc"},
        {"start just past a part's end", {0, 0, 8}, {1, 0, 2}, "\r\non"},
        {"colour and style parts add nothing", {1, 0, 1}, {1, 4, 5}, "onetwothree"},
        {"empty line in the middle", {1, 4, 1}, {3, 0, 3}, "three\r\n\r\nx\xC3\xA9y"},
        {"characters not bytes", {3, 0, 2}, {3, 0, 2}, "\xC3\xA9"},
        {"range ending on a line without parts", {0, 0, 7}, {2, 0, 0}, "g\r\none\x02"
                                                                      "\r\n"},
    };
    Rows[13].Expected = "g\r\nonetwothree\r\n";
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        EXPECT_EQ(Copy(Row.S, Row.E), Row.Expected);
    }
}

TEST_F(CopyFixture, ImageAndHiddenPartsGiveTheirText) {
    TZarnLine& L = Lines.AddLine();
    TTestBitmap Bitmap(19, 18);
    L.AddPart().SetText("money");
    L.Parts(0).SetImage(&Bitmap);
    L.AddPart().SetText(" hidden");
    L.Parts(1).SetVisible(false);
    L.AddPart().SetText(" end");
    EXPECT_EQ(Copy({0, 0, 0}, {0, 2, 4}), "money hidden end");
}

// Both a line and a part beyond the content throw, and they must do so before the clipboard is
// written. Text is set directly here, so Writes stays at 0.
TEST_F(CopyFixture, StaleRangeThrowsAndLeavesTheClipboard) {
    Lines.Add("abc");
    Clip.Text = "before";
    EXPECT_THROW(CopyRange(Lines, Clip, {0, 0, 1}, {3, 0, 1}), std::out_of_range);
    EXPECT_THROW(CopyRange(Lines, Clip, {0, 0, 1}, {0, 4, 1}), std::out_of_range);
    EXPECT_EQ(Clip.Text, "before");
    EXPECT_EQ(Clip.Writes, 0);
}

// A count worked out as end minus start plus 1 would overflow int with these ends, so they have to
// be brought into the part's range first.
TEST_F(CopyFixture, ExtremeCharactersDoNotOverflow) {
    Lines.Add("abc");
    EXPECT_EQ(Copy({0, 0, INT_MAX}, {0, 0, INT_MIN}), "");
    EXPECT_EQ(Copy({0, 0, INT_MIN}, {0, 0, INT_MAX}), "abc");
}

// Line breaks stand between lines, not after the last: "a" and an empty line give "a\r\n". Content
// of a single line without parts leaves the clipboard alone, and Writes is a running total, so 0
// in the second check covers both calls.
TEST_F(CopyFixture, CopyAllCases) {
    CopyAll(Lines, Clip);
    EXPECT_EQ(Clip.Writes, 0) << "no lines";
    Lines.AddLine();
    CopyAll(Lines, Clip);
    EXPECT_EQ(Clip.Writes, 0) << "one line without parts";
    Lines.Clear();
    Lines.Add("a");
    Lines.AddLine();
    CopyAll(Lines, Clip);
    EXPECT_EQ(Clip.Text, "a\r\n");
    Lines.Clear();
    Lines.Add("first\x02");
    Lines.AddLine();
    Lines.Add("third");
    CopyAll(Lines, Clip);
    EXPECT_EQ(Clip.Text, "first\r\n\r\nthird");
}

} // namespace
} // namespace Zarn
