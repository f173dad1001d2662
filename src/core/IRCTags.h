/// \file
/// The seven formatting codes and the four modern ones, their scanner and the colour
/// palettes.
#pragma once

#include "ZarnTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Zarn {

inline constexpr char ircBold = 2;
inline constexpr char ircColor = 3;
inline constexpr char ircPlain = 15;
inline constexpr char ircReverse = 22;
inline constexpr char ircLinkStart = 25;
inline constexpr char ircLinkEnd = 26;
inline constexpr char ircUnderline = 31;
// The modern codes: codes only when a TCodeSet::Modern scan asks for them.
inline constexpr char ircHexColor = 4;
inline constexpr char ircMonospace = 17;
inline constexpr char ircItalic = 29;
inline constexpr char ircStrikeOut = 30;

/// Which codes a scan knows: the seven base ones, or those and the modern ones.
/// Outside its set a code byte is an ordinary character.
enum class TCodeSet : std::uint8_t { Base, Modern };

/// What a formatting code does when parsed. A colour code's token may carry a colour
/// number pair, a hex colour code's an RRGGBB pair; every other code's token is the code
/// alone.
enum class TCodeKind : std::uint8_t { ToggleStyle, Color, Plain, Reverse, LinkStart, LinkEnd, HexColor };

struct TFormattingCode {
    char Code;
    TCodeKind Kind;
    TFontStyle Toggled = fsBold; // the style a ToggleStyle code toggles
    TCodeSet Set = TCodeSet::Base; // the least set in which the byte is a code
};

/// The formatting codes: the one table that says which characters are codes, how their
/// tokens are cut and what the parser does with them. A new code is a new row here and,
/// for a new kind, a new case in the parser.
inline constexpr std::array<TFormattingCode, 11> IRCCodes = {{
    {ircBold, TCodeKind::ToggleStyle, fsBold},
    {ircColor, TCodeKind::Color},
    {ircPlain, TCodeKind::Plain},
    {ircReverse, TCodeKind::Reverse},
    {ircLinkStart, TCodeKind::LinkStart},
    {ircLinkEnd, TCodeKind::LinkEnd},
    {ircUnderline, TCodeKind::ToggleStyle, fsUnderline},
    {.Code = ircHexColor, .Kind = TCodeKind::HexColor, .Set = TCodeSet::Modern},
    {ircMonospace, TCodeKind::ToggleStyle, fsMonospace, TCodeSet::Modern},
    {ircItalic, TCodeKind::ToggleStyle, fsItalic, TCodeSet::Modern},
    {ircStrikeOut, TCodeKind::ToggleStyle, fsStrikeOut, TCodeSet::Modern},
}};

/// The base codes come first in IRCCodes.
inline constexpr std::size_t IRCBaseCodeCount = 7;

namespace Detail {
inline constexpr auto CodeCharArray = [] {
    std::array<char, IRCCodes.size()> Chars{};
    for (std::size_t I = 0; I < IRCCodes.size(); ++I) Chars[I] = IRCCodes[I].Code;
    return Chars;
}();
static_assert([] {
    for (std::size_t I = 0; I < IRCCodes.size(); ++I)
        if ((IRCCodes[I].Set == TCodeSet::Base) != (I < IRCBaseCodeCount)) return false;
    return true;
}(), "keep the base codes first in IRCCodes and IRCBaseCodeCount their number");
/// For each byte, its row in IRCCodes, or -1.
inline constexpr auto CodeRows = [] {
    std::array<std::int8_t, 256> Rows{};
    Rows.fill(-1);
    for (std::size_t I = 0; I < IRCCodes.size(); ++I)
        Rows[static_cast<unsigned char>(IRCCodes[I].Code)] = static_cast<std::int8_t>(I);
    return Rows;
}();
} // namespace Detail

/// The base codes as a string, in the table's order.
inline constexpr std::string_view IRCCodeChars{Detail::CodeCharArray.data(), IRCBaseCodeCount};
/// The modern codes as a string, in the table's order.
inline constexpr std::string_view IRCModernCodeChars{Detail::CodeCharArray.data() + IRCBaseCodeCount,
                                                     IRCCodes.size() - IRCBaseCodeCount};

/// The table's row for C, or none when C is no formatting code of Set.
constexpr const TFormattingCode* FindCode(char C, TCodeSet Set = TCodeSet::Base) {
    const int Row = Detail::CodeRows[static_cast<unsigned char>(C)];
    if (Row < 0) return nullptr;
    const TFormattingCode& Code = IRCCodes[static_cast<std::size_t>(Row)];
    return Code.Set == TCodeSet::Base || Set == TCodeSet::Modern ? &Code : nullptr;
}

/// The 16 colours that colour numbers 0 to 15 index.
inline constexpr std::array<TColor, 16> IRCColors = {
    0xFFFFFF, 0xDEEFEF, 0x800000, 0x008000, 0xFFBABD, 0x000080, 0x800080, 0x4080FF,
    0x00FFFF, 0x00FF00, 0x808000, 0xFFFF00, 0xFFFFBD, 0xFF00FF, 0x808080, 0xC0C0C0};

/// The colours IRC clients show for numbers 0 to 15 today: 1 black, 4 red, 12 blue.
inline constexpr std::array<TColor, 16> IRCStandardColors = {
    0xFFFFFF, 0x000000, 0x7F0000, 0x009300, 0x0000FF, 0x00007F, 0x9C009C, 0x007FFC,
    0x00FFFF, 0x00FC00, 0x939300, 0xFFFF00, 0xFC0000, 0xFF00FF, 0x7F7F7F, 0xD2D2D2};

/// Which colours numbers 0 to 15 take: IRCColors, or IRCStandardColors.
enum class TPalette : std::uint8_t { Classic, Standard };

/// Colour numbers 16 to 98 of the extended convention; IRCExtendedColors[0] is number 16.
inline constexpr int IRCExtendedFirst = 16;
inline constexpr std::array<TColor, 83> IRCExtendedColors = {
    0x000047, 0x002147, 0x004747, 0x004732, 0x004700, 0x2C4700, 0x474700, 0x472700, 0x470000,
    0x47002E, 0x470047, 0x2A0047, 0x000074, 0x003A74, 0x007474, 0x007451, 0x007400, 0x497400,
    0x747400, 0x744000, 0x740000, 0x74004B, 0x740074, 0x450074, 0x0000B5, 0x0063B5, 0x00B5B5,
    0x00B57D, 0x00B500, 0x71B500, 0xB5B500, 0xB56300, 0xB50000, 0xB50075, 0xB500B5, 0x6B00B5,
    0x0000FF, 0x008CFF, 0x00FFFF, 0x00FFB2, 0x00FF00, 0xA0FF00, 0xFFFF00, 0xFF8C00, 0xFF0000,
    0xFF00A5, 0xFF00FF, 0x9800FF, 0x5959FF, 0x59B4FF, 0x71FFFF, 0x60FFCF, 0x6FFF6F, 0xC9FF65,
    0xFFFF6D, 0xFFB459, 0xFF5959, 0xFF59C4, 0xFF66FF, 0xBC59FF, 0x9C9CFF, 0x9CD3FF, 0x9CFFFF,
    0x9CFFE2, 0x9CFF9C, 0xDBFF9C, 0xFFFF9C, 0xFFD39C, 0xFF9C9C, 0xFF9CDC, 0xFF9CFF, 0xD394FF,
    0x000000, 0x131313, 0x282828, 0x363636, 0x4D4D4D, 0x656565, 0x818181, 0x9F9F9F, 0xBCBCBC,
    0xE2E2E2, 0xFFFFFF};

/// Number 99 means the default colour of its position.
inline constexpr int IRCDefaultColor = 99;

/// The colour of number Index (0 to 98) in Palette; Default for 99 and anything outside
/// the tables.
ZARNCORE_EXPORT TColor IRCColorOf(int Index, TColor Default, TPalette Palette = TPalette::Classic);

/// Six hex digits after a hex colour code; a second six after a comma are the background.
inline constexpr std::size_t IRCHexDigits = 6;

ZARNCORE_EXPORT bool IsDigit(char C);
ZARNCORE_EXPORT bool IsHexDigit(char C);
ZARNCORE_EXPORT bool IsCode(char C, TCodeSet Set = TCodeSet::Base);

/// The scanner: walks S from the front without copying, taking tokens, code tokens or
/// colour numbers. The routines below that take strings by reference are written in
/// its terms.
class ZARNCORE_EXPORT TTokenizer {
public:
    /// Set: which bytes are codes; outside it a code byte is part of a plain run.
    explicit TTokenizer(std::string_view S, TCodeSet Set = TCodeSet::Base) : FText(S), FSet(Set) {}
    /// The next token: a plain run up to the next code, or a code token. Empty exactly
    /// when the text is used up.
    std::string_view Next();
    /// A code token when the rest begins with a code; else empty, taking nothing.
    std::string_view TakeCode();
    /// The leading digits of the rest, at most two.
    std::string_view TakeNumber();
    /// What has not been taken yet.
    std::string_view Rest() const { return FText.substr(FPos); }

private:
    bool TakeComma();
    // Six hex digits, all or nothing.
    bool TakeHex();

    std::string_view FText;
    std::size_t FPos = 0;
    TCodeSet FSet;
};

ZARNCORE_EXPORT void TakeNumber(std::string& S, std::string& Num);
ZARNCORE_EXPORT void TakeCode(std::string& S, std::string& Code);
ZARNCORE_EXPORT void NextToken(std::string& S, std::string& Token);
ZARNCORE_EXPORT bool StartsWithCode(std::string_view S, TCodeSet Set = TCodeSet::Base);
/// S's plain runs joined: S without the code tokens of Set.
ZARNCORE_EXPORT void StripCodes(std::string_view S, std::string& Plain, TCodeSet Set = TCodeSet::Base);
ZARNCORE_EXPORT std::string StripCodes(std::string_view S, TCodeSet Set = TCodeSet::Base);
/// Fore and Back are -1 when absent; a comma with no digit after it leaves Back at -1.
ZARNCORE_EXPORT void ParseColorCode(std::string_view Token, int& ForeIndex, int& BackIndex);
/// The colours of a hex colour token, 0x00BBGGRR; clNone where the token holds none
/// (the code alone has neither, a token without a comma no background).
ZARNCORE_EXPORT void ParseHexColorCode(std::string_view Token, TColor& Fore, TColor& Back);
ZARNCORE_EXPORT void ToggleFontStyle(TFontStyles& Styles, TFontStyle Style);

} // namespace Zarn
