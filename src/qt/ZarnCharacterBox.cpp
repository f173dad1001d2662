#include "ZarnCharacterBox.h"

#include "Saturate.h"
#include "ZarnPart.h"

#include <algorithm>
#include <cstdint>

namespace Zarn {

std::optional<TRect> CharacterBox(const TZarnPart& Part, int Char) {
    const int Row = Part.DrawLineHeight();
    if (Part.Kind() != pkText || !Part.DrawCanvas() || !Part.Visible() || Row <= 0) return std::nullopt;
    // Empty for a character the layout did not place, past the end among them.
    const TRect Cell = Part.CharRect(Char);
    if (Cell.Bottom <= Cell.Top) return std::nullopt;
    // The row is the one the band was placed in (a band never starts above its row),
    // counted from the part's first.
    const std::int64_t Below = std::max<std::int64_t>(std::int64_t{Cell.Top} - Part.DrawY(), 0);
    const std::int64_t RowTop = Part.DrawY() + Below / Row * Row;
    const TRect& Clip = Part.DrawClip();
    // A row the clip leaves out was not shown.
    if (RowTop >= Clip.Bottom || RowTop + Row <= Clip.Top) return std::nullopt;
    return TRect{Cell.Left, SaturateInt(RowTop), Cell.Right, SaturateInt(RowTop + Row)};
}

} // namespace Zarn
