// Everything a line's last layout recorded in the line and its parts, and the canvas
// state it left, as text: what hit tests, the selection and the next pass read. Tests
// that lay out twice by two roads compare these.
#pragma once

#include "Canvas.h"
#include "ZarnLine.h"
#include "ZarnPart.h"

#include <ostream>
#include <sstream>
#include <string>

namespace Zarn {

inline std::ostream& operator<<(std::ostream& Out, const TRect& R) {
    return Out << '(' << R.Left << ',' << R.Top << ',' << R.Right << ',' << R.Bottom << ')';
}

// The canvas of a part is told only as drawn or not, so that the records of two
// controls, each with its own canvas, compare.
inline std::string LayoutRecord(const TZarnLine& Line) {
    std::ostringstream Out;
    Out << "line " << Line.Bounds() << ' ' << Line.DrawFontColor() << ' ' << Line.DrawBackColor() << ' '
        << Line.DrawLineHeight() << ' ' << Line.DrawClip() << '\n';
    for (int I = 0; I < Line.PartCount(); ++I) {
        const TZarnPart& P = Line.Parts(I);
        Out << " part " << I << ' ' << P.Bounds() << ' ' << P.DrawFontColor() << ' ' << P.DrawBackColor() << ' '
            << int(P.DrawStyle().Bits()) << ' ' << (P.DrawCanvas() != nullptr) << ' ' << P.DrawX() << ' '
            << P.DrawY() << ' ' << P.DrawLineHeight() << ' ' << P.DrawClip() << ' ' << int(P.DrawFlags().Bits())
            << ' ' << P.HitChar() << ' ' << P.Width() << ' ' << P.Height() << '\n';
        // Where each character went: what hit tests and a character's cell read.
        for (int C = 1; C <= P.TextLength(); ++C) Out << (C == 1 ? "  chars " : " ") << P.CharRect(C);
        if (P.TextLength() > 0) Out << '\n';
    }
    return Out.str();
}

inline std::string CanvasRecord(const TCanvas& Canvas) {
    std::ostringstream Out;
    Out << "canvas " << Canvas.FontColor() << ' ' << Canvas.BrushColor() << ' ' << int(Canvas.FontStyle().Bits());
    return Out.str();
}

} // namespace Zarn
