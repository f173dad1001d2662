/*
 * Pins down how a byte string divides into characters and what a stray byte stands for, using
 * tables of inputs with the counts, cuts and code points expected. The last tests check which
 * edges a rectangle includes and what an intersection leaves behind. No row depends on the one
 * before it, so a row can be added or moved alone.
 */
#include "Utf8.h"
#include "ZarnTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace Zarn {
namespace {

TEST(CharacterRule, ValidSequencesAreOneCharacterAndAnythingElseIsOneBytePerCharacter) {
    // Literals such as "\x80" "a" are split because a hex escape swallows the hex digits after it,
    // and a is one. An invalid sequence counts byte by byte: \xE0\x80\xAF gives 3 characters, the
    // first 1 byte long.
    struct TRow { const char* Name; std::string Text; int Chars; std::size_t FirstLen; } Rows[] = {
        {"ascii", "abc", 3, 1},
        {"two-byte", "\xC3\xA9x", 2, 2},
        {"three-byte", "\xE2\x82\xAC", 1, 3},
        {"four-byte", "\xF0\x9F\x98\x80", 1, 4},
        {"lone continuation", "\x80" "a", 2, 1},
        {"overlong lead", "\xC0\xAF", 2, 1},
        {"overlong three-byte", "\xE0\x80\xAF", 3, 1},
        {"surrogate", "\xED\xA0\x80", 3, 1},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 4, 1},
        {"truncated at the end", "\xE2\x82", 2, 1},
        {"lead then a code byte", "\xC3\x02", 2, 1},
        {"latin-1 text", "caf\xE9", 4, 1},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        EXPECT_EQ(CharCount(Row.Text), Row.Chars);
        EXPECT_EQ(CharLen(Row.Text, 0), Row.FirstLen);
    }
}

TEST(CharacterRule, CutFollowsTheOneBasedRuleInCharacters) {
    const std::string S = "a\xC3\xA9" "b\xE2\x82\xAC" "c"; // a é b € c
    // A start below one moves to the first character without shortening the count: -3 with count 2
    // still gives a and é.
    struct TRow { const char* Name; int Start, Count; std::string Expected; } Rows[] = {
        {"from the first", 1, 2, "a\xC3\xA9"},
        {"start below one keeps the count", -3, 2, "a\xC3\xA9"},
        {"middle", 2, 3, "\xC3\xA9" "b\xE2\x82\xAC"},
        {"count past the end stops there", 4, 100, "\xE2\x82\xAC" "c"},
        {"start past the end", 6, 1, ""},
        {"count zero", 1, 0, ""},
        {"count negative", 2, -1, ""},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        EXPECT_EQ(CutChars(S, Row.Start, Row.Count), Row.Expected);
    }
}

TEST(CharacterRule, LoneBytesShowAsTheirWindows1252Characters) {
    EXPECT_EQ(DisplayText("\x80"), "\xE2\x82\xAC");              // euro sign
    EXPECT_EQ(DisplayText("caf\xE9"), "caf\xC3\xA9");            // é
    EXPECT_EQ(DisplayText("\x81"), "\xEF\xBF\xBD");              // undefined: U+FFFD
    EXPECT_EQ(DisplayText("\xC3\xA9\x02"), "\xC3\xA9\x02");      // valid UTF-8 and codes stay
    // Byte 9F is Ÿ in Windows-1252, hence U+0178 and not U+009F.
    EXPECT_EQ(CharCode("\x9F", 0), U'\u0178');
    EXPECT_EQ(CharCode("\xF0\x9F\x98\x80", 0), U'\U0001F600');
}

TEST(Geometry, RectanglesAreHalfOpen) {
    // Left and top edges belong to the rectangle, right and bottom ones do not: x 29 is in, x 30
    // is out.
    const TRect R{10, 20, 30, 40};
    struct TRow { TPoint P; bool In; } Rows[] = {
        {{10, 20}, true}, {{29, 39}, true}, {{30, 20}, false}, {{10, 40}, false}, {{9, 25}, false}, {{15, 19}, false},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(std::to_string(Row.P.X) + "," + std::to_string(Row.P.Y));
        EXPECT_EQ(PtInRect(R, Row.P), Row.In);
    }
}

TEST(Geometry, IntersectionIsAllZeroWhenRectanglesDoNotMeet) {
    struct TRow { const char* Name; TRect A, B, Expected; bool Meet; } Rows[] = {
        {"overlap", {0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}, true},
        {"touching edges", {0, 0, 10, 10}, {10, 0, 20, 10}, {}, false},
        {"inside", {0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, true},
        {"empty source", {5, 5, 5, 9}, {0, 0, 10, 10}, {}, false},
        {"inverted source", {9, 9, 1, 1}, {0, 0, 10, 10}, {}, false},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        // Filled with ones so that a call leaving it untouched when nothing meets fails against
        // the zeros expected.
        TRect Out{1, 1, 1, 1};
        EXPECT_EQ(IntersectRect(Out, Row.A, Row.B), Row.Meet);
        EXPECT_EQ(Out, Row.Expected);
    }
}

} // namespace
} // namespace Zarn
