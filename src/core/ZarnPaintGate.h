// A canvas that passes everything on to another one. While closed it keeps the painting
// back: the layout still measures, changes colours and styles and records itself exactly
// as when painting. A deferring gate is closed to every pass: the passes lay out at once
// and the picture is painted later from what they left.
#pragma once

#include "Canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace Zarn {

class ZARNCORE_EXPORT TPaintGate : public TCanvas {
public:
    /// Moves rows of the inner canvas's picture: Top .. Bottom of the content rectangle C
    /// by Shift rows.
    using TRowMover = std::function<void(int Top, int Bottom, int Shift, const TRect& C)>;

    TPaintGate(TCanvas& Inner, TRowMover Mover) : FInner(Inner), FMover(std::move(Mover)) {}

    /// Whether paints reach the inner canvas now.
    bool Painting() const { return FPainting && !FDeferring; }
    void SetPainting(bool Value) { FPainting = Value; }

    /// Set between passes only: nothing a pass paints reaches the inner canvas, which is
    /// not even opened; the picture is painted with the gate let open (TOpenGate).
    bool Deferring() const { return FDeferring; }
    void SetDeferring(bool Value) { FDeferring = Value; }

    /// Moves rows as the mover does.
    void MoveRows(int Top, int Bottom, int Shift, const TRect& C);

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

    void BeginDraw() override;
    void EndDraw() override;

private:
    TCanvas& FInner;
    TRowMover FMover;
    bool FPainting = true;
    bool FDeferring = false;
};

/// Lets a deferring gate paint for as long as it lives: the picture being painted.
class ZARNCORE_EXPORT TOpenGate {
public:
    explicit TOpenGate(TPaintGate& Gate) : FGate(Gate), FWas(Gate.Deferring()) { FGate.SetDeferring(false); }
    ~TOpenGate() { FGate.SetDeferring(FWas); }
    TOpenGate(const TOpenGate&) = delete;
    TOpenGate& operator=(const TOpenGate&) = delete;

private:
    TPaintGate& FGate;
    bool FWas;
};

} // namespace Zarn
