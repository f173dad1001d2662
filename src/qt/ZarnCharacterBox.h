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
// The part is laid out again as its last pass did, with nothing painted and its records
// kept, and the character's position measured within the piece of its row that holds it.
ZARNMEMO_EXPORT std::optional<TRect> CharacterBox(TZarnPart& Part, int Char);

} // namespace Zarn
