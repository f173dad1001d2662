// A canvas that passes everything on to another one, and while closed keeps the
// painting back: the layout still measures, changes colours and styles and records
// itself exactly as when painting.
#pragma once

#include "Canvas.h"

namespace Zarn {

class ZARNCORE_EXPORT TPaintGate : public TCanvas {
public:
    explicit TPaintGate(TCanvas& Inner) : FInner(Inner) {}

    bool Painting() const { return FPainting; }
    void SetPainting(bool Value) { FPainting = Value; }

    TColor FontColor() const override { return FInner.FontColor(); }
    void SetFontColor(TColor C) override { FInner.SetFontColor(C); }
    TFontStyles FontStyle() const override { return FInner.FontStyle(); }
    void SetFontStyle(TFontStyles S) override { FInner.SetFontStyle(S); }
    TColor BrushColor() const override { return FInner.BrushColor(); }
    void SetBrushColor(TColor C) override { FInner.SetBrushColor(C); }
    void SetFont(const TFontSpec& Font) override { FInner.SetFont(Font); }

    int TextWidth(std::string_view Text) override { return FInner.TextWidth(Text); }
    int TextHeight(std::string_view Text) override { return FInner.TextHeight(Text); }
    void CharAdvances(std::string_view Text, std::vector<int>& Advances) override { FInner.CharAdvances(Text, Advances); }

    void TextRect(const TRect& R, int X, int Y, std::string_view Text) override {
        if (FPainting) FInner.TextRect(R, X, Y, Text);
    }
    void FillRect(const TRect& R) override {
        if (FPainting) FInner.FillRect(R);
    }
    void FillSolid(const TRect& R, TColor C) override {
        if (FPainting) FInner.FillSolid(R, C);
    }
    void StretchDraw(const TRect& R, const TBitmap* Bitmap) override {
        if (FPainting) FInner.StretchDraw(R, Bitmap);
    }

    void BeginDraw() override { FInner.BeginDraw(); }
    void EndDraw() override { FInner.EndDraw(); }

private:
    TCanvas& FInner;
    bool FPainting = true;
};

} // namespace Zarn
