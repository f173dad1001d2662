// The text a TTestCanvas painted, in the terms layout tests compare.
#pragma once

#include "TestCanvas.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Zarn {

struct TPaint {
    std::string Text;
    TRect Rect;
    TPoint Origin;
    TColor FontColor = clBlack; // the test canvas starts black on white
    TColor BrushColor = clWhite;
    friend bool operator==(const TPaint&, const TPaint&) = default;
};

inline std::ostream& operator<<(std::ostream& Out, const TPaint& P) {
    return Out << '"' << P.Text << "\" in (" << P.Rect.Left << ',' << P.Rect.Top << ',' << P.Rect.Right << ','
               << P.Rect.Bottom << ") at (" << P.Origin.X << ',' << P.Origin.Y << ") fore " << std::hex
               << P.FontColor << " brush " << P.BrushColor << std::dec;
}

// The TextRect calls, in order, and the shaped runs that showed text, each with the
// clusters it showed in logical order.
inline std::vector<TPaint> Painted(const TTestCanvas& Canvas) {
    std::vector<TPaint> Out;
    for (const TCanvasOp& Op : Canvas.Ops) {
        if (Op.Kind == TCanvasOpKind::TextRect)
            Out.push_back({Op.Text, Op.Rect, {Op.X, Op.Y}, Op.FontColor, Op.BrushColor});
        else if (Op.Kind == TCanvasOpKind::ShapedRun && !Op.Shown.empty())
            Out.push_back({Op.Shown, Op.Rect, {Op.X, Op.Y}, Op.FontColor, Op.BrushColor});
    }
    return Out;
}

// What a row shows, left to right: text painted character by character as it is, a
// shaped run's clusters in the order they stand. Only the ops whose rectangle begins at
// Top, where given.
inline std::string ShownLeftToRight(const TTestCanvas& Canvas, std::optional<int> Top = std::nullopt) {
    std::vector<const TCanvasOp*> Ops;
    for (const TCanvasOp& Op : Canvas.Ops)
        if ((Op.Kind == TCanvasOpKind::TextRect || Op.Kind == TCanvasOpKind::ShapedRun) && (!Top || Op.Rect.Top == *Top))
            Ops.push_back(&Op);
    std::stable_sort(Ops.begin(), Ops.end(), [](const TCanvasOp* A, const TCanvasOp* B) { return A->Rect.Left < B->Rect.Left; });
    std::string Out;
    for (const TCanvasOp* Op : Ops) Out += Op->Kind == TCanvasOpKind::TextRect ? Op->Text : Op->Visual;
    return Out;
}

// Every painted rectangle is empty or lies inside Clip.
inline bool PaintedInside(const TTestCanvas& Canvas, const TRect& Clip) {
    for (const TCanvasOp& Op : Canvas.Ops) {
        const TRect& R = Op.Rect;
        if (R.Left >= R.Right || R.Top >= R.Bottom) continue;
        if (R.Left < Clip.Left || R.Top < Clip.Top || R.Right > Clip.Right || R.Bottom > Clip.Bottom) return false;
    }
    return true;
}

} // namespace Zarn
