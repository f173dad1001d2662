#include "WordBounds.h"

#include "GraphemeBreaks.h"
#include "Utf8.h"

#include <algorithm>
#include <vector>

namespace Zarn {

namespace {

enum class TClass { Word, Space, Other };

constexpr std::u32string_view UrlPunctuation = U"-._~:/?#[]@!$&'()*+,;=%";
// Word characters that belong to the sentence rather than the word where they stand
// at the word's start, and at its end (closing brackets there are paired instead).
constexpr std::u32string_view LeadingPunctuation = U"([\'!*,.:;=?])";
constexpr std::u32string_view TrailingPunctuation = U".,;:!?\'*([";

constexpr bool In(std::u32string_view Set, char32_t C) { return Set.find(C) != std::u32string_view::npos; }

constexpr bool IsSpace(char32_t C) {
    return C == U' ' || C == U'\t' || C == 0xA0 || C == 0x1680 || (C >= 0x2000 && C <= 0x200A) || C == 0x202F ||
           C == 0x205F || C == 0x3000;
}

// Outside ASCII every character counts as a letter except the punctuation and symbols
// of Latin-1, the general punctuation block, the CJK full stops and brackets, and the
// replacement character: close enough to the letters of any script without a table.
constexpr bool IsNonAsciiLetter(char32_t C) {
    if (C >= 0xA1 && C <= 0xBF) return false;
    if (C == 0xD7 || C == 0xF7) return false;
    if (C >= 0x2010 && C <= 0x205E) return false;
    if ((C >= 0x3001 && C <= 0x3003) || (C >= 0x3008 && C <= 0x3011)) return false;
    return C != 0xFFFD;
}

constexpr TClass ClassOf(char32_t C) {
    if (IsSpace(C)) return TClass::Space;
    if (C >= 0x80) return IsNonAsciiLetter(C) ? TClass::Word : TClass::Other;
    const bool Alnum = (C >= U'a' && C <= U'z') || (C >= U'A' && C <= U'Z') || (C >= U'0' && C <= U'9');
    return Alnum || In(UrlPunctuation, C) ? TClass::Word : TClass::Other;
}

// Drops what belongs to the sentence from both ends of the word From .. To (0-based).
TCharSpan Trimmed(const std::vector<char32_t>& Codes, int From, int To) {
    while (From <= To && In(LeadingPunctuation, Codes[From])) ++From;
    int Opens[2] = {0, 0};  // ( and [ in what is left
    int Closes[2] = {0, 0}; // ) and ]
    for (int I = From; I <= To; ++I) {
        Opens[0] += Codes[I] == U'(';
        Opens[1] += Codes[I] == U'[';
        Closes[0] += Codes[I] == U')';
        Closes[1] += Codes[I] == U']';
    }
    while (From <= To) {
        const char32_t C = Codes[To];
        if (C == U')' || C == U']') {
            const int K = C == U')' ? 0 : 1;
            if (Opens[K] >= Closes[K]) break; // paired by an opening one
            --Closes[K];
        } else if (!In(TrailingPunctuation, C)) {
            break;
        }
        --To;
    }
    return TCharSpan{From, To};
}

// Span (1-based, inclusive) widened to whole clusters of Text.
TCharSpan WholeClusters(std::string_view Text, TCharSpan Span) {
    if (!MayJoinClusters(Text)) return Span;
    thread_local TGraphemeBreaks Clusters;
    thread_local std::vector<int> Bounds;
    Clusters.Find(Text, Bounds);
    // Bounds holds 0 and the character count, so both searches land inside it.
    const int From = *(std::upper_bound(Bounds.begin(), Bounds.end(), Span.From - 1) - 1);
    const int To = *std::lower_bound(Bounds.begin(), Bounds.end(), Span.To);
    return TCharSpan{From + 1, To};
}

TCharSpan WordIn(const std::vector<char32_t>& Codes, int Char) {
    const int N = static_cast<int>(Codes.size());
    const int At = Char - 1;
    const TClass Class = ClassOf(Codes[At]);
    if (Class == TClass::Other) return TCharSpan{Char, Char};
    int From = At;
    int To = At;
    while (From > 0 && ClassOf(Codes[From - 1]) == Class) --From;
    while (To + 1 < N && ClassOf(Codes[To + 1]) == Class) ++To;
    if (Class == TClass::Space) return TCharSpan{From + 1, To + 1};
    const TCharSpan Word = Trimmed(Codes, From, To);
    if (At < Word.From || At > Word.To) return TCharSpan{Char, Char};
    return TCharSpan{Word.From + 1, Word.To + 1};
}

} // namespace

TCharSpan WordAt(std::string_view Text, int Char) {
    std::vector<char32_t> Codes;
    for (std::size_t I = 0; I < Text.size(); I += CharLen(Text, I)) Codes.push_back(CharCode(Text, I));
    const int N = static_cast<int>(Codes.size());
    if (Char < 1 || Char > N) return TCharSpan{};
    return WholeClusters(Text, WordIn(Codes, Char));
}

} // namespace Zarn
