/*
 * Checks how text with inline formatting codes is cut into tokens and how those become styles and
 * colours. Tokens are taken in two ways, off the front of a string that shrinks and by a walker
 * over the whole text, and both must give the same pieces. An empty token marks the end, which is
 * what the loops stop on. The remaining tests cover the code table, the reading of colour numbers
 * and the two palettes.
 */
#include "IRCTags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zarn {
namespace {

// Takes its text by value because NextToken removes each token from the string it is given.
std::vector<std::string> Tokens(std::string S) {
    std::vector<std::string> Out;
    std::string T;
    for (NextToken(S, T); !T.empty(); NextToken(S, T)) Out.push_back(T);
    return Out;
}

struct TTokenRow {
    const char* Name;
    std::string Input;
    std::vector<std::string> Expected;
};

TEST(IRCTags, ScannerCutsTextIntoPlainRunsAndCodeTokens) {
    const std::string B{ircBold}, C{ircColor}, E{ircLinkEnd};
    // A colour code takes at most two digits for each number, so "4,567" after it leaves "7" as
    // text. A comma belongs to the code only after a first number: "7," is kept whole, while ",5"
    // is plain text.
    const TTokenRow Rows[] = {
        {"empty", "", {}},
        {"no codes", "plain text", {"plain text"}},
        {"bold between runs", "ab" + B + "cd", {"ab", B, "cd"}},
        {"colour pair then text", C + "12,4x", {C + "12,4", "x"}},
        {"third digit is text", C + "123", {C + "12", "3"}},
        {"third background digit is text", C + "4,567", {C + "4,56", "7"}},
        {"comma without digit before it", C + ",5", {C, ",5"}},
        {"trailing comma kept", C + "7,", {C + "7,"}},
        {"two colour codes", C + C + "5", {C, C + "5"}},
        {"long run then code", std::string(1000, 'x') + E, {std::string(1000, 'x'), E}},
        {"every single code", std::string(IRCCodeChars), {B, C, "\x0F", "\x16", "\x19", E, "\x1F"}},
    };
    for (const TTokenRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        EXPECT_EQ(Tokens(Row.Input), Row.Expected);
        TTokenizer Walk(Row.Input);
        std::vector<std::string> ByIndex;
        for (std::string_view T = Walk.Next(); !T.empty(); T = Walk.Next()) ByIndex.emplace_back(T);
        EXPECT_EQ(ByIndex, Row.Expected);
    }
}

TEST(IRCTags, NextTokenOnEmptyTextGivesEmptyToken) {
    // Starts with old content to show that the token is overwritten even when there is nothing to
    // take.
    std::string S, T = "junk";
    NextToken(S, T);
    EXPECT_EQ(T, "");
    EXPECT_EQ(S, "");
}

TEST(IRCTags, TakeNumberTakesAtMostTwoDigits) {
    std::string S = "123", Num;
    TakeNumber(S, Num);
    EXPECT_EQ(Num, "12");
    EXPECT_EQ(S, "3");
    S = "x1";
    TakeNumber(S, Num);
    EXPECT_EQ(Num, "");
    EXPECT_EQ(S, "x1");
}

TEST(IRCTags, TakeCodeTakesOneCodeTokenOrNothing) {
    const std::string C{ircColor};
    struct TRow {
        const char* Name;
        std::string Input;
        std::string Code;
        std::string Rest;
    } Rows[] = {
        {"colour pair", C + "12,4x", C + "12,4", "x"},
        {"colour without a number keeps the comma out", C + ",5", C, ",5"},
        {"a code alone", "\x1F" "ab", "\x1F", "ab"},
        {"plain text takes nothing", "ab\x02", "", "ab\x02"},
        {"empty", "", "", ""},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        std::string S = Row.Input, Code = "junk";
        TakeCode(S, Code);
        EXPECT_EQ(Code, Row.Code);
        EXPECT_EQ(S, Row.Rest);
    }
}

TEST(IRCTags, TheCodeTableIsTheCodeSetInItsOwnOrder) {
    EXPECT_EQ(IRCCodeChars, std::string_view("\x02\x03\x0F\x16\x19\x1A\x1F", 7));
    for (int B = 0; B < 256; ++B) {
        SCOPED_TRACE(B);
        // Bytes from 128 up turn negative where char is signed, so the lookups must cope with
        // negative values too.
        const char C = static_cast<char>(B);
        const bool InSet = IRCCodeChars.find(C) != std::string_view::npos;
        EXPECT_EQ(IsCode(C), InSet);
        EXPECT_EQ(StartsWithCode(std::string(1, C)), InSet);
        // Stops the test on a difference, as the pointer is read below whenever the byte is in the
        // set.
        ASSERT_EQ(FindCode(C) != nullptr, InSet);
        if (InSet) {
            EXPECT_EQ(FindCode(C)->Code, C);
        }
    }
}

TEST(IRCTags, StripCodesKeepsOnlyThePlainRuns) {
    EXPECT_EQ(StripCodes(""), "");
    // The digits and comma after \x03 go with the code, so of "04,05c" only c is left.
    EXPECT_EQ(StripCodes(std::string("a\x02" "b\x03" "04,05c\x1A")), "abc");
}

TEST(IRCTags, StartsWithCode) {
    EXPECT_FALSE(StartsWithCode(""));
    EXPECT_FALSE(StartsWithCode("a\x02"));
    EXPECT_TRUE(StartsWithCode("\x1A"));
}

TEST(IRCTags, ParseColorCodeReadsBothNumbers) {
    // A missing background is reported as -1, also when a comma stands with no digit after it.
    struct TRow { const char* Name; std::string Token; int Fore, Back; } Rows[] = {
        {"fore only", "\x03" "5", 5, -1},
        {"both with leading zero", "\x03" "05,12", 5, 12},
        {"largest", "\x03" "99,99", 99, 99},
        {"comma without digit", "\x03" "7,", 7, -1},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        int F = 0, B = 0;
        ParseColorCode(Row.Token, F, B);
        EXPECT_EQ(F, Row.Fore);
        EXPECT_EQ(B, Row.Back);
    }
}

TEST(IRCTags, ToggleFontStyleTwiceRestoresTheSet) {
    TFontStyles S{fsItalic};
    ToggleFontStyle(S, fsBold);
    EXPECT_TRUE(S.Contains(fsBold));
    ToggleFontStyle(S, fsBold);
    EXPECT_EQ(S, TFontStyles{fsItalic});
}

TEST(IRCTags, ColourNumbersMapToPalettesOrTheDefault) {
    // The second argument is the default: 7 comes back for 99 and for -1, the value ParseColorCode
    // gives for a number left out.
    EXPECT_EQ(IRCColorOf(4, 7), 0xFFBABDu);
    EXPECT_EQ(IRCColorOf(16, 7), 0x000047u);
    EXPECT_EQ(IRCColorOf(98, 7), 0xFFFFFFu);
    EXPECT_EQ(IRCColorOf(99, 7), 7u);
    EXPECT_EQ(IRCColorOf(-1, 7), 7u);
}

TEST(IRCTags, TheStandardPaletteGivesTheColoursClientsShowToday) {
    struct Row { const char* Name; int Index; TColor Rgb; } Rows[] = {
        {"0 white", 0, 0xFFFFFF}, {"1 black", 1, 0x000000}, {"2 navy", 2, 0x00007F}, {"3 green", 3, 0x009300},
        {"4 red", 4, 0xFF0000}, {"5 brown", 5, 0x7F0000}, {"6 purple", 6, 0x9C009C}, {"7 orange", 7, 0xFC7F00},
        {"8 yellow", 8, 0xFFFF00}, {"9 light green", 9, 0x00FC00}, {"10 teal", 10, 0x009393}, {"11 cyan", 11, 0x00FFFF},
        {"12 blue", 12, 0x0000FC}, {"13 pink", 13, 0xFF00FF}, {"14 grey", 14, 0x7F7F7F}, {"15 light grey", 15, 0xD2D2D2},
    };
    // Written as RGB here, held as 0x00BBGGRR.
    const auto Bgr = [](TColor Rgb) { return (Rgb & 0xFF) << 16 | (Rgb & 0xFF00) | (Rgb >> 16 & 0xFF); };
    // Orange, 0xFC7F00 in the table, is compared as 0x007FFC: red and blue change places, green
    // stays.
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        EXPECT_EQ(IRCColorOf(R.Index, 7, TPalette::Standard), Bgr(R.Rgb));
    }
    EXPECT_EQ(IRCColorOf(16, 7, TPalette::Standard), IRCColorOf(16, 7)) << "16 to 98 as in the first palette";
    EXPECT_EQ(IRCColorOf(99, 7, TPalette::Standard), 7u);
}

TEST(IRCTags, ScannerAcceptsEveryByteAndLongCodeRuns) {
    std::string All;
    // Appended one char at a time, so the zero byte goes in like the others and does not end the
    // string.
    for (int I = 0; I < 256; ++I) All += static_cast<char>(I);
    std::string Joined;
    // Joining the tokens must give back the input, so no byte is lost, doubled or moved.
    for (const std::string& T : Tokens(All)) Joined += T;
    EXPECT_EQ(Joined, All);

    // Each bold code is a token of its own, so the walk takes a million steps; a scanner that
    // called itself once per code could run out of stack here.
    const std::string Codes(1000000, ircBold);
    TTokenizer Walk(Codes);
    std::size_t N = 0;
    while (!Walk.Next().empty()) ++N;
    EXPECT_EQ(N, Codes.size());
    EXPECT_EQ(StripCodes(std::string(10000000, 'x') + "\x03" "1,"), std::string(10000000, 'x'));
}

} // namespace
} // namespace Zarn
