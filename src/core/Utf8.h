/// \file
/// The character rule: a character is one valid UTF-8 sequence, or a single byte that
/// does not begin one (shown as its Windows-1252 glyph). Positions count characters.
#pragma once

#include "ZarnExport.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Zarn {

/// Bytes in the character that starts at byte I of S (1 to 4); 0 when I is at the end.
ZARNCORE_EXPORT std::size_t CharLen(std::string_view S, std::size_t I);

/// Number of characters in S.
ZARNCORE_EXPORT int CharCount(std::string_view S);

/// Byte offset just after the first N characters of S (N clamped to 0 .. CharCount(S)).
ZARNCORE_EXPORT std::size_t CharOffset(std::string_view S, int N);

/// The cut rule, 1-based, in characters: a start below 1 counts as 1 without shortening
/// the count; a start past the end or a count below 1 gives an empty piece; a count that
/// runs past the end stops there.
ZARNCORE_EXPORT std::string_view CutChars(std::string_view S, int Start, int Count);

/// The Unicode code point of the character at byte I: the sequence's own, or the lone
/// byte's Windows-1252 character (U+FFFD for the five bytes that code page leaves undefined).
ZARNCORE_EXPORT char32_t CharCode(std::string_view S, std::size_t I);

/// S as valid UTF-8 with every lone byte replaced by its Windows-1252 character:
/// what a user sees, and so what the clipboard receives.
ZARNCORE_EXPORT std::string DisplayText(std::string_view S);
/// Appends DisplayText(S) to Out.
ZARNCORE_EXPORT void AppendDisplayText(std::string& Out, std::string_view S);

/// Appends the UTF-8 encoding of C to Out.
ZARNCORE_EXPORT void AppendUtf8(std::string& Out, char32_t C);

} // namespace Zarn
