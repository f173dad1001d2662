#include "TextSearch.h"

#include "Utf8.h"

namespace Zarn {

char32_t FoldCase(char32_t C) {
    if (C < 0x80) return (C >= 'A' && C <= 'Z') ? C + 0x20 : C;
    if (C == 0xB5) return 0x3BC;                                       // micro sign: mu
    if (C >= 0xC0 && C <= 0xDE && C != 0xD7) return C + 0x20;          // À..Þ but ×
    if (C < 0x100) return C;
    if (C <= 0x17F) {
        if (C == 0x130 || C == 0x131 || C == 0x138 || C == 0x149) return C; // no one-for-one fold
        if (C == 0x178) return 0xFF;                                   // Ÿ
        if (C == 0x17F) return 's';                                    // long s
        // Capital and small letters alternate; the capital is even below U+0139 and
        // between U+014A and U+0177, odd elsewhere.
        const bool EvenCapitals = C < 0x139 || (C >= 0x14A && C <= 0x177);
        return ((C % 2 == 0) == EvenCapitals) ? C + 1 : C;
    }
    if (C >= 0x391 && C <= 0x3A9 && C != 0x3A2) return C + 0x20;       // Α..Ω
    if (C == 0x3C2) return 0x3C3;                                      // final sigma
    if (C >= 0x400 && C <= 0x40F) return C + 0x50;                     // Ѐ..Џ
    if (C >= 0x410 && C <= 0x42F) return C + 0x20;                     // А..Я
    return C;
}

TTextNeedle::TTextNeedle(std::string_view Needle, bool CaseSensitive) : FCaseSensitive(CaseSensitive) {
    for (std::size_t I = 0; I < Needle.size(); I += CharLen(Needle, I)) FChars.push_back(Key(Needle, I));
    FFallback.assign(FChars.size(), 0);
    int K = 0;
    for (std::size_t I = 1; I < FChars.size(); ++I) {
        while (K > 0 && FChars[I] != FChars[static_cast<std::size_t>(K)]) K = FFallback[static_cast<std::size_t>(K - 1)];
        if (FChars[I] == FChars[static_cast<std::size_t>(K)]) ++K;
        FFallback[I] = K;
    }
}

char32_t TTextNeedle::WideKey(std::string_view Text, std::size_t I) const {
    const char32_t C = CharCode(Text, I);
    return FCaseSensitive ? C : FoldCase(C);
}

} // namespace Zarn
