/// \file
/// Matching a needle against text one character at a time, in time linear in the text:
/// the characters compared, their case folding, and the scan's fallback table.
#pragma once

#include "ZarnExport.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace Zarn {

/// C with its case folded, one code point for one: ASCII, Latin-1, Latin Extended-A, the
/// basic Greek and Cyrillic letters fold to their small letters (final sigma to sigma,
/// long s to s, micro sign to mu). Everything else, and folds that would change the
/// number of characters (sharp s to "ss"), stay as they are.
ZARNCORE_EXPORT char32_t FoldCase(char32_t C);

/// A needle ready for a scan. Characters are compared as they are seen: the code point of
/// a UTF-8 sequence, or of the Windows-1252 character a lone byte shows as (CharCode).
class ZARNCORE_EXPORT TTextNeedle {
public:
    TTextNeedle(std::string_view Needle, bool CaseSensitive);

    /// The needle's length in characters.
    int Length() const { return static_cast<int>(FChars.size()); }

    /// The character at byte I of Text as this needle compares it; I must be below the size.
    char32_t Key(std::string_view Text, std::size_t I) const {
        const auto B = static_cast<unsigned char>(Text[I]);
        // Most chat text is ASCII: no decoding for it.
        if (B >= 0x80) return WideKey(Text, I);
        return (!FCaseSensitive && B >= 'A' && B <= 'Z') ? B + 0x20u : B;
    }

    /// Feeds the next character's key to a scan whose state is the number of needle
    /// characters the last ones fed match (0 to begin). True when the needle ends at this
    /// character; the state then allows the next, overlapping match.
    bool Feed(int& State, char32_t Key) const {
        // Each fallback shortens the state, which grows by at most one a character: the
        // whole scan stays linear.
        while (State > 0 && (State == Length() || FChars[static_cast<std::size_t>(State)] != Key))
            State = FFallback[static_cast<std::size_t>(State - 1)];
        if (FChars[static_cast<std::size_t>(State)] == Key) ++State;
        return State == Length();
    }

private:
    char32_t WideKey(std::string_view Text, std::size_t I) const;

    std::vector<char32_t> FChars;
    // FFallback[i]: the length of the longest proper prefix of the first i + 1 needle
    // characters that is also their suffix, where a scan goes on after a mismatch.
    std::vector<int> FFallback;
    bool FCaseSensitive;
};

} // namespace Zarn
