// The find match and the kept selection follow edits of their lines' parts: they keep to
// the text that remains, and go where none does.
#include "TenRowView.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Zarn {
namespace {

// Edits the parts of a line that holds a find match or a kept selection, then checks what is left
// of either. A position is line, part and character, the first two counted from 0 and the
// character from 1, and a match includes both its ends. Formatting codes take up parts of their
// own, so deleting any part renumbers those behind it and the expected positions shift with them.
// The two table tests rebuild their lines for every row, while the last one carries a single line
// through successive edits.
TFindMatch M(TPartPos First, TPartPos Last) { return TFindMatch{First, Last}; }

class ViewPartEdits : public Testing::TenRowView {
protected:
    void SetUp() override {
        TenRowView::SetUp();
        // Comes after the base SetUp, so that the first line a test adds is item 0 whatever the
        // fixture put there.
        View.Lines().Clear();
    }
    // The point over character Char (1-based) of the first row of line Row, as the fixture
    // lays it out: frame and margins, then 8 pixels a character and 20 a row.
    static TPoint Over(int Row, int Char) { return TPoint{5 + (Char - 1) * Advance + Advance / 2, 6 + Row * 20 + 10}; }
};

using TEdit = std::function<void(TZarnLine&)>;

TEST_F(ViewPartEdits, TheFindMatchKeepsToWhatRemainsOfItsCharacters) {
    // The text sits in parts 0, 2 and 4, so "bcdefg" runs from b, part 0 character 2, to g, part 4
    // character 1. When the end part loses its text, the end falls back over the bold part to f,
    // part 2 character 4.
    const std::string Three = "ab\x02" "cdef\x02" "gh"; // ab, bold, cdef, bold, gh
    struct TRow {
        const char* Name;
        std::string Line;
        std::string Needle;
        TFindMatch Found;
        TEdit Edit;
        // Empty where the match must be gone and FindMatch() gives null. That includes the line
        // parsed anew, although its new text "abcdefgh" still contains the needle.
        std::optional<TFindMatch> After;
    } Rows[] = {
        {"the part of its end cut short", Three, "bcdefg", M({0, 0, 2}, {0, 4, 1}),
         [](TZarnLine& L) { L.Parts(4).SetText(""); }, M({0, 0, 2}, {0, 2, 4})},
        {"the part of its start cut short", Three, "bcdefg", M({0, 0, 2}, {0, 4, 1}),
         [](TZarnLine& L) { L.Parts(0).SetText("a"); }, M({0, 2, 1}, {0, 4, 1})},
        {"a part inside it cut short", Three, "bcdefg", M({0, 0, 2}, {0, 4, 1}),
         [](TZarnLine& L) { L.Parts(2).SetText("c"); }, M({0, 0, 2}, {0, 4, 1})},
        {"the part of its end deleted", Three, "bcdefg", M({0, 0, 2}, {0, 4, 1}),
         [](TZarnLine& L) { L.DeletePart(4); }, M({0, 0, 2}, {0, 2, 4})},
        {"the part of its start deleted", Three, "bcdefg", M({0, 0, 2}, {0, 4, 1}),
         [](TZarnLine& L) { L.DeletePart(0); }, M({0, 1, 1}, {0, 3, 1})},
        {"a part before it deleted", Three, "de", M({0, 2, 2}, {0, 2, 3}),
         [](TZarnLine& L) { L.DeletePart(1); }, M({0, 1, 2}, {0, 1, 3})},
        {"a part after it deleted", Three, "de", M({0, 2, 2}, {0, 2, 3}),
         [](TZarnLine& L) { L.DeletePart(4); }, M({0, 2, 2}, {0, 2, 3})},
        {"its part cut short into it", "hello world", "world", M({0, 0, 7}, {0, 0, 11}),
         [](TZarnLine& L) { L.Parts(0).SetText("hello wo"); }, M({0, 0, 7}, {0, 0, 8})},
        {"its part cut short before it", "hello world", "world", M({0, 0, 7}, {0, 0, 11}),
         [](TZarnLine& L) { L.Parts(0).SetText("hello"); }, std::nullopt},
        {"its part cut short under a lock", "hello world", "world", M({0, 0, 7}, {0, 0, 11}),
         [](TZarnLine& L) {
             // The lock stays on when the edit returns, so the match is checked while the line is
             // still updating: only the w at character 7 remains, and both ends meet there.
             L.SetUpdating(true);
             L.Parts(0).SetText("hello w");
         },
         M({0, 0, 7}, {0, 0, 7})},
        {"its part made a colour part", "hello world", "world", M({0, 0, 7}, {0, 0, 11}),
         [](TZarnLine& L) { L.Parts(0).SetFontColor(clBlue); }, std::nullopt},
        {"its part deleted", "hello world", "world", M({0, 0, 7}, {0, 0, 11}),
         [](TZarnLine& L) { L.DeletePart(0); }, std::nullopt},
        {"its line parsed anew", Three, "bcdefg", M({0, 0, 2}, {0, 4, 1}),
         [](TZarnLine& L) { L.SetFormattedText("abcdefgh"); }, std::nullopt},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        View.Lines().Clear();
        View.Lines().Add(Row.Line);
        ASSERT_EQ(View.Find(Row.Needle, TPartPos{}, {}), Row.Found);
        TZarnLine& Line = View.Lines().Items(0);
        Row.Edit(Line);
        const TFindMatch* Match = View.FindMatch();
        // An ASSERT, because the lines below dereference both sides; rows that expect no match
        // leave at the continue.
        ASSERT_EQ(Match != nullptr, Row.After.has_value());
        if (!Match) continue;
        EXPECT_EQ(*Match, *Row.After);
        // Holds for every row whatever its expected value: each end names an existing part and a
        // character within it. The part is asserted first because Parts(End.Part) is read next.
        for (const TPartPos& End : {Match->First, Match->Last}) {
            ASSERT_LT(End.Part, Line.PartCount());
            EXPECT_GE(End.Char, 1);
            EXPECT_LE(End.Char, CharCount(Line.Parts(End.Part).TextView())) << "no character past the part's end";
        }
        // Releases the line before the next row clears the view. A row whose match is gone never
        // gets here, so a row that locks its line must keep a match.
        if (Line.IsUpdating()) Line.SetUpdating(false);
    }
}

TEST_F(ViewPartEdits, AKeptSelectionCopiesTheSelectedTextThatRemains) {
    struct TRow {
        const char* Name;
        TEdit Edit; // on the last line
        // The line break after beta stays even when nothing of the last line is left, as the
        // selection still reaches into that line. Text parsed or added later is not taken in.
        std::string Copied;
    } Rows[] = {
        {"its last part deleted", [](TZarnLine& L) { L.DeletePart(2); }, "alpha\r\nbeta\r\ngam"},
        {"its last part cut short", [](TZarnLine& L) { L.Parts(2).SetText("m"); }, "alpha\r\nbeta\r\ngamm"},
        {"its first part deleted", [](TZarnLine& L) { L.DeletePart(0); }, "alpha\r\nbeta\r\nma"},
        {"all its parts deleted", [](TZarnLine& L) { L.Clear(); }, "alpha\r\nbeta\r\n"},
        {"parsed anew", [](TZarnLine& L) { L.SetFormattedText("new\x02" "er"); }, "alpha\r\nbeta\r\n"},
        {"parts added after the selection", [](TZarnLine& L) { L.AddPart().SetText("more"); }, "alpha\r\nbeta\r\ngamma"},
    };
    View.SetKeepSelection(true);
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        View.Lines().Clear();
        for (const char* Text : {"alpha", "be\x02" "ta", "gam\x02" "ma"}) View.Lines().Add(Text);
        View.SelectAll();
        ASSERT_EQ(View.SelectedText(), "alpha\r\nbeta\r\ngamma");
        Row.Edit(View.Lines().Items(2));
        EXPECT_EQ(View.SelectedText(), Row.Copied);
        // Forgets the copy of the row before; "(nothing)" then tells a copy that never came from
        // one of empty text.
        Host.Copied.reset();
        View.CopySelection();
        EXPECT_EQ(Host.Copied.value_or("(nothing)"), Row.Copied);
    }
}

TEST_F(ViewPartEdits, AKeptWordKeepsToItsPartAndGoesWithIt) {
    View.SetKeepSelection(true);
    View.Lines().Add("hello \x02" "world");
    // Character 8 is the o of "world", as "hello " fills 1 to 6 and the bold code takes no
    // character.
    const TPoint At = Over(0, 8);
    View.RepeatPress(TSelectUnit::Word, At.X, At.Y);
    View.MouseUp(TMouseButton::Left, At.X, At.Y);
    ASSERT_EQ(View.SelectedText(), "world");
    TZarnLine& Line = View.Lines().Items(0);
    Line.Parts(2).SetText("wor");
    EXPECT_EQ(View.SelectedText(), "wor") << "cut short";
    // The word's part moves from index 2 to 1, which is why the next deletion names part 1.
    Line.DeletePart(0);
    EXPECT_EQ(View.SelectedText(), "wor") << "a part before it deleted";
    Line.DeletePart(1);
    EXPECT_FALSE(View.Selection().FSelecting) << "nothing of it is left to show";
    EXPECT_FALSE(View.HasSelection());
    // Only the bold part was left, so this text takes the place the word had without reviving the
    // selection.
    Line.AddPart().SetText("world again");
    EXPECT_FALSE(View.HasSelection()) << "new text is not selected";
}

} // namespace
} // namespace Zarn
