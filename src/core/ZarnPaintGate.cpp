#include "ZarnPaintGate.h"

namespace Zarn {

void TPaintGate::TextRect(const TRect& R, int X, int Y, std::string_view Text) {
    if (Painting()) FInner.TextRect(R, X, Y, Text);
}

void TPaintGate::DrawShapedRun(const TRect& R, int X, int Y, std::string_view Text, const TShapedRun& Run) {
    if (Painting()) FInner.DrawShapedRun(R, X, Y, Text, Run);
}

void TPaintGate::FillRect(const TRect& R) {
    if (Painting()) FInner.FillRect(R);
}

void TPaintGate::FillSolid(const TRect& R, TColor C) {
    if (Painting()) FInner.FillSolid(R, C);
}

void TPaintGate::StretchDraw(const TRect& R, const TBitmap* Bitmap) {
    if (Painting()) FInner.StretchDraw(R, Bitmap);
}

void TPaintGate::MoveRows(int Top, int Bottom, int Shift, const TRect& C) {
    if (!FDeferring) FMover(Top, Bottom, Shift, C);
}

void TPaintGate::BeginDraw() {
    if (!FDeferring) FInner.BeginDraw();
}

void TPaintGate::EndDraw() {
    if (!FDeferring) FInner.EndDraw();
}

} // namespace Zarn
