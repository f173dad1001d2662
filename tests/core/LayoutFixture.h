// One line under a stand-in control, with the deterministic canvas to lay it out on:
// the fixture the layout tests share.
#pragma once

#include "StandInOwner.h"
#include "TestCanvas.h"
#include "ZarnLine.h"
#include "ZarnLines.h"
#include "ZarnPart.h"

#include <gtest/gtest.h>

#include <string>

namespace Zarn {

class TLayoutFixture : public testing::Test {
protected:
    // Room for every line the tests build, so that nothing wraps or is cut by accident.
    static constexpr TRect Wide{0, 0, 400, 400};

    TStandInOwner Owner;
    TZarnLines Lines{&Owner};
    TZarnLine& Line = Lines.AddLine();
    TTestCanvas Canvas;

    TZarnPart& AddText(const std::string& S) {
        TZarnPart& P = Line.AddPart();
        P.SetText(S);
        return P;
    }
    TZarnPart& AddColors(TColor Fore, TColor Back) {
        TZarnPart& P = Line.AddPart();
        P.SetFontColor(Fore);
        P.SetBackColor(Back);
        return P;
    }
    TZarnPart& AddImage(const TBitmap* B) {
        TZarnPart& P = Line.AddPart();
        P.SetImage(B);
        return P;
    }
    // Draws the line, or one part, on Canvas with a pen of its own; returns the pen afterwards.
    TPoint DrawLine(int X, int Y, int LineHeight, const TRect& Clip, TDrawFlags Flags) {
        Line.Draw(Canvas, X, Y, LineHeight, Clip, Flags);
        return {X, Y};
    }
    TPoint DrawPart(TZarnPart& P, int X, int Y, int LineHeight, const TRect& Clip, TDrawFlags Flags) {
        P.Draw(Canvas, X, Y, LineHeight, Clip, Flags);
        return {X, Y};
    }
};

} // namespace Zarn
