// The modern codes: italic, strike-out, monospace and hex colour are codes only when the
// owner asks for them; otherwise their bytes are ordinary characters, as before.
#include "IRCTags.h"
#include "LayoutFixture.h"
#include "PartDescription.h"
#include "StandInOwner.h"
#include "ZarnLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zarn {
namespace {

// Strings of one character each, so that test inputs can be joined with +. Joining them at run
// time also keeps a hex digit that follows, as in H + "12345", from being read as part of an
// escape.
const std::string I{ircItalic}, S{ircStrikeOut}, M{ircMonospace}, H{ircHexColor};

// Cuts the whole text and copies the tokens. The tokenizer hands out views into Text, and the
// copies stay valid after it is gone. An empty token marks the end, so no token before it can be
// empty.
std::vector<std::string> Tokens(std::string_view Text, TCodeSet Set) {
    std::vector<std::string> Out;
    TTokenizer Walk(Text, Set);
    for (std::string_view T = Walk.Next(); !T.empty(); T = Walk.Next()) Out.emplace_back(T);
    return Out;
}

std::vector<std::string> Parsed(const std::string& Input, bool Modern) {
    TStandInOwner Owner;
    Owner.Options.ModernCodes = Modern;
    TZarnLines Lines(&Owner);
    return Describe(Lines.Items(Lines.Add(Input)));
}

TEST(ModernCodes, TheModernBytesAreCodesOnlyInTheModernSet) {
    EXPECT_EQ(IRCModernCodeChars, std::string_view("\x04\x11\x1D\x1E", 4));
    // Counts in an int, because a char could not hold 256 and the loop would never end. The cast
    // then gives every byte value, including those that are negative in a signed char.
    for (int B = 0; B < 256; ++B) {
        const char C = static_cast<char>(B);
        SCOPED_TRACE(B);
        const bool Base = IRCCodeChars.find(C) != std::string_view::npos;
        const bool Modern = IRCModernCodeChars.find(C) != std::string_view::npos;
        // Called without a set, IsCode answers for the base set, so callers that name none see no
        // modern codes.
        EXPECT_EQ(IsCode(C), Base);
        EXPECT_EQ(IsCode(C, TCodeSet::Base), Base);
        EXPECT_EQ(IsCode(C, TCodeSet::Modern), Base || Modern);
        // Built with a length, so byte 0 is tested as a string of one character and not as an
        // empty one.
        EXPECT_EQ(StartsWithCode(std::string(1, C), TCodeSet::Modern), Base || Modern);
    }
}

TEST(ModernCodes, ScannerCutsHexColoursOnlyAtWholeRrggbbValues) {
    // A colour is taken only as six whole digits. If the first six fall short, the code stands
    // alone and all the digits are text; if only the second six do, the foreground is kept and the
    // text begins at the comma, as in ",12x".
    const struct TRow { const char* Name; std::string Input; std::vector<std::string> Modern; } Rows[] = {
        {"style codes alone", I + "a" + S + M + "b", {I, "a", S, M, "b"}},
        {"foreground", H + "FF8000x", {H + "FF8000", "x"}},
        {"both, any case", H + "ff8000,0a0B0cx", {H + "ff8000,0a0B0c", "x"}},
        {"code alone at the end", "x" + H, {"x", H}},
        {"five digits are text", H + "12345z", {H, "12345z"}},
        {"seventh digit is text", H + "1234567", {H + "123456", "7"}},
        {"comma without six after it is text", H + "123456,12x", {H + "123456", ",12x"}},
        {"comma at the end is text", H + "123456,", {H + "123456", ","}},
        {"comma without foreground is text", H + ",123456", {H, ",123456"}},
        {"a code inside the digits ends them", H + "12" + I + "3456", {H, "12", I, "3456"}},
        {"two in a row", H + H + "abcdef", {H, H + "abcdef"}},
        {"digits run short at the end", H + "abcde", {H, "abcde"}},
        {"background cut short at the end", H + "abcdef,01234", {H + "abcdef", ",01234"}},
        {"with the base codes", "\x02" + H + "000000\x03" "4", {"\x02", H + "000000", "\x03" "4"}},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        EXPECT_EQ(Tokens(Row.Input, TCodeSet::Modern), Row.Modern);
        // Outside the modern set the bytes cut as an ordinary character in their place would.
        const auto Ordinary = [](std::string T) {
            // Replaces the modern bytes by a character that is a code in neither set.
            for (char& C : T)
                if (IRCModernCodeChars.find(C) != std::string_view::npos) C = '#';
            return T;
        };
        // Cutting first and replacing afterwards must give the same tokens as replacing first and
        // cutting afterwards. That holds only if the base set treats the modern bytes like any
        // other character, while base codes in the same input are still cut.
        std::vector<std::string> Base = Tokens(Row.Input, TCodeSet::Base);
        for (std::string& T : Base) T = Ordinary(T);
        EXPECT_EQ(Base, Tokens(Ordinary(Row.Input), TCodeSet::Base));
    }
}

TEST(ModernCodes, HexColoursKeepTheirExactRgb) {
    // The digits are written red first, but TColor keeps red in its lowest byte, so the pairs turn
    // round: FF 80 00 becomes 0x0080FF, and 0a 0B 0c becomes 0x0C0B0A. A token that is not exactly
    // one hex code yields no colour at all, even if it starts like one.
    const struct TRow { const char* Name; std::string Token; TColor Fore; TColor Back; } Rows[] = {
        {"foreground only", H + "FF8000", 0x0080FF, clNone},
        {"both, mixed case", H + "0a0B0c,FfFeFd", 0x0C0B0A, 0xFDFEFF},
        {"black and white", H + "000000,ffffff", clBlack, clWhite},
        {"code alone", H, clNone, clNone},
        {"not a whole token", H + "12345", clNone, clNone},
        {"not a hex code", "\x03" "123456", clNone, clNone},
        {"empty", "", clNone, clNone},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        // Start values that no row expects, so a result of clNone shows that the function wrote it
        // in either place.
        TColor Fore = 1;
        TColor Back = 1;
        ParseHexColorCode(Row.Token, Fore, Back);
        EXPECT_EQ(Fore, Row.Fore);
        EXPECT_EQ(Back, Row.Back);
    }
}

TEST(ModernCodes, StripCodesTakesTheSameSwitch) {
    // What is removed is just what the scanner takes as the code. In H + "123456,1" the code and
    // its six digits go and ",1" stays; in H + "12345z" only the code byte goes. Without the
    // modern set, modern bytes stay in the text and only base codes are removed.
    const struct TRow { const char* Name; std::string Input; std::string Base; std::string Modern; } Rows[] = {
        {"empty", "", "", ""},
        {"styles", "a" + I + "b" + S + "c" + M + "d", "a" + I + "b" + S + "c" + M + "d", "abcd"},
        {"hex pair", "a" + H + "FF8000,000000b", "a" + H + "FF8000,000000b", "ab"},
        {"malformed hex keeps its digits", H + "12345z", H + "12345z", "12345z"},
        {"short background keeps its comma", H + "123456,1", H + "123456,1", ",1"},
        {"with base codes", "a\x02" + I + "b\x03" "04,05c", "a" + I + "bc", "abc"},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        EXPECT_EQ(StripCodes(Row.Input), Row.Base);
        EXPECT_EQ(StripCodes(Row.Input, TCodeSet::Base), Row.Base);
        EXPECT_EQ(StripCodes(Row.Input, TCodeSet::Modern), Row.Modern);
    }
}

TEST(ModernCodes, ParserMakesStyleAndTrueColourPartsOnlyWhenAskedTo) {
    // The stand-in owner's defaults: font colour 0x112233, background 0x445566.
    const std::string Def = DescribeColors(0x112233, 0x445566);
    // The background is the owner's default, because a code with one colour leaves the other as it
    // is.
    const std::string Orange = DescribeColors(0x0080FF, 0x445566);
    const std::string OrangeOnGrey = DescribeColors(0x0080FF, 0x0C0B0A);
    const struct TRow {
        const char* Name;
        std::string Input;
        std::vector<std::string> On;
        // In the base set a modern byte is text wherever it stands, so a row needs its own list
        // only if its input holds base codes too.
        std::vector<std::string> Off; // empty: the whole input as one text part
    } Rows[] = {
        {"italic toggles", "a" + I + "b" + I + "c", {"T:a", "S:i", "T:b", "S:", "T:c"}, {}},
        {"strike-out", S + "x", {"S:s", "T:x"}, {}},
        {"monospace", M + "x", {"S:m", "T:x"}, {}},
        {"styles add up with bold and underline", "\x02" + I + "\x1F" + S + M + "x",
         {"S:b", "S:bi", "S:biu", "S:bius", "S:biusm", "T:x"},
         {"S:b", "T:" + I, "S:bu", "T:" + S + M + "x"}},
        {"plain ends them all", I + S + M + "x\x0Fy", {"S:i", "S:is", "S:ism", "T:x", Def, "S:", "T:y"},
         {"T:" + I + S + M + "x", Def, "S:", "T:y"}},
        {"hex foreground keeps the background", H + "FF8000x", {Orange, "T:x"}, {}},
        {"hex pair", H + "FF8000,0a0B0cx", {OrangeOnGrey, "T:x"}, {}},
        {"hex alone resets", H + "FF8000,0a0B0cx" + H + "y", {OrangeOnGrey, "T:x", Def, "T:y"}, {}},
        {"malformed hex resets and its digits are text", H + "FF8000x" + H + "12345z",
         {Orange, "T:x", Def, "T:12345z"}, {}},
        {"short background: the comma is text", H + "FF8000,12x", {Orange, "T:,12x"}, {}},
        {"reverse swaps hex colours exactly", H + "FF8000,0a0B0c\x16x",
         {OrangeOnGrey, DescribeColors(0x0C0B0A, 0x0080FF), "T:x"}, {"T:" + H + "FF8000,0a0B0c", DescribeColors(0x445566, 0x112233), "T:x"}},
        {"palette then hex", "\x03" "4,2" + H + "FF8000x",
         {DescribeColors(IRCColors[4], IRCColors[2]), DescribeColors(0x0080FF, IRCColors[2]), "T:x"},
         {DescribeColors(IRCColors[4], IRCColors[2]), "T:" + H + "FF8000x"}},
        {"link target without the codes", "\x19" "a" + I + "b\x1A", {"N", "T:a@ab", "S:i", "T:b@ab", "N"},
         {"N", "T:a" + I + "b@a" + I + "b", "N"}},
    };
    // The plain code gives two parts, the default colours and then the empty style. A hex code
    // alone or a malformed one puts both colours back to the defaults. A link's target is its run
    // with the codes of the chosen set removed, so the italic byte is missing from it in the
    // modern set and part of it in the base set.
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        EXPECT_EQ(Parsed(Row.Input, true), Row.On);
        EXPECT_EQ(Parsed(Row.Input, false), Row.Off.empty() ? std::vector<std::string>{"T:" + Row.Input} : Row.Off);
    }
}

TEST(ModernCodes, PartsTextsJoinToStripCodesOfTheirSet) {
    std::string All;
    for (int B = 0; B < 256; ++B) All += static_cast<char>(B);
    // Doubling the bytes lets the last one meet the first again, so each has a neighbour on both
    // sides. The long runs try very many codes in a row. In the last input only the final code
    // takes the six digits: the modern set leaves an empty text, the base set keeps all 100,006
    // characters.
    const std::string Inputs[] = {All + All, H + "abcdef,123456" + All, std::string(100'000, ircItalic),
                                  std::string(100'000, ircHexColor) + "abcdef"};
    for (const std::string& Input : Inputs)
        for (const bool Modern : {false, true}) {
            TStandInOwner Owner;
            Owner.Options.ModernCodes = Modern;
            TZarnLines Lines(&Owner);
            const TZarnLine& L = Lines.Items(Lines.Add(Input));
            std::string Joined;
            for (int P = 0; P < L.PartCount(); ++P) Joined += L.Parts(P).Text();
            EXPECT_EQ(Joined, StripCodes(Input, Modern ? TCodeSet::Modern : TCodeSet::Base));
        }
}

using ModernCodesLayout = TLayoutFixture;

TEST_F(ModernCodesLayout, TheCanvasPaintsEachRunInTheStylesAndColoursInForce) {
    // Stops the test here if the canvas measures otherwise, before positions or runs are judged on
    // that basis.
    ASSERT_EQ(Canvas.TextWidth("a"), 8) << "the deterministic canvas's premise";
    // Has to come before SetFormattedText, which cuts the text according to this option.
    Owner.Options.ModernCodes = true;
    // The "d" is a hex digit too, but it is the seventh after the comma and therefore text. The
    // literal is split before "e" because the escape would otherwise take it in.
    Line.SetFormattedText(I + "a" + S + "b" + M + "c" + H + "FF8000,0a0B0cd\x0F" "e");
    DrawLine(0, 0, 20, Wide, {});
    const std::vector<TCanvasOp> Ops = Canvas.TextOps();
    // Rows is indexed along with Ops below, so a different count has to end the test first.
    ASSERT_EQ(Ops.size(), 5u);
    // Styles add up from run to run, as nothing ends them before the plain code. Runs ahead of the
    // first colour code use the colours the canvas came with, black on white; after the plain code
    // it is the owner's defaults that apply, not those of the canvas.
    const struct TRow { std::string Text; TFontStyles Style; TColor Fore; TColor Back; } Rows[] = {
        {"a", {fsItalic}, clBlack, clWhite},
        {"b", {fsItalic, fsStrikeOut}, clBlack, clWhite},
        {"c", {fsItalic, fsStrikeOut, fsMonospace}, clBlack, clWhite},
        {"d", {fsItalic, fsStrikeOut, fsMonospace}, 0x0080FF, 0x0C0B0A},
        {"e", {}, 0x112233, 0x445566},
    };
    for (std::size_t K = 0; K < Ops.size(); ++K) {
        SCOPED_TRACE(Rows[K].Text);
        EXPECT_EQ(Ops[K].Text, Rows[K].Text);
        EXPECT_EQ(Ops[K].Style, Rows[K].Style);
        EXPECT_EQ(Ops[K].FontColor, Rows[K].Fore);
        EXPECT_EQ(Ops[K].BrushColor, Rows[K].Back);
    }
}

} // namespace
} // namespace Zarn
