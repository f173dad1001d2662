// A canvas that passes everything on to another one. While closed it keeps the painting
// back: the layout still measures, changes colours and styles and records itself exactly
// as when painting. While holding it keeps the painting for later: each paint is kept,
// in order, with the canvas state it was made in, and reaches the inner canvas when the
// held paints are painted, as if painted at once.
#pragma once

#include "Canvas.h"

#include <cstddef>
#include <cstdint>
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

    bool Painting() const { return FPainting; }
    void SetPainting(bool Value) { FPainting = Value; }

    bool Holding() const { return FHolding; }
    /// Set between passes only. Letting go paints what is held first, so nothing painted
    /// is lost or reordered.
    void SetHolding(bool Value);
    /// Nothing is held: the inner canvas's picture shows every paint made so far.
    bool Settled() const { return FHeld.empty(); }
    /// Paints everything held on the inner canvas, in the order it was painted.
    void PaintHeld();
    /// Forgets what is held: the picture it was meant for is gone.
    void DropHeld();
    /// The caller is about to paint every pixel of Area with opaque colours before
    /// anything else, so held paints wholly inside it can never show.
    void Cover(const TRect& Area);
    /// Moves rows as the mover does, in order with the paints.
    void MoveRows(int Top, int Bottom, int Shift, const TRect& C);

    TColor FontColor() const override { return FInner.FontColor(); }
    void SetFontColor(TColor C) override { FInner.SetFontColor(C); }
    TFontStyles FontStyle() const override { return FInner.FontStyle(); }
    void SetFontStyle(TFontStyles S) override { FInner.SetFontStyle(S); }
    TColor BrushColor() const override { return FInner.BrushColor(); }
    void SetBrushColor(TColor C) override { FInner.SetBrushColor(C); }
    void SetFont(const TFontSpec& Font) override;
    bool Opaque(TColor C) const override { return FInner.Opaque(C); }

    int TextWidth(std::string_view Text) override { return FInner.TextWidth(Text); }
    int TextHeight(std::string_view Text) override { return FInner.TextHeight(Text); }
    void CharAdvances(std::string_view Text, std::vector<int>& Advances) override { FInner.CharAdvances(Text, Advances); }

    void TextRect(const TRect& R, int X, int Y, std::string_view Text) override;
    void FillRect(const TRect& R) override;
    void FillSolid(const TRect& R, TColor C) override;
    void StretchDraw(const TRect& R, const TBitmap* Bitmap) override;

    void BeginDraw() override;
    void EndDraw() override;

private:
    enum class TKind : std::uint8_t { Text, Fill, Solid, Move };
    // One paint and the state it reads. Text: R, X, Y, its bytes in FTexts, the font,
    // colours and style; Fill: R in Back; Solid: R in Fore; Move: rows X .. Y of the
    // content rectangle R by Shift.
    struct THeld {
        TKind Kind;
        TFontStyles Style;
        TRect R;
        int X = 0;
        int Y = 0;
        int Shift = 0;
        TColor Fore = 0;
        TColor Back = 0;
        std::size_t Font = 0; // index into FFonts
        std::size_t TextAt = 0;
        std::size_t TextSize = 0;
    };
    // Past this many held paints, or bytes of their text, what is held is painted at
    // once, so passes that never settle (a long drag between frames) hold a bounded list.
    static constexpr std::size_t MaxHeld = 16384;
    static constexpr std::size_t MaxHeldText = std::size_t{1} << 20; // bytes of held text

    THeld& Hold(TKind Kind, const TRect& R);
    // Opens the inner canvas for the held paints and closes it after.
    void Replay();

    TCanvas& FInner;
    TRowMover FMover;
    bool FPainting = true;
    bool FHolding = false;
    TFontSpec FFont; // the font last set, as the inner canvas has it
    std::vector<THeld> FHeld;
    std::string FTexts;            // the bytes of the held text paints, one after another
    std::vector<TFontSpec> FFonts; // the fonts held text paints use; the last is FFont
};

} // namespace Zarn
