#include "Canvas.h"

namespace Zarn {

void TCanvas::Frame3D(TRect& R, TColor TopLeft, TColor BottomRight) {
    if (R.Right <= R.Left || R.Bottom <= R.Top) return;
    // Top edge without its right corner, left edge without its bottom corner.
    FillSolid(TRect{R.Left, R.Top, R.Right - 1, R.Top + 1}, TopLeft);
    FillSolid(TRect{R.Left, R.Top, R.Left + 1, R.Bottom - 1}, TopLeft);
    FillSolid(TRect{R.Right - 1, R.Top, R.Right, R.Bottom}, BottomRight);
    FillSolid(TRect{R.Left, R.Bottom - 1, R.Right, R.Bottom}, BottomRight);
    R = TRect{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
}

} // namespace Zarn
