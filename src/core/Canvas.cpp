/*
 * Gives canvases that do no shaping a per-character fallback, and draws bevelled frames. ShapeText
 * turns advances into one cluster per character; DrawShapedRun walks those clusters and the text
 * in step, so Run must come from that same Text.
 */
#include "Canvas.h"

#include "Utf8.h"

namespace Zarn {

void TCanvas::ShapeText(std::string_view Text, bool RightToLeft, TShapedRun& Run) {
    Run.RightToLeft = RightToLeft;
    Run.Glyphs.clear();
    Run.Clusters.clear();
    std::vector<int> Advances;
    CharAdvances(Text, Advances);
    int Left = 0;
    for (std::size_t I = 0; I < Advances.size(); ++I) {
        Run.Clusters.push_back(TShapedCluster{static_cast<int>(I), 1, Left, Advances[I]});
        Left += Advances[I];
    }
    Run.Width = Left;
    // Mirroring needs the final width: advances 5 and 7 give Lefts 0 and 5, then 7 and 0.
    if (RightToLeft)
        for (TShapedCluster& C : Run.Clusters) C.Left = Run.Width - C.Left - C.Width;
}

void TCanvas::DrawShapedRun(const TRect& R, int X, int Y, std::string_view Text, const TShapedRun& Run) {
    if (!Run.RightToLeft) return TextRect(R, X, Y, Text);
    // Characters one by one at their clusters, over one fill.
    FillRect(R);
    const TColor Brush = BrushColor();
    // Each TextRect call fills all of R, so a real brush would wipe the characters already
    // painted.
    SetBrushColor(clNone);
    std::size_t From = 0;
    for (const TShapedCluster& C : Run.Clusters) {
        const std::size_t Bytes = CharOffset(Text.substr(From), C.Count);
        TextRect(R, X + C.Left, Y, Text.substr(From, Bytes));
        From += Bytes;
    }
    SetBrushColor(Brush);
}

void TCanvas::Frame3D(TRect& R, TColor TopLeft, TColor BottomRight) {
    if (R.Right <= R.Left || R.Bottom <= R.Top) return;
    // Top edge without its right corner, left edge without its bottom corner.
    FillSolid(TRect{R.Left, R.Top, R.Right - 1, R.Top + 1}, TopLeft);
    FillSolid(TRect{R.Left, R.Top, R.Left + 1, R.Bottom - 1}, TopLeft);
    FillSolid(TRect{R.Right - 1, R.Top, R.Right, R.Bottom}, BottomRight);
    FillSolid(TRect{R.Left, R.Bottom - 1, R.Right, R.Bottom}, BottomRight);
    // A one-pixel-wide R ends with Right below Left, which the check above rejects on a further
    // call.
    R = TRect{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
}

} // namespace Zarn
