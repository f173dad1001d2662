/*
 * Splits byte strings into characters by one decoder rule, so that counting, cutting, decoding and
 * display conversion agree on where each character begins. CharLen validates the sequence at a
 * byte and falls back to length 1 for anything malformed, so no input is rejected and a walk can
 * resume at the next byte. The other readers step by that length, and CharCode turns the same
 * bytes into a code point. Display conversion copies valid sequences unchanged and re-encodes lone
 * high bytes through CharCode and AppendUtf8. No state is kept between calls.
 */
#include "Utf8.h"

namespace Zarn {

namespace {

// Indexed by byte minus 0x80. Only 0x80 to 0x9F need it, since from 0xA0 up a Windows-1252 byte
// equals its code point.
constexpr char32_t Cp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

constexpr bool IsCont(unsigned char B) { return (B & 0xC0) == 0x80; }

} // namespace

std::size_t CharLen(std::string_view S, std::size_t I) {
    const std::size_t N = S.size();
    if (I >= N) return 0;
    const auto B0 = static_cast<unsigned char>(S[I]);
    if (B0 < 0xC2 || B0 > 0xF4) return 1; // ASCII, stray continuation, overlong lead, or beyond U+10FFFF
    const auto At = [&](std::size_t K) { return static_cast<unsigned char>(S[I + K]); };
    if (B0 < 0xE0) return (I + 1 < N && IsCont(At(1))) ? 2 : 1;
    if (B0 < 0xF0) {
        if (I + 2 >= N) return 1;
        const unsigned char B1 = At(1);
        // After E0, a second byte below A0 would encode a value under 0x800, which has a shorter
        // form.
        const bool Ok = (B0 == 0xE0) ? (B1 >= 0xA0 && B1 <= 0xBF)
                      : (B0 == 0xED) ? (B1 >= 0x80 && B1 <= 0x9F) // no surrogates
                                     : IsCont(B1);
        return (Ok && IsCont(At(2))) ? 3 : 1;
    }
    if (I + 3 >= N) return 1;
    const unsigned char B1 = At(1);
    // F0 needs at least 90 to reach U+10000, and F4 at most 8F to stay within U+10FFFF.
    const bool Ok = (B0 == 0xF0) ? (B1 >= 0x90 && B1 <= 0xBF)
                  : (B0 == 0xF4) ? (B1 >= 0x80 && B1 <= 0x8F)
                                 : IsCont(B1);
    return (Ok && IsCont(At(2)) && IsCont(At(3))) ? 4 : 1;
}

int CharCount(std::string_view S) {
    int Count = 0;
    for (std::size_t I = 0; I < S.size();) {
        const auto B = static_cast<unsigned char>(S[I]);
        I += B < 0x80 ? 1 : CharLen(S, I);
        ++Count;
    }
    return Count;
}

std::size_t CharOffset(std::string_view S, int N) {
    std::size_t I = 0;
    for (; N > 0 && I < S.size(); --N) {
        const auto B = static_cast<unsigned char>(S[I]);
        I += B < 0x80 ? 1 : CharLen(S, I);
    }
    return I;
}

std::string_view CutChars(std::string_view S, int Start, int Count) {
    if (Count < 1) return {};
    if (Start < 1) Start = 1;
    const std::size_t From = CharOffset(S, Start - 1);
    if (From >= S.size()) return {};
    const std::string_view Rest = S.substr(From);
    // Counting restarts at the cut: for "héllo" with Start 2 and Count 3, From is 1 and four bytes
    // remain, "éll".
    return Rest.substr(0, CharOffset(Rest, Count));
}

char32_t CharCode(std::string_view S, std::size_t I) {
    const std::size_t Len = CharLen(S, I);
    if (Len == 0) return 0;
    const auto B0 = static_cast<unsigned char>(S[I]);
    if (Len == 1) {
        if (B0 >= 0x80 && B0 < 0xA0) return Cp1252High[B0 - 0x80];
        return B0;
    }
    const auto At = [&](std::size_t K) { return static_cast<char32_t>(static_cast<unsigned char>(S[I + K]) & 0x3F); };
    // C3 A9 gives 3 << 6 | 0x29, which is 0xE9.
    if (Len == 2) return (static_cast<char32_t>(B0 & 0x1F) << 6) | At(1);
    if (Len == 3) return (static_cast<char32_t>(B0 & 0x0F) << 12) | (At(1) << 6) | At(2);
    return (static_cast<char32_t>(B0 & 0x07) << 18) | (At(1) << 12) | (At(2) << 6) | At(3);
}

void AppendUtf8(std::string& Out, char32_t C) {
    if (C < 0x80) {
        Out += static_cast<char>(C);
    } else if (C < 0x800) {
        Out += static_cast<char>(0xC0 | (C >> 6));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    } else if (C < 0x10000) {
        // U+20AC takes this branch and becomes E2 82 AC.
        Out += static_cast<char>(0xE0 | (C >> 12));
        Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    } else {
        Out += static_cast<char>(0xF0 | (C >> 18));
        Out += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
        Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    }
}

void AppendDisplayText(std::string& Out, std::string_view S) {
    for (std::size_t I = 0; I < S.size();) {
        const std::size_t Len = CharLen(S, I);
        if (Len > 1 || static_cast<unsigned char>(S[I]) < 0x80)
            Out.append(S.substr(I, Len));
        else
            AppendUtf8(Out, CharCode(S, I));
        I += Len;
    }
}

std::string DisplayText(std::string_view S) {
    std::string Out;
    // A lower bound only, as each lone high byte grows to two or three bytes.
    Out.reserve(S.size());
    AppendDisplayText(Out, S);
    return Out;
}

} // namespace Zarn
