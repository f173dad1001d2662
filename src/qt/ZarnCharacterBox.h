// Where a character of a text part shows: read from the part's last layout, so that a
// screen reader can point at it.
#pragma once

#include "ZarnTypes.h"

#include <optional>

namespace Zarn {

class TZarnPart;

// The box of the 1-based character Char of a text part, in the control's pixels: from the
// left edge of its advance to the right, over the row it sits in. None for a character
// the last layout did not show (on a row past the clip, of a hidden part, or never drawn).
// Read from the positions and pieces the layout kept, never by laying the part out
// again.
ZARNMEMO_EXPORT std::optional<TRect> CharacterBox(const TZarnPart& Part, int Char);

} // namespace Zarn
