/*
 * Forwards each painting call to the inner canvas while the gate is open and drops it otherwise.
 * BeginDraw and EndDraw are checked separately, so the gate must not change between them, or the
 * inner canvas gets only one of the pair.
 */
#include "ZarnPaintGate.h"

namespace Zarn {

void TPaintGate::TextRect(const TRect& R, int X, int Y, std::string_view Text) {
    if (FOpen) FInner.TextRect(R, X, Y, Text);
}

void TPaintGate::DrawShapedRun(const TRect& R, int X, int Y, std::string_view Text, const TShapedRun& Run) {
    if (FOpen) FInner.DrawShapedRun(R, X, Y, Text, Run);
}

void TPaintGate::FillRect(const TRect& R) {
    if (FOpen) FInner.FillRect(R);
}

void TPaintGate::FillSolid(const TRect& R, TColor C) {
    if (FOpen) FInner.FillSolid(R, C);
}

void TPaintGate::StretchDraw(const TRect& R, const TBitmap* Bitmap) {
    if (FOpen) FInner.StretchDraw(R, Bitmap);
}

void TPaintGate::BeginDraw() {
    if (FOpen) FInner.BeginDraw();
}

void TPaintGate::EndDraw() {
    if (FOpen) FInner.EndDraw();
}

} // namespace Zarn
