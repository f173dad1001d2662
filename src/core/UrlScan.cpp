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

// What may not come just before a URL: a host's or an address's own characters.
constexpr bool JoinsBefore(char C) { return IsAlnum(C) || C == '@' || C == '.'; }

// Bytes 0..32 and 127 are spaces and control bytes; high bytes are UTF-8 and stay in.
constexpr bool EndsUrl(char C) {
    const auto U = static_cast<unsigned char>(C);
    return U <= ' ' || U == 127 || C == '<' || C == '>';
}

constexpr bool IsTrailing(char C) {
    return std::string_view(".,;:!?'\"*@").find(C) != std::string_view::npos;
}

// The brackets a URL may hold in pairs; a closing one without its opening one belongs
// to the sentence.
constexpr std::string_view Openers = "([{";
constexpr std::string_view Closers = ")]}";

// The closing quotes ’ and ” in UTF-8.
constexpr std::string_view RightSingleQuote = "\xE2\x80\x99";
constexpr std::string_view RightDoubleQuote = "\xE2\x80\x9D";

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

// How many bytes at the end of Url belong to the sentence rather than the URL; 0 when
// none. Opens and Closes count each kind of bracket in Url, and follow the cut.
std::size_t SentenceTail(std::string_view Url, std::array<int, 3>& Opens, std::array<int, 3>& Closes) {
    const char Last = Url.back();
    if (const std::size_t Kind = Closers.find(Last); Kind != std::string_view::npos) {
        if (Opens[Kind] >= Closes[Kind]) return 0; // paired by an opening one
        --Closes[Kind];
        return 1;
    }
    if (IsTrailing(Last)) return 1;
    if (Url.ends_with(RightSingleQuote) || Url.ends_with(RightDoubleQuote)) return 3;
    if (Lower(Last) == 's') {
        const std::string_view Before = Url.substr(0, Url.size() - 1);
        if (Before.ends_with('\'')) return 2;
        if (Before.ends_with(RightSingleQuote)) return 1 + RightSingleQuote.size();
    }
    return 0;
}

} // namespace

TUrlSpan FindUrl(std::string_view S, std::size_t From) {
    for (std::size_t Pos = From; Pos < S.size(); ++Pos) {
        if (Pos > 0 && JoinsBefore(S[Pos - 1])) continue;
        const std::size_t Start = StartLength(S.substr(Pos));
        if (Start == 0) continue;
        std::size_t End = Pos + Start;
        std::array<int, 3> Opens{};
        std::array<int, 3> Closes{};
        for (; End < S.size() && !EndsUrl(S[End]); ++End) {
            if (const std::size_t Kind = Openers.find(S[End]); Kind != std::string_view::npos) ++Opens[Kind];
            if (const std::size_t Kind = Closers.find(S[End]); Kind != std::string_view::npos) ++Closes[Kind];
        }
        const std::size_t RunEnd = End;
        while (End > Pos + Start) {
            const std::size_t Tail = SentenceTail(S.substr(Pos + Start, End - Pos - Start), Opens, Closes);
            if (Tail == 0) break;
            End -= Tail;
        }
        if (End > Pos + Start) return {Pos, End - Pos};
        // Nothing but the sentence's marks followed the beginning, so no URL starts
        // inside the run either.
        Pos = RunEnd - 1;
    }
    return {};
}

std::string UrlTarget(std::string_view Url) {
    if (Url.size() >= 4 && Lower(Url[0]) == 'w' && Lower(Url[1]) == 'w' && Lower(Url[2]) == 'w' && Url[3] == '.')
        return "http://" + std::string(Url);
    return std::string(Url);
}

} // namespace Zarn
