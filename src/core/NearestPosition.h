/// \file
/// Where a drag begins or ends when the pointer is not over a character: the character
/// position nearest in reading order, found from what the last pass recorded.
#pragma once

#include "ZarnTypes.h"

namespace Zarn {

class TZarnLines;

/// The position nearest to P among the lines First .. Last as last drawn, with P brought
/// into Content first (so a point outside follows the nearest visible row). Over a
/// character: that character. Beside a row: just after the row's last character (one past
/// a part's last character, or the last character of a part that goes on to the next
/// row). Above a line, in a gap: just before its first character, (Line, 0, 0). Below the
/// last line: just after its end. Both ends of a drag use the same rule, so a range
/// between two such positions holds exactly the characters between the two points.
/// Requires 0 <= First <= Last < Lines.Count(). Reads where the parts' characters went;
/// lays nothing out.
ZARNCORE_EXPORT TPartPos NearestPosition(TZarnLines& Lines, int First, int Last, const TRect& Content, TPoint P);

} // namespace Zarn
