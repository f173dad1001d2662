/// \file
/// What the view does with a line's last layout besides laying the line out: moving it
/// to other rows, and keeping it across a paint that must leave it as it stands.
#pragma once

#include "LineLayout.h"
#include "TextLayout.h"

#include <optional>

namespace Zarn {

class TZarnLine;

class ZARNCORE_EXPORT TLaidOutLine {
public:
    /// Records what a Draw at Pen would record, and leaves the canvas as that Draw would,
    /// by moving the line's last layout to the pen's rows; paints nothing. The caller
    /// vouches that the canvas font is that of the last Draw; the move checks the rest.
    /// False, having done nothing, where a move cannot stand for a Draw: content changed
    /// since, other canvas, pen X, row height, clip, flags or colours;
    /// an image, whose bitmap may have changed size; far-out coordinates. Other highlights
    /// are taken, as they change only what is painted.
    static bool Move(TZarnLine& Line, const TLayoutContext& Ctx, TPoint& Pen);
};

/// Keeps a line's layout records while it lives and puts them back as they were when it
/// goes, so that painting a line again changes nothing anyone reads.
class ZARNCORE_EXPORT TKeptLayout {
public:
    explicit TKeptLayout(TZarnLine& Line);
    ~TKeptLayout();
    TKeptLayout(const TKeptLayout&) = delete;
    TKeptLayout& operator=(const TKeptLayout&) = delete;

private:
    TZarnLine& FLine;
    TRect FBounds;
    std::optional<TLineLayout> FKept;
};

} // namespace Zarn
