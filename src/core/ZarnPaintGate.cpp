#include "ZarnPaintGate.h"

#include <algorithm>

namespace Zarn {

namespace {

bool Inside(const TRect& R, const TRect& Area) {
    return R.Left >= Area.Left && R.Top >= Area.Top && R.Right <= Area.Right && R.Bottom <= Area.Bottom;
}

// A paint clipped to an empty rectangle paints nothing, so it need not be held.
bool Empty(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

} // namespace

void TPaintGate::SetHolding(bool Value) {
    if (!Value) PaintHeld();
    FHolding = Value;
}

void TPaintGate::SetFont(const TFontSpec& Font) {
    if (!(Font == FFont)) FFont = Font;
    FInner.SetFont(Font);
}

TPaintGate::THeld& TPaintGate::Hold(TKind Kind, const TRect& R) {
    // Painting what is held empties the fonts and texts too: callers add theirs after.
    if (FHeld.size() >= MaxHeld) PaintHeld();
    THeld& H = FHeld.emplace_back();
    H.Kind = Kind;
    H.R = R;
    return H;
}

void TPaintGate::TextRect(const TRect& R, int X, int Y, std::string_view Text) {
    if (!FPainting) return;
    if (!FHolding) return FInner.TextRect(R, X, Y, Text);
    if (Empty(R)) return;
    if (FTexts.size() + Text.size() > MaxHeldText) {
        PaintHeld();
        // A run may be handed far more text than its rectangle shows (the rest of a
        // wrapped part); such a run is painted now rather than copied.
        if (Text.size() > MaxHeldText) {
            const TDrawPass Open(FInner);
            return FInner.TextRect(R, X, Y, Text);
        }
    }
    THeld& H = Hold(TKind::Text, R);
    if (FFonts.empty() || !(FFonts.back() == FFont)) FFonts.push_back(FFont);
    H.X = X;
    H.Y = Y;
    H.Fore = FInner.FontColor();
    H.Back = FInner.BrushColor();
    H.Style = FInner.FontStyle();
    H.Font = FFonts.size() - 1;
    H.TextAt = FTexts.size();
    H.TextSize = Text.size();
    FTexts.append(Text);
}

void TPaintGate::FillRect(const TRect& R) {
    if (!FPainting) return;
    if (!FHolding) return FInner.FillRect(R);
    if (Empty(R)) return;
    Hold(TKind::Fill, R).Back = FInner.BrushColor();
}

void TPaintGate::FillSolid(const TRect& R, TColor C) {
    if (!FPainting) return;
    if (!FHolding) return FInner.FillSolid(R, C);
    if (Empty(R)) return;
    Hold(TKind::Solid, R).Fore = C;
}

void TPaintGate::StretchDraw(const TRect& R, const TBitmap* Bitmap) {
    if (!FPainting) return;
    if (!FHolding) return FInner.StretchDraw(R, Bitmap);
    // A bitmap is borrowed: it may change or go before a later paint, so it is painted
    // now, after everything held before it.
    PaintHeld();
    const TDrawPass Open(FInner);
    FInner.StretchDraw(R, Bitmap);
}

void TPaintGate::MoveRows(int Top, int Bottom, int Shift, const TRect& C) {
    if (!FHolding) return FMover(Top, Bottom, Shift, C);
    THeld& H = Hold(TKind::Move, C);
    H.X = Top;
    H.Y = Bottom;
    H.Shift = Shift;
}

void TPaintGate::Cover(const TRect& Area) {
    // A move that writes outside the area reads rows the paints before it made there, so
    // those stay; every paint or move wholly inside after it is painted over.
    auto From = FHeld.begin();
    for (auto It = FHeld.begin(); It != FHeld.end(); ++It)
        if (It->Kind == TKind::Move && !Inside(It->R, Area)) From = It + 1;
    FHeld.erase(std::remove_if(From, FHeld.end(), [&Area](const THeld& H) { return Inside(H.R, Area); }), FHeld.end());
    if (FHeld.empty()) DropHeld();
}

void TPaintGate::DropHeld() {
    FHeld.clear();
    FTexts.clear();
    FFonts.clear();
}

void TPaintGate::PaintHeld() {
    if (FHeld.empty()) return;
    Replay();
    DropHeld();
}

void TPaintGate::Replay() {
    const TColor Fore = FInner.FontColor();
    const TColor Back = FInner.BrushColor();
    const TFontStyles Style = FInner.FontStyle();
    const TFontSpec* Font = nullptr; // the font last set on the inner canvas here
    {
        const TDrawPass Open(FInner);
        for (const THeld& H : FHeld) {
            switch (H.Kind) {
            case TKind::Text:
                if (Font != &FFonts[H.Font]) {
                    Font = &FFonts[H.Font];
                    FInner.SetFont(*Font);
                }
                FInner.SetFontStyle(H.Style);
                FInner.SetFontColor(H.Fore);
                FInner.SetBrushColor(H.Back);
                FInner.TextRect(H.R, H.X, H.Y, std::string_view(FTexts).substr(H.TextAt, H.TextSize));
                break;
            case TKind::Fill:
                FInner.SetBrushColor(H.Back);
                FInner.FillRect(H.R);
                break;
            case TKind::Solid: FInner.FillSolid(H.R, H.Fore); break;
            case TKind::Move: FMover(H.X, H.Y, H.Shift, H.R); break;
            }
        }
    }
    // The canvas is left in the state the passes left it, which the next one reads.
    if (Font) FInner.SetFont(FFont);
    FInner.SetFontStyle(Style);
    FInner.SetFontColor(Fore);
    FInner.SetBrushColor(Back);
}

void TPaintGate::BeginDraw() {
    if (!FHolding) FInner.BeginDraw();
}

void TPaintGate::EndDraw() {
    if (!FHolding) FInner.EndDraw();
}

} // namespace Zarn
