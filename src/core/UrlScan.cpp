#include "UrlScan.h"

#include <array>

namespace Zarn {

namespace {

constexpr std::array<std::string_view, 7> UrlStarts = {"http://", "https://", "ftp://", "www.", "mailto:", "irc://", "ircs://"};

constexpr char Lower(char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C; }

constexpr bool IsAlnum(char C) {
    const char L = Lower(C);
    return (L >= 'a' && L <= 'z') || (C >= '0' && C <= '9');
}

// Bytes 0..32 and 127 are spaces and control bytes; high bytes are UTF-8 and stay in.
constexpr bool EndsUrl(char C) {
    const auto U = static_cast<unsigned char>(C);
    return U <= ' ' || U == 127 || C == '<' || C == '>';
}

constexpr bool IsTrailing(char C) {
    return std::string_view(".,;:!?)'\"").find(C) != std::string_view::npos;
}

// The length of the URL beginning that S starts with, or 0.
std::size_t StartLength(std::string_view S) {
    for (const std::string_view Start : UrlStarts) {
        if (S.size() < Start.size()) continue;
        bool Same = true;
        for (std::size_t I = 0; Same && I < Start.size(); ++I) Same = Lower(S[I]) == Start[I];
        if (Same) return Start.size();
    }
    return 0;
}

} // namespace

TUrlSpan FindUrl(std::string_view S, std::size_t From) {
    for (std::size_t Pos = From; Pos < S.size(); ++Pos) {
        if (Pos > 0 && IsAlnum(S[Pos - 1])) continue;
        const std::size_t Start = StartLength(S.substr(Pos));
        if (Start == 0) continue;
        std::size_t End = Pos + Start;
        int Opens = 0;
        int Closes = 0;
        for (; End < S.size() && !EndsUrl(S[End]); ++End) {
            Opens += S[End] == '(';
            Closes += S[End] == ')';
        }
        const std::size_t RunEnd = End;
        while (End > Pos + Start && IsTrailing(S[End - 1])) {
            if (S[End - 1] == ')' && Opens >= Closes) break; // paired by an opening one
            Closes -= S[End - 1] == ')';
            --End;
        }
        if (End > Pos + Start) return {Pos, End - Pos};
        // Nothing but trailing punctuation followed the beginning, so no URL starts
        // inside the run either.
        Pos = RunEnd - 1;
    }
    return {};
}

} // namespace Zarn
