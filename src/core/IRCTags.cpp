#include "IRCTags.h"

namespace Zarn {

TColor IRCColorOf(int Index, TColor Default) {
    if (Index >= 0 && Index < static_cast<int>(IRCColors.size())) return IRCColors[static_cast<std::size_t>(Index)];
    const int Extended = Index - IRCExtendedFirst;
    if (Extended >= 0 && Extended < static_cast<int>(IRCExtendedColors.size()))
        return IRCExtendedColors[static_cast<std::size_t>(Extended)];
    return Default;
}

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

bool IsCode(char C) {
    switch (C) {
    case ircBold: case ircColor: case ircPlain: case ircReverse:
    case ircLinkStart: case ircLinkEnd: case ircUnderline:
        return true;
    default:
        return false;
    }
}

std::size_t NumberLength(std::string_view S, std::size_t Pos) {
    std::size_t N = 0;
    while (N < 2 && Pos + N < S.size() && IsDigit(S[Pos + N])) ++N;
    return N;
}

std::size_t CodeLength(std::string_view S, std::size_t Pos) {
    if (Pos >= S.size() || !IsCode(S[Pos])) return 0;
    if (S[Pos] != ircColor) return 1;
    std::size_t End = Pos + 1;
    const std::size_t Fore = NumberLength(S, End);
    if (Fore == 0) return 1;
    End += Fore;
    if (End < S.size() && S[End] == ',') End += 1 + NumberLength(S, End + 1);
    return End - Pos;
}

std::size_t TokenLength(std::string_view S, std::size_t Pos) {
    if (Pos >= S.size()) return 0;
    if (IsCode(S[Pos])) return CodeLength(S, Pos);
    std::size_t End = Pos;
    while (End < S.size() && !IsCode(S[End])) ++End;
    return End - Pos;
}

std::string_view TTokenizer::Next() {
    const std::size_t Len = TokenLength(FText, FPos);
    const std::string_view Token = FText.substr(FPos, Len);
    FPos += Len;
    return Token;
}

void TakeNumber(std::string& S, std::string& Num) {
    Num.assign(S, 0, NumberLength(S, 0));
    S.erase(0, Num.size());
}

void TakeCode(std::string& S, std::string& Code) {
    Code.assign(S, 0, CodeLength(S, 0));
    S.erase(0, Code.size());
}

void NextToken(std::string& S, std::string& Token) {
    Token.assign(S, 0, TokenLength(S, 0));
    S.erase(0, Token.size());
}

bool StartsWithCode(std::string_view S) { return !S.empty() && IsCode(S.front()); }

void StripCodes(std::string_view S, std::string& Plain) {
    Plain.clear();
    TTokenizer Tokens(S);
    for (std::string_view T = Tokens.Next(); !T.empty(); T = Tokens.Next())
        if (!StartsWithCode(T)) Plain.append(T);
}

std::string StripCodes(std::string_view S) {
    std::string Plain;
    StripCodes(S, Plain);
    return Plain;
}

namespace {

int DigitsValue(std::string_view Token, std::size_t Pos, std::size_t Len) {
    int Value = 0;
    for (std::size_t I = 0; I < Len; ++I) Value = Value * 10 + (Token[Pos + I] - '0');
    return Value;
}

} // namespace

void ParseColorCode(std::string_view Token, int& ForeIndex, int& BackIndex) {
    ForeIndex = -1;
    BackIndex = -1;
    std::size_t Pos = 1;
    const std::size_t Fore = NumberLength(Token, Pos);
    if (Fore == 0) return;
    ForeIndex = DigitsValue(Token, Pos, Fore);
    Pos += Fore;
    if (Pos < Token.size() && Token[Pos] == ',') {
        const std::size_t Back = NumberLength(Token, Pos + 1);
        if (Back > 0) BackIndex = DigitsValue(Token, Pos + 1, Back);
    }
}

void ToggleFontStyle(TFontStyles& Styles, TFontStyle Style) {
    if (Styles.Contains(Style))
        Styles -= Style;
    else
        Styles += Style;
}

} // namespace Zarn
