#include "ZarnLine.h"

#include "TextLayout.h"

namespace Zarn {

void TZarnLine::Draw(TCanvas& Canvas, int& X, int& Y, int LineHeight, const TRect& Clip, TDrawFlags Flags) {
    ClearUnchangedMark();
    FDrawFontColor = Canvas.FontColor();
    FDrawBackColor = Canvas.BrushColor();
    FDrawLineHeight = LineHeight;
    FDrawClip = Clip;
    const int X0 = X;
    const int Y0 = Y;
    // The colours in force in front of each part, carried along: what ColorsAt would
    // find scanning back from every part, in one pass.
    TColor Back = FDrawBackColor;
    TColor Fore = FDrawFontColor;
    for (const auto& Part : FParts) {
        if (Part->Kind() == pkColor) {
            if (Part->BackColor() != clNone) Back = Part->BackColor();
            if (Part->FontColor() != clNone) Fore = Part->FontColor();
        }
        Part->DrawWithColors(Canvas, X, Y, LineHeight, Clip, Flags, Back, Fore);
    }
    FBounds = TRect{X0, Y0, X, Y + LineHeight};
    Y += LineHeight;
}

bool TZarnLine::ContainsPoint(int X, int Y) const {
    return RecordedAreaContains(TPoint{X, Y}, FBounds, FDrawLineHeight, FDrawClip);
}

TZarnPart* TZarnLine::PartAt(int X, int Y) const {
    if (!ContainsPoint(X, Y)) return nullptr;
    // Where areas overlap, the later part wins.
    for (auto It = FParts.rbegin(); It != FParts.rend(); ++It)
        if ((*It)->ContainsPoint(X, Y)) return It->get();
    return nullptr;
}

void TZarnLine::ColorsAt(int Index, TColor& Back, TColor& Fore) const {
    Back = FDrawBackColor;
    Fore = FDrawFontColor;
    if (Index <= 0 || Index >= PartCount()) return;
    bool HaveBack = false;
    bool HaveFore = false;
    for (int I = Index; I >= 0 && !(HaveBack && HaveFore); --I) {
        const TZarnPart& Part = *FParts[static_cast<std::size_t>(I)];
        if (Part.Kind() != pkColor) continue;
        if (!HaveBack && Part.BackColor() != clNone) {
            Back = Part.BackColor();
            HaveBack = true;
        }
        if (!HaveFore && Part.FontColor() != clNone) {
            Fore = Part.FontColor();
            HaveFore = true;
        }
    }
}

} // namespace Zarn
