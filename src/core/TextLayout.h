/// \file
/// Placing text runs on rows, and testing points against flowed areas.
#pragma once

#include "Canvas.h"
#include "LineHighlight.h"
#include "MeasuredText.h"
#include "RowOrder.h"
#include "ZarnTypes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Zarn {

/// Characters From..To of a run (1-based, cut by the substring rule) painted in Fore on
/// Back. A list of them runs in reading order without overlaps.
struct THighlight {
    int From = 0;
    int To = 0;
    TColor Fore = clWhite;
    TColor Back = clBlack;
};

/// The drag selection's look.
inline constexpr TColor SelectionFore = clWhite;
inline constexpr TColor SelectionBack = clBlack;

/// How a line's TABs advance and where its continuation rows begin. TabStop: pixels
/// between tab stops, counted from Clip.Left on every row; 0 leaves a TAB an ordinary
/// character. Wrap: 0 no indent, above 0 that many pixels from Clip.Left, -1 where the
/// line's first TAB ends. MinRoom: the least width an indented row must keep, else it
/// starts at Clip.Left.
struct TIndent {
    int Wrap = 0;
    int TabStop = 0;
    int MinRoom = 1;
    friend bool operator==(const TIndent&, const TIndent&) = default;
};

/// Where the continuation rows of the line being laid out begin. Left starts as the
/// indent gives it; with AwaitsTab the line's first TAB, once placed, moves it to its end.
struct TRowStart {
    int Left = 0;
    bool AwaitsTab = false;
    int MinRoom = 1;

    ZARNCORE_EXPORT static TRowStart For(const TIndent& Indent, const TRect& Clip);
    /// The line's first TAB ended at X: the rows after it begin there, room allowing.
    ZARNCORE_EXPORT void TabEnded(std::int64_t X, const TRect& Clip);
    friend bool operator==(const TRowStart&, const TRowStart&) = default;
};

/// Everything a layout routine needs besides the pen. Canvas, row height, clip, flags and
/// the line's highlights hold for a whole line; the pending hit point, the run's
/// highlights and the colours to put back after a highlight belong to one run, and a
/// part fills them from its own state and the line's highlights.
struct TLayoutContext {
    TCanvas& Canvas;
    int LineHeight = 0;
    TRect Clip;
    TDrawFlags Flags;
    std::optional<TPoint> Hit;             // the point of a pending character hit test
    std::span<const THighlight> Highlights; // the run's, borrowed for the call
    TColor RestoreBack = 0;
    TColor RestoreFore = 0;
    std::span<const TLineHighlight> LineHighlights; // the line's, borrowed for the call
    TIndent Indent;            // the line's tab stops and wrap indent
    TRowStart* Rows = nullptr; // the line's row start, kept by its Draw; none: rows begin at Clip.Left
    bool RightToLeft = false;  // the line reads from right to left (its rows still begin at the left)
    TTextDirection Direction = TTextDirection::Auto; // how a line's Draw finds RightToLeft
};

/// Where a new row of the line begins.
inline int RowLeft(const TLayoutContext& Ctx) { return Ctx.Rows ? Ctx.Rows->Left : Ctx.Clip.Left; }

/// Where a piece of a run went: Count characters from the 0-based From, the first at byte
/// Byte of the run's text, its left edge at X and its band from Top, Height high. A run's
/// pieces are its rows in reading order; a row put in order among a line's other parts
/// may cut a run's row into several pieces, each at the one embedding Level the row
/// resolved for its characters (NoLevel: the piece orders itself).
struct TRunPiece {
    int From = 0;
    int Count = 0;
    int X = 0;
    int Height = 0;
    std::int64_t Top = 0;
    std::size_t Byte = 0;
    int Level = NoLevel;
};

/// The width of the spaces that end Count characters of a run from its 0-based From, whose
/// bytes are Chars, with running sums Prefix: what a row ending there lets hang past the
/// right edge, and what a right-to-left row shows at its left end.
ZARNCORE_EXPORT std::int64_t EndingSpacesWidth(std::string_view Chars, int From, int Count, std::span<const int> Prefix);

/// The bytes of piece P of a run whose text is Text, found without reading what comes before.
ZARNCORE_EXPORT std::string_view PieceChars(std::string_view Text, const TRunPiece& P);

/// Where a band H pixels high sits in the row at Y: at the top, in the middle or at the
/// bottom by the alignment flags, bottom winning when both are set. Text bands and
/// images follow this one rule.
struct TBand {
    int Top = 0;
    int Bottom = 0;
};
ZARNCORE_EXPORT TBand RowBand(int Y, int LineHeight, int H, TDrawFlags Flags);

/// Places Text on the current row at Pen, painting it unless dfDontDraw, with its
/// highlights, then the colours to restore. Bounds becomes the run's band; Pieces, when
/// given, gets where the run went. Returns the character under the pending hit point, or 0.
ZARNCORE_EXPORT int DrawTextRun(const TLayoutContext& Ctx, const TMeasuredText& Text, TPoint& Pen, TRect& Bounds,
                                std::vector<TRunPiece>* Pieces = nullptr);

/// As DrawTextRun, cutting the run into one piece per row at Clip.Right, each later row
/// beginning at RowLeft. Rows below the clip paint nothing, so they are only counted.
/// With tab stops the run's sums are aligned again for each row's start.
ZARNCORE_EXPORT int DrawWrappedText(const TLayoutContext& Ctx, TMeasuredText& Text, TPoint& Pen, TRect& Bounds,
                                    std::vector<TRunPiece>* Pieces = nullptr);

/// Paints a run of Text as a layout placed it in Pieces, with running sums Prefix: what
/// DrawTextRun (DrawWrappedText where Wrapped) painted with Ctx, without measuring or
/// placing anything; every piece Down rows lower than it was placed.
ZARNCORE_EXPORT void PaintLaidOutRun(const TLayoutContext& Ctx, std::string_view Text, std::span<const int> Prefix,
                                     std::span<const TRunPiece> Pieces, bool Wrapped, int Down = 0);

/// What a run's pieces need to be put in order on screen: the run's text, the line's
/// direction and whether TABs advance to tab stops (a piece with such a TAB stays in
/// logical order).
struct TRunOrder {
    std::string_view Text;
    bool RightToLeft = false;
    bool TabStops = false;
};

/// Whether a piece of a run with these characters, at that level, is painted in ordered,
/// shaped runs (RowOrder.h) rather than character by character, left to right.
ZARNCORE_EXPORT bool PieceOrdered(std::string_view Chars, bool RightToLeft, bool TabStops, int Level = NoLevel);

/// The character (1-based) of a run laid out in Pieces, with running sums Prefix, whose
/// place holds Pt: on the piece whose band holds Pt.Y and whose cells hold Pt.X, else on
/// the first piece whose band holds Pt.Y and reaches past Pt.X, the least i with X +
/// width of the piece's first i characters > Pt.X; 0 where there is none.
/// Given Order, a piece painted in ordered runs is read in the order it shows.
ZARNCORE_EXPORT int CharAtPoint(std::span<const TRunPiece> Pieces, std::span<const int> Prefix, const TPoint& Pt,
                                const TRunOrder* Order = nullptr);

/// The cell of character Char (1-based) of such a run: its advance across, the row of
/// LineHeight from its band's top down; empty for a character the run does not hold.
ZARNCORE_EXPORT TRect CharCell(std::span<const TRunPiece> Pieces, std::span<const int> Prefix, int Char, int LineHeight,
                               const TRunOrder* Order = nullptr);

/// The two routines with the pen, hit point and highlight as plain values: HitX or HitY 0 means no hit test; SelFrom and
/// SelTo both 0 mean no highlight, anything else the selection's white on black, with
/// BackColor and FontColor put back after it.
ZARNCORE_EXPORT int DrawTextRun(std::string_view Text, TCanvas& Canvas, int& X, int& Y, int LineHeight,
                const TRect& Clip, TDrawFlags Flags, TRect& Bounds, int HitX, int HitY,
                int SelFrom, int SelTo, TColor BackColor, TColor FontColor);
ZARNCORE_EXPORT int DrawWrappedText(std::string_view Text, TCanvas& Canvas, int& X, int& Y, int LineHeight,
                    const TRect& Clip, TDrawFlags Flags, TRect& Bounds, int HitX, int HitY,
                    int SelFrom, int SelTo, TColor BackColor, TColor FontColor);

/// Is Pt on one of a run's Pieces (with running sums Prefix): across its cells, down its
/// row (LineHeight) or, on the run's last row, its band.
ZARNCORE_EXPORT bool PiecesContain(std::span<const TRunPiece> Pieces, std::span<const int> Prefix, const TPoint& Pt,
                                   int LineHeight);

/// Is Pt inside the flowed area Bounds (rows LineHeight high), cut to Clip.
ZARNCORE_EXPORT bool PointInArea(const TPoint& Pt, const TRect& Bounds, int LineHeight, const TRect& Clip);

/// The pointer test of a part or a line against the area its last draw recorded: an
/// area that covered nothing (Left = Right, one row high; also the all-zero area of one
/// never drawn) holds no point, any other is tested with PointInArea.
ZARNCORE_EXPORT bool RecordedAreaContains(const TPoint& Pt, const TRect& Bounds, int LineHeight, const TRect& Clip);

} // namespace Zarn
