#include "TestCanvas.h"

#include "Utf8.h"

namespace Zarn {

void TTestCanvas::SetFont(const TFontSpec& Font) {
    FFont = Font;
    FFontColor = Font.Color;
    FStyle = Font.Style;
}

int TTestCanvas::TextWidth(std::string_view Text) {
    ++WidthCalls;
    return FAdvance * CharCount(Text);
}

int TTestCanvas::TextHeight(std::string_view) { return FHeight; }

void TTestCanvas::CharAdvances(std::string_view Text, std::vector<int>& Advances) {
    ++WidthCalls;
    Advances.insert(Advances.end(), static_cast<std::size_t>(CharCount(Text)), FAdvance);
}

void TTestCanvas::TextRect(const TRect& R, int X, int Y, std::string_view Text) {
    Ops.push_back({TCanvasOpKind::TextRect, R, X, Y, std::string(Text), FFontColor, FBrushColor, FStyle, nullptr});
}

void TTestCanvas::FillRect(const TRect& R) {
    Ops.push_back({TCanvasOpKind::FillRect, R, 0, 0, {}, FFontColor, FBrushColor, FStyle, nullptr});
}

void TTestCanvas::FillSolid(const TRect& R, TColor C) {
    Ops.push_back({TCanvasOpKind::FillSolid, R, 0, 0, {}, C, FBrushColor, FStyle, nullptr});
}

void TTestCanvas::StretchDraw(const TRect& R, const TBitmap* Bitmap) {
    Ops.push_back({TCanvasOpKind::StretchDraw, R, 0, 0, {}, FFontColor, FBrushColor, FStyle, Bitmap});
}

std::vector<TCanvasOp> TTestCanvas::TextOps() const {
    std::vector<TCanvasOp> Out;
    for (const TCanvasOp& Op : Ops)
        if (Op.Kind == TCanvasOpKind::TextRect) Out.push_back(Op);
    return Out;
}

} // namespace Zarn
