/// \file
/// What a double click, a triple click and select-all take: ranges of positions in the
/// line list, in reading order, as the selection highlights them and the copy copies them.
#pragma once

#include "ZarnTypes.h"

#include <optional>

namespace Zarn {

class TZarnLines;

/// From First to Last, both included, First not after Last in reading order.
struct TPosRange {
    TPartPos First;
    TPartPos Last;
    friend constexpr bool operator==(const TPosRange&, const TPosRange&) = default;
};

/// The word around At, a position as NearestPosition gives it: WordAt (WordBounds.h) over
/// the text the line shows around At's part as one run. A word runs across text parts, and
/// colour, style and empty parts between them, but not across an image. A position just
/// past a part's last character stands for that character; one before its first, for its
/// first. None where At names no part, or one without text that is not a text part.
/// Throws std::out_of_range when At names no line.
ZARNCORE_EXPORT std::optional<TPosRange> WordRange(const TZarnLines& Lines, const TPartPos& At);

/// Every character of line Index; none for a line without parts. Throws
/// std::out_of_range when Index names no line.
ZARNCORE_EXPORT std::optional<TPosRange> LineRange(const TZarnLines& Lines, int Index);

/// Every character of every line, the range CopyAll copies; none for an empty list and for
/// a single line without parts.
ZARNCORE_EXPORT std::optional<TPosRange> AllRange(const TZarnLines& Lines);

} // namespace Zarn
