/// \file
/// What the last layout of a line recorded: the line's own area and, for each of its
/// parts, the area and the state its last Draw began with. Kept apart from the parts, so
/// that a part costs its model fields alone, and released when no pass shows the line.
#pragma once

#include "Canvas.h"
#include "LineHighlight.h"
#include "Saturate.h"
#include "TextLayout.h"
#include "ZarnTypes.h"

#include <cstdint>
#include <vector>

namespace Zarn {

/// The layout state of one part's last Draw. All zero for a part never drawn.
///
/// A text part keeps where its characters went: the running sums of their advances and
/// the pieces of its run, one per row, so that a hit test or a character's cell is read
/// here and never found by laying the part out again.
struct TPartRecord {
    TRect Bounds;                   ///< area covered
    TRect DrawClip;                 ///< clip rectangle
    TCanvas* DrawCanvas = nullptr;  ///< canvas drawn on
    TColor DrawFontColor = 0;       ///< canvas font colour when the Draw began
    TColor DrawBackColor = 0;       ///< canvas brush colour when the Draw began
    int DrawX = 0;                  ///< pen when the Draw began
    int DrawY = 0;
    int DrawLineHeight = 0;         ///< row height
    int HitChar = 0;                ///< character found by the last hit test, or 0
    int Width = 0;                  ///< width measured
    int Height = 0;                 ///< height measured
    std::uint32_t Version = 0;      ///< the line's content version laid out
    std::uint64_t MeasuredWith = 0; ///< the canvas's measure stamp behind Positions, or 0
    TDrawFlags DrawFlags;           ///< flags
    TFontStyles DrawStyle;          ///< canvas font style when the Draw began
    bool RightToLeft = false;       ///< the line read from right to left
    bool Shaped = false;            ///< a text part's Positions were measured by shaping
    bool Reordered = false;         ///< a text part's pieces were put in order among its rows' other parts
    TIndent DrawIndent;             ///< the line's tab stops and wrap indent
    TRowStart DrawRows;             ///< where the line's rows began when the Draw began
    std::vector<int> Positions;     ///< a text part's running sums: [i] is the width of its first i characters
    std::vector<TRunPiece> Pieces;  ///< a text part's pieces, in reading order
};

/// What a part never drawn reads.
inline constexpr TPartRecord NoPartRecord{};

/// A rectangle moved down by Rows, held within int.
inline TRect Lowered(const TRect& R, int Rows) {
    return TRect{R.Left, SaturatedAdd(R.Top, Rows), R.Right, SaturatedAdd(R.Bottom, Rows)};
}

/// The layout state of a line's last Draw, with a record per part in part order.
///
/// The rows are those of the Draw that made the records; Moved is how far down the line
/// went since, and every read of a row adds it, so that moving a laid-out line writes
/// one number.
struct TLineLayout {
    TRect Bounds;              ///< area covered
    TRect DrawClip;            ///< clip rectangle
    TColor DrawFontColor = 0;  ///< canvas font colour when the Draw began
    TColor DrawBackColor = 0;  ///< canvas brush colour when the Draw began
    int DrawLineHeight = 0;    ///< row height
    std::uint32_t Version = 0; ///< the line's content version laid out
    int Moved = 0;             ///< rows moved down since the Draw
    TCanvas* DrawCanvas = nullptr; ///< canvas drawn on
    TDrawFlags DrawFlags;      ///< flags
    /// The canvas colours and style the Draw's colour and style parts left, from those it
    /// began with.
    TColor EndFontColor = 0;
    TColor EndBackColor = 0;
    TFontStyles EndStyle;
    /// Every part record is the Draw's own, made with its canvas, flags, row height and
    /// clip, and no part is an image: the line moves as a whole. A part laid out on its
    /// own since clears it.
    bool Whole = false;
    bool RightToLeft = false;  ///< the line read from right to left
    TTextDirection Direction = TTextDirection::Auto; ///< how that was found
    TLineHighlights Highlights; ///< the highlights laid out
    /// One per part while the parts' records are kept; empty once they were released.
    std::vector<TPartRecord> Parts;

    /// The area as read now: the recorded one moved down by Moved.
    TRect Rows() const { return Lowered(Bounds, Moved); }
};

} // namespace Zarn
