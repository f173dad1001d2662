// What repeated clicks and select-all take: the word around a character of a text, and
// the word, line and whole-list ranges in the line list.
#include "SelectUnit.h"
#include "StandInOwner.h"
#include "TestCanvas.h"
#include "Utf8.h"
#include "WordBounds.h"
#include "ZarnCopy.h"
#include "ZarnLines.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace Zarn {
namespace {

// The characters From .. To of Text, or "<none>".
std::string Taken(const std::string& Text, const TCharSpan& Span) {
    // An empty span has no usable ends, so it must be caught before the length is worked out; To
    // is included, hence the + 1 below.
    if (Span.Empty()) return "<none>";
    return std::string(CutChars(Text, Span.From, Span.To - Span.From + 1));
}

TEST(WordAt, TakesTheRunOfWordCharactersLessTheSentencesPunctuation) {
    struct TRow { const char* Name; std::string Text; int Char; std::string Expected; } Rows[] = {
        {"a word", "hello world", 2, "hello"},
        {"its last character", "hello world", 5, "hello"},
        {"the next word", "hello world", 7, "world"},
        {"a space", "hello world", 6, " "},
        {"a run of spaces", "a \t b", 3, " \t "},
        {"a URL with its own parentheses", "see http://x.org/a_(b) now", 9, "http://x.org/a_(b)"},
        {"a URL in parentheses, then a full stop", "(http://x.org/Foo_(bar)).", 5, "http://x.org/Foo_(bar)"},
        {"a URL's query and fragment", "go https://x.org/?q=1&b=%20#top", 10, "https://x.org/?q=1&b=%20#top"},
        {"a mail link", "mailto:someone@example.org", 10, "mailto:someone@example.org"},
        {"a nick addressed", "nick: hello", 2, "nick"},
        {"a word before a full stop", "the end.", 6, "end"},
        {"the full stop itself", "the end.", 8, "."},
        {"nothing but punctuation", "...", 2, "."},
        {"quotes around a word", "'quoted'", 3, "quoted"},
        {"an apostrophe inside", "don't", 1, "don't"},
        {"a channel name", "join #channel now", 8, "#channel"},
        {"a nick in angle brackets", "<nick> hi", 3, "nick"},
        {"an angle bracket", "<nick> hi", 1, "<"},
        {"an action between stars", "*waves*", 3, "waves"},
        {"a word in parentheses", "(hello)", 3, "hello"},
        {"a tag in brackets", "[tag]", 2, "tag"},
        {"an index in brackets", "array[1]", 1, "array[1]"},
        {"a double quote parts words", "a\"b", 1, "a"},
        {"a control character stands alone", "a\x01" "b", 2, "\x01"},
        {"accented letters", "h\xC3\xA9llo w\xC3\xB6rld", 2, "h\xC3\xA9llo"},
        {"a lone byte is a letter", "caf\xE9 au lait", 4, "caf\xE9"},
        {"guillemets are punctuation", "\xC2\xAB" "Zitat" "\xC2\xBB", 2, "Zitat"},
        {"a non-breaking space", "x\xC2\xA0y", 1, "x"},
        {"CJK runs to the next space", "\xE6\x97\xA5\xE6\x9C\xAC text", 2, "\xE6\x97\xA5\xE6\x9C\xAC"},
        {"a typographic quote", "\xE2\x80\x9Chi\xE2\x80\x9D", 2, "hi"},
        {"a mark on a bracket goes with it", "(\xCC\x81word)", 1, "(\xCC\x81"},
        {"a mark on a space goes with it", "a \xCC\x81" "b", 2, " \xCC\x81"},
        {"a CR stands with its LF", "a\r\nb", 2, "\r\n"},
        {"a keycap after punctuation", "!1\xEF\xB8\x8F\xE2\x83\xA3", 1, "!"},
        {"character 0", "abc", 0, "<none>"},
        {"past the end", "abc", 4, "<none>"},
        {"an empty text", "", 1, "<none>"},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        EXPECT_EQ(Taken(Row.Text, WordAt(Row.Text, Row.Char)), Row.Expected);
    }
}

class UnitFixture : public ::testing::Test {
protected:
    // The range's text as the copy takes it, or "<none>".
    std::string Copied(const std::optional<TPosRange>& Range) const {
        if (!Range) return "<none>";
        // An EXPECT and not an ASSERT, because a fatal assertion can only be used in a function
        // that returns void.
        EXPECT_FALSE(PosLess(Range->Last, Range->First)) << "ends in reading order";
        // The placeholder turns a missing copy into a readable mismatch.
        return CopyRangeText(Lines, Range->First, Range->Last).value_or("<reversed>");
    }
    TStandInOwner Owner;
    // Declared after the owner it points to, so the owner is still there while the lines are
    // destroyed.
    TZarnLines Lines{&Owner};
};

TEST_F(UnitFixture, AWordRunsAcrossTextPartsButNotAcrossAnImage) {
    // The literal is split after the code because a hex escape would take the b of "bold" as
    // another digit.
    Lines.Add("\x02" "bold\x02" "word plain");             // line 0: S T S T
    Lines.Add("see \x19http://x.org/a\x1a. next");         // line 1: T N T(link) N T
    TZarnLine& L2 = Lines.AddLine();                        // line 2: T I T
    TTestBitmap Bitmap(19, 18);
    L2.AddPart().SetText("ab");
    // This part is given a text before its image, so the table shows that the image ends a word
    // whatever text was set.
    L2.AddPart().SetText("money");
    L2.Parts(1).SetImage(&Bitmap);
    L2.AddPart().SetText("cd");
    Lines.Add("\x03" "4red");                               // line 3: C T
    // The table addresses parts by index, so a different split would make its rows meaningless.
    ASSERT_EQ(Lines.Items(0).PartCount(), 4);
    ASSERT_EQ(Lines.Items(1).PartCount(), 5);

    struct TRow { const char* Name; TPartPos At; std::string Expected; } Rows[] = {
        {"across a style part", {0, 1, 2}, "boldword"},
        {"from the later part", {0, 3, 1}, "boldword"},
        {"the other word of the part", {0, 3, 7}, "plain"},
        {"a link less the sentence's full stop", {1, 2, 3}, "http://x.org/a"},
        {"the text before an image", {2, 0, 1}, "ab"},
        {"the text after an image", {2, 2, 2}, "cd"},
        {"just past a part's end: its last character", {2, 0, 3}, "ab"},
        {"before a part's first character: its first", {0, 3, 0}, "boldword"},
        {"after a colour part", {3, 1, 1}, "red"},
        {"on an image", {2, 1, 0}, "<none>"},
        {"on a style part", {0, 0, 0}, "<none>"},
        {"a part that is not there", {0, 9, 1}, "<none>"},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        EXPECT_EQ(Copied(WordRange(Lines, Row.At)), Row.Expected);
    }
    // A line index outside the list throws, unlike a missing part, which just gives no range.
    EXPECT_THROW(WordRange(Lines, TPartPos{7, 0, 1}), std::out_of_range);
}

TEST_F(UnitFixture, ALineAndAllLinesCopyAsCopyAllDoes) {
    EXPECT_EQ(Copied(AllRange(Lines)), "<none>") << "no lines";
    Lines.AddLine();
    // A partless line has no position to start from, so a list of just one gives no range, the
    // same as an empty list.
    EXPECT_EQ(Copied(AllRange(Lines)), "<none>") << "one line without parts";
    EXPECT_EQ(Copied(LineRange(Lines, 0)), "<none>") << "a line without parts";
    Lines.Clear();
    // The bold codes become style parts, which add nothing to the copied text.
    Lines.Add("one\x02" "two\x02");
    Lines.AddLine();
    Lines.Add("three");
    EXPECT_EQ(Copied(LineRange(Lines, 0)), "onetwo");
    EXPECT_EQ(Copied(LineRange(Lines, 2)), "three");
    // The partless line in the middle is kept as a blank line, hence two line ends in a row.
    EXPECT_EQ(Copied(AllRange(Lines)), "onetwo\r\n\r\nthree");
    Lines.AddLine();
    // As the last line it adds the line end before it and nothing more.
    EXPECT_EQ(Copied(AllRange(Lines)), "onetwo\r\n\r\nthree\r\n") << "ending on a line without parts";
    // Four lines are held now, so 3 is the last valid index.
    EXPECT_THROW(LineRange(Lines, 4), std::out_of_range);
}

} // namespace
} // namespace Zarn
