#include "ZarnSelection.h"

namespace Zarn {

bool TZarnSelection::IsSelected(int Line, int Part, int Char) const {
    if (!FSelecting) return false;
    const TPartPos K{Line, Part, Char};
    return !PosLess(K, First()) && !PosLess(Last(), K);
}

bool TZarnSelection::IsPartSelected(int Line, int Part, int Length) const {
    if (!FSelecting || Length < 1) return false;
    // Characters 1..Length are contiguous in reading order: some lies in [First, Last]
    // exactly when the last is not before First and the first is not after Last.
    return !PosLess(TPartPos{Line, Part, Length}, First()) && !PosLess(Last(), TPartPos{Line, Part, 1});
}

} // namespace Zarn
