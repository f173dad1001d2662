#include "IRCTags.h"

namespace Zarn {

TColor IRCColorOf(int Index, TColor Default, TPalette Palette) {
    const auto& First = Palette == TPalette::Standard ? IRCStandardColors : IRCColors;
    if (Index >= 0 && Index < static_cast<int>(First.size())) return First[static_cast<std::size_t>(Index)];
    const int Extended = Index - IRCExtendedFirst;
    if (Extended >= 0 && Extended < static_cast<int>(IRCExtendedColors.size()))
        return IRCExtendedColors[static_cast<std::size_t>(Extended)];
    return Default;
}

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

bool IsHexDigit(char C) { return IsDigit(C) || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F'); }

bool IsCode(char C, TCodeSet Set) { return FindCode(C, Set) != nullptr; }

std::string_view TTokenizer::TakeNumber() {
    const std::size_t Start = FPos;
    while (FPos - Start < 2 && FPos < FText.size() && IsDigit(FText[FPos])) ++FPos;
    return FText.substr(Start, FPos - Start);
}

bool TTokenizer::TakeComma() {
    if (FPos >= FText.size() || FText[FPos] != ',') return false;
    ++FPos;
    return true;
}

bool TTokenizer::TakeHex() {
    if (FText.size() - FPos < IRCHexDigits) return false;
    for (std::size_t I = 0; I < IRCHexDigits; ++I)
        if (!IsHexDigit(FText[FPos + I])) return false;
    FPos += IRCHexDigits;
    return true;
}

std::string_view TTokenizer::TakeCode() {
    const TFormattingCode* Code = FPos < FText.size() ? FindCode(FText[FPos], FSet) : nullptr;
    if (!Code) return {};
    const std::size_t Start = FPos++;
    // The background number is taken only after a foreground one; it may be empty.
    if (Code->Kind == TCodeKind::Color && !TakeNumber().empty() && TakeComma()) TakeNumber();
    // A hex colour takes whole RRGGBB values only: anything shorter, and a comma not
    // followed by one, stays text, so the code alone resets as the colour code alone does.
    if (Code->Kind == TCodeKind::HexColor && TakeHex()) {
        const std::size_t Comma = FPos;
        if (!TakeComma() || !TakeHex()) FPos = Comma;
    }
    return FText.substr(Start, FPos - Start);
}

std::string_view TTokenizer::Next() {
    if (FPos >= FText.size()) return {};
    if (IsCode(FText[FPos], FSet)) return TakeCode();
    const std::size_t Start = FPos;
    while (FPos < FText.size() && !IsCode(FText[FPos], FSet)) ++FPos;
    return FText.substr(Start, FPos - Start);
}

namespace {

// The routines that take strings by reference take the scanner's piece off the front of S.
void TakeFront(std::string& S, std::string& Piece, std::string_view Taken) {
    Piece.assign(Taken);
    S.erase(0, Piece.size());
}

} // namespace

void TakeNumber(std::string& S, std::string& Num) { TakeFront(S, Num, TTokenizer(S).TakeNumber()); }

void TakeCode(std::string& S, std::string& Code) { TakeFront(S, Code, TTokenizer(S).TakeCode()); }

void NextToken(std::string& S, std::string& Token) { TakeFront(S, Token, TTokenizer(S).Next()); }

bool StartsWithCode(std::string_view S, TCodeSet Set) { return !S.empty() && IsCode(S.front(), Set); }

void StripCodes(std::string_view S, std::string& Plain, TCodeSet Set) {
    Plain.clear();
    TTokenizer Tokens(S, Set);
    for (std::string_view T = Tokens.Next(); !T.empty(); T = Tokens.Next())
        if (!StartsWithCode(T, Set)) Plain.append(T);
}

std::string StripCodes(std::string_view S, TCodeSet Set) {
    std::string Plain;
    StripCodes(S, Plain, Set);
    return Plain;
}

namespace {

int DigitsValue(std::string_view Digits) {
    int Value = 0;
    for (const char D : Digits) Value = Value * 10 + (D - '0');
    return Value;
}

} // namespace

void ParseColorCode(std::string_view Token, int& ForeIndex, int& BackIndex) {
    ForeIndex = -1;
    BackIndex = -1;
    TTokenizer Scan(Token.empty() ? Token : Token.substr(1));
    const std::string_view Fore = Scan.TakeNumber();
    if (Fore.empty()) return;
    ForeIndex = DigitsValue(Fore);
    if (!Scan.Rest().starts_with(',')) return;
    const std::string_view Back = TTokenizer(Scan.Rest().substr(1)).TakeNumber();
    if (!Back.empty()) BackIndex = DigitsValue(Back);
}

namespace {

int HexValue(char C) { return IsDigit(C) ? C - '0' : (C | 0x20) - 'a' + 10; }

// Six hex digits RRGGBB as a colour, red in the low byte.
TColor HexColorOf(std::string_view Digits) {
    TColor Rgb = 0;
    for (const char D : Digits) Rgb = Rgb << 4 | static_cast<TColor>(HexValue(D));
    return (Rgb >> 16 & 0xFF) | (Rgb & 0xFF00) | (Rgb & 0xFF) << 16;
}

} // namespace

void ParseHexColorCode(std::string_view Token, TColor& Fore, TColor& Back) {
    Fore = clNone;
    Back = clNone;
    // Read as the scanner cut it, so a token that is not a whole one gives no colour.
    TTokenizer Scan(Token, TCodeSet::Modern);
    if (Scan.TakeCode() != Token || Token.size() <= 1 || Token.front() != ircHexColor) return;
    Fore = HexColorOf(Token.substr(1, IRCHexDigits));
    if (Token.size() > 1 + IRCHexDigits) Back = HexColorOf(Token.substr(2 + IRCHexDigits, IRCHexDigits));
}

void ToggleFontStyle(TFontStyles& Styles, TFontStyle Style) {
    if (Styles.Contains(Style))
        Styles -= Style;
    else
        Styles += Style;
}

} // namespace Zarn
