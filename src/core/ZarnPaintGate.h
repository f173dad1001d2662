// A canvas that passes everything on to another one. Closed, it keeps the painting back:
// the layout still measures, changes colours and styles and records itself exactly as
// when painting. It is closed to every pass, which lays out at once; the picture is
// painted from what the passes left with the gate open (TOpenGate).
#pragma once

#include "Canvas.h"

#include <string>
#include <vector>

namespace Zarn {

class ZARNCORE_EXPORT TPaintGate : public TCanvas {
public:
    explicit TPaintGate(TCanvas& Inner) : FInner(Inner) {}

    /// Whether paints reach the inner canvas, which is not even begun while closed.
    bool Open() const { return FOpen; }
    void SetOpen(bool Value) { FOpen = Value; }

    TColor FontColor() const override { return FInner.FontColor(); }
    void SetFontColor(TColor C) override { FInner.SetFontColor(C); }
    TFontStyles FontStyle() const override { return FInner.FontStyle(); }
    void SetFontStyle(TFontStyles S) override { FInner.SetFontStyle(S); }
    TColor BrushColor() const override { return FInner.BrushColor(); }
    void SetBrushColor(TColor C) override { FInner.SetBrushColor(C); }
    void SetFont(const TFontSpec& Font) override { FInner.SetFont(Font); }
    bool Opaque(TColor C) const override { return FInner.Opaque(C); }

    int TextWidth(std::string_view Text) override { return FInner.TextWidth(Text); }
    int TextHeight(std::string_view Text) override { return FInner.TextHeight(Text); }
    void CharAdvances(std::string_view Text, std::vector<int>& Advances) override { FInner.CharAdvances(Text, Advances); }
    std::uint64_t MeasureStamp() override { return FInner.MeasureStamp(); }

    void ShapeText(std::string_view Text, bool RightToLeft, TShapedRun& Run) override {
        FInner.ShapeText(Text, RightToLeft, Run);
    }
    void TextRect(const TRect& R, int X, int Y, std::string_view Text) override;
    void DrawShapedRun(const TRect& R, int X, int Y, std::string_view Text, const TShapedRun& Run) override;
    void FillRect(const TRect& R) override;
    void FillSolid(const TRect& R, TColor C) override;
    void StretchDraw(const TRect& R, const TBitmap* Bitmap) override;

    bool Paints() const override { return FOpen && FInner.Paints(); }
    void BeginDraw() override;
    void EndDraw() override;

private:
    TCanvas& FInner;
    bool FOpen = false;
};

/// Lets the gate paint for as long as it lives: the picture being painted.
class ZARNCORE_EXPORT TOpenGate {
public:
    explicit TOpenGate(TPaintGate& Gate) : FGate(Gate), FWas(Gate.Open()) { FGate.SetOpen(true); }
    ~TOpenGate() { FGate.SetOpen(FWas); }
    TOpenGate(const TOpenGate&) = delete;
    TOpenGate& operator=(const TOpenGate&) = delete;

private:
    TPaintGate& FGate;
    bool FWas;
};

} // namespace Zarn
