/// \file
/// Placing text runs on rows, and testing points against flowed areas.
#pragma once

#include "Canvas.h"
#include "MeasuredText.h"
#include "ZarnTypes.h"

#include <string_view>

namespace Zarn {

/// Places Text on the current row at the pen, painting it unless dfDontDraw, with
/// characters SelFrom..SelTo (1-based; both 0: none) white on black, then BackColor and
/// FontColor put back. Returns the character under (HitX, HitY), or 0.
ZARNCORE_EXPORT int DrawTextRun(std::string_view Text, TCanvas& Canvas, int& X, int& Y, int LineHeight,
                const TRect& Clip, TDrawFlags Flags, TRect& Bounds, int HitX, int HitY,
                int SelFrom, int SelTo, TColor BackColor, TColor FontColor);

/// As DrawTextRun, cutting the run into one piece per row at Clip.Right.
ZARNCORE_EXPORT int DrawWrappedText(std::string_view Text, TCanvas& Canvas, int& X, int& Y, int LineHeight,
                    const TRect& Clip, TDrawFlags Flags, TRect& Bounds, int HitX, int HitY,
                    int SelFrom, int SelTo, TColor BackColor, TColor FontColor);

/// The same two routines on a text measured beforehand, so that a caller that needs the
/// run's width too measures it only once.
ZARNCORE_EXPORT int DrawTextRun(const TMeasuredText& Text, TCanvas& Canvas, int& X, int& Y, int LineHeight,
                const TRect& Clip, TDrawFlags Flags, TRect& Bounds, int HitX, int HitY,
                int SelFrom, int SelTo, TColor BackColor, TColor FontColor);
ZARNCORE_EXPORT int DrawWrappedText(const TMeasuredText& Text, TCanvas& Canvas, int& X, int& Y, int LineHeight,
                    const TRect& Clip, TDrawFlags Flags, TRect& Bounds, int HitX, int HitY,
                    int SelFrom, int SelTo, TColor BackColor, TColor FontColor);

/// Is Pt inside the flowed area Bounds (rows LineHeight high), cut to Clip.
ZARNCORE_EXPORT bool PointInArea(const TPoint& Pt, const TRect& Bounds, int LineHeight, const TRect& Clip);

/// The pointer test of a part or a line against the area its last draw recorded: an
/// area that covered nothing (Left = Right, one row high; also the all-zero area of one
/// never drawn) holds no point, any other is tested with PointInArea.
ZARNCORE_EXPORT bool RecordedAreaContains(const TPoint& Pt, const TRect& Bounds, int LineHeight, const TRect& Clip);

} // namespace Zarn
