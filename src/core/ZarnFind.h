/// \file
/// Finding text in the line list: the next match of a needle in the plain text of the
/// lines, before or after a position.
#pragma once

#include "ZarnTypes.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Zarn {

class TZarnLine;
class TZarnLines;
class TTextNeedle;

enum class TFindFlag : std::uint8_t { ffBackward = 0, ffCaseSensitive = 1 };
using TFindFlags = TSet<TFindFlag>;
/// The last match before the position instead of the first after it.
inline constexpr TFindFlag ffBackward = TFindFlag::ffBackward;
/// Letters match only in the same case; without it, case is folded (FoldCase).
inline constexpr TFindFlag ffCaseSensitive = TFindFlag::ffCaseSensitive;

/// A match: the positions of its first and last characters, both in one line.
struct TFindMatch {
    TPartPos First;
    TPartPos Last;
    friend constexpr bool operator==(const TFindMatch&, const TFindMatch&) = default;
};

/// The first match of Needle (UTF-8) whose first character comes after From in reading
/// order, or with ffBackward the last one whose first character comes before it; none
/// when there is no such match or Needle is empty. From may lie outside the list: a line
/// below 0 is before every line, one past the last after every line. A line's plain text
/// is the texts of its parts joined, as a copy gives it; a match never spans two lines,
/// and one position ends where it began: no wrap around. Each position is that of the
/// part holding the character. Time linear in the text searched.
ZARNCORE_EXPORT std::optional<TFindMatch> FindText(const TZarnLines& Lines, std::string_view Needle,
                                                   const TPartPos& From, TFindFlags Flags = {});

/// How many matches of Needle begin in Line: each one FindText steps to, overlapping
/// ones included. With Before, only those that begin before that position of the line.
ZARNCORE_EXPORT int CountLineMatches(const TTextNeedle& Needle, const TZarnLine& Line,
                                     const TPartPos* Before = nullptr);

/// Every match of Needle in Line, whose index is Index, appended to Out in reading order.
ZARNCORE_EXPORT void LineMatches(const TTextNeedle& Needle, const TZarnLine& Line, int Index,
                                 std::vector<TFindMatch>& Out);

} // namespace Zarn
