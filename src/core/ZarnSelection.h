/// \file
/// The selection: two recorded ends, the membership test and the highlight's colours.
#pragma once

#include "ZarnTypes.h"

namespace Zarn {

class ZARNCORE_EXPORT TZarnSelection {
public:
    /// The range is shown and is what a copy takes: during a drag, and after it while
    /// the control keeps its selection.
    bool FSelecting = false;
    TPartPos FSelStart; ///< where the drag began, as recorded
    TPartPos FSelEnd;   ///< where the drag is now, as recorded
    TColor FFore = clWhite; ///< the highlight's text, white on black unless the control says otherwise
    TColor FBack = clBlack; ///< and its background

    void SetSelStart(int Line, int Part, int Char) { FSelStart = TPartPos{Line, Part, Char}; }
    void SetSelEnd(int Line, int Part, int Char) { FSelEnd = TPartPos{Line, Part, Char}; }

    /// The two ends in reading order, whichever was recorded first.
    TPartPos First() const { return PosLess(FSelEnd, FSelStart) ? FSelEnd : FSelStart; }
    TPartPos Last() const { return PosLess(FSelEnd, FSelStart) ? FSelStart : FSelEnd; }

    /// While dragging: First() <= (Line, Part, Char) <= Last() in reading order.
    bool IsSelected(int Line, int Part, int Char) const;

    /// Whether any of the characters 1 .. Length of the part is selected; the same answer
    /// as asking IsSelected for each, in constant time.
    bool IsPartSelected(int Line, int Part, int Length) const;
};

} // namespace Zarn
